#pragma once
// Widths of the main window's grid columns fitted to their texts in the program's font.

#include "ui/StringGrid.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// Every variable's column as wide as its name, plus 4 pixels.
void FitColumnsToNames(run::Program& program);
// Every column as wide as its widest text among rows 0..10 and the last 10 rows, plus 4
// pixels; a table of a million cases is measured as quickly as a small one.
void AutoSizeDataColumns(run::Program& program);
// The columns of a block of written case cells widened, where they need it, to the widest text of
// the block's first 10 and last 10 rows, so that what was typed or pasted shows whole.
void WidenDataColumnsToCells(run::Program& program, const ui::GridRect& cells);
// The shown columns of the variable definitions as wide as their heading and their widest text
// (the dictionary holds at most 1000 variables, all measured), plus 4 pixels, and never narrower
// than designed: 100 pixels, 150 for the long name; the analyses' columns stay hidden.
void FitVariableGridColumns(run::Program& program);
// The variable definitions' group kinds in the words of the program's language, their columns
// fitted to them; the table counts as unchanged by it.
void ShowGroupKindsInLanguage(run::Program& program);

}  // namespace tesmora::tablewindows
