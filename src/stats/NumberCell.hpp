#pragma once
// Numeric cells of the report tables: a TAB before each cell, which HTML reports turn into a
// table cell.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesmora::run {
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
void WriteNumberCell(run::ReportWriter& out, int width, int mode, double a, double b, double c, bool english,
                     char decimalSep);

// What the decimals code 0 does with a value within 1e-8 of 1: writes it as "1", or keeps its
// decimals (the correlation matrices, where 1.000 stands on the diagonal).
enum class NearOneRule { AsOne, AsIs };

// The text of a report cell holding x (|x| < 1e-5 counting as 0): "TooBig" ("TúlNagy") when width
// > 2 and |x| reaches 10^width; otherwise x with a point and `decimals` decimals (1..7) or with
// decimals by its size (0 from 1,000,000, 1 from 1000, 2 from 10, 3 from 0.1, else 4), whole
// numbers and values next to 1 without decimals for code 0, zero as "0" for code 9, nothing more
// for code 8.
std::string ReportCellText(int width, int decimals, double x, bool english, NearOneRule nearOne = NearOneRule::AsOne);
// Writes that cell: a TAB and the text; in HTML reports the text is right-aligned in `width`.
void FormatReportCell(run::ReportWriter& out, int width, int decimals, double x, bool english,
                      NearOneRule nearOne = NearOneRule::AsOne);

// The decimals of a report number by its size: 0 from 1,000,000, 1 from 1000, 2 from 10, 3 from
// 0.1, else 4.
int DecimalsBySize(double x);

// x with a fixed number of decimals and the decimal separator given.
std::string FixedText(double x, int decimals, char decimalSep);
// x with a fixed number of decimals and a point, whatever the locale: the numbers of the plain
// report lines.
std::string Fixed(double x, int decimals);

// Decimals worth printing for x so that the figure stays within about 8 characters.
int DecimalsNeeded(double x);
// Decimals by the size of x: 0 from 1,000,000, 1 from 1000, 2 from 10, 3 from 0.1, 4 from 0.01, else 5.
int DecimalsForMagnitude(double x);
// Decimal text of n, at most 12 characters.
std::string IntToText12(std::int64_t n);

}  // namespace tesmora::stats
