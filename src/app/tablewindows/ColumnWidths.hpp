#pragma once
// Widths of the data grid's columns fitted to their texts in the program's font.

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// Every variable's column as wide as its name, plus 4 pixels.
void FitColumnsToNames(run::Program& program);
// Every column as wide as its widest text among rows 0..10 and the last 10 rows, plus 4
// pixels; a table of a million cases is measured as quickly as a small one.
void AutoSizeDataColumns(run::Program& program);

}  // namespace tesmora::tablewindows
