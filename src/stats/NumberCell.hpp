#pragma once
// Numeric cells of the report tables: a TAB before each cell, which HTML reports turn into a
// table cell.

#include <string>
#include <string_view>

namespace tesmora::frame {
class ReportWriter;
}

namespace tesmora::stats {

// The placeholder of a quotient without a value.
inline constexpr std::string_view UndefinedCell = "......";

// The text of the cell showing c/a: the placeholder for |a| < 1e-8 or for mode < 0 with b < 0;
// "TooBig" ("TúlNagy") when width > 2 and the quotient reaches 10^width; otherwise the number
// with `mode` decimals (1..7) or with decimals by its size (0 for whole numbers unless mode is 8;
// mode 9 also writes a near-zero value as 0). Numbers use the decimal separator given.
std::string NumberCellText(int width, int mode, double a, double b, double c, bool english, char decimalSep);
// Writes that cell.
void WriteNumberCell(frame::ReportWriter& out, int width, int mode, double a, double b, double c, bool english,
                     char decimalSep);

// x with a fixed number of decimals and the decimal separator given.
std::string FixedText(double x, int decimals, char decimalSep);

}  // namespace tesmora::stats
