/*
 * Fixed-point text for report cells. A count 1..7 gives the decimals as it stands; other codes
 * take them from DecimalsBySize, with cases of their own for whole numbers, values next to 1 and
 * zero. A value of at least 10^width becomes the TooBig word in English or Hungarian.
 * NumberCellText prints the ratio c / a, and the Write and Format functions pass their text to a
 * run::ReportWriter.
 */
#include "stats/NumberCell.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Arithmetic.hpp"
#include "table/Strings.hpp"

namespace tesmora::stats {

namespace {

constexpr std::string_view kTooBigEnglish = "TooBig";
constexpr std::string_view kTooBigHungarian = "TúlNagy";

// Measured from std::trunc, so only values just beyond a whole number, away from zero, count:
// 2.000000001 does, 2.999999999 does not.
bool NearWhole(double x) { return std::fabs(x - std::trunc(x)) < 1e-8; }

// Width 5 turns 100000 away but not 99999.9; widths of 2 or less turn nothing away.
bool TooBig(int width, double x) { return width > 2 && std::fabs(x) >= std::pow(10.0, width); }

std::string TooBigWord(bool english) { return std::string(english ? kTooBigEnglish : kTooBigHungarian); }

// The decimals of a report cell: `decimals` 1..7 as given, otherwise by size, with the rules of
// the decimals codes 0 (whole numbers and, unless kept as they are, values next to 1 without
// decimals) and 9 (zero as "0").
int ReportCellDecimals(int decimals, double x, NearOneRule nearOne) {
    if (decimals >= 1 && decimals <= 7) return decimals;
    if (decimals == 0 && (NearWhole(std::fabs(x)) || (nearOne == NearOneRule::AsOne && std::fabs(x - 1.0) < 1e-8)))
        return 0;
    if (decimals == 9 && std::fabs(x) < 1e-8) return 0;
    return DecimalsBySize(x);
}

}  // namespace

int DecimalsBySize(double x) {
    const double size = std::fabs(x);
    // For example, 12.3 gets 2 decimals, 0.5 gets 3 and 0.05 gets 4.
    return size >= 1'000'000 ? 0 : size >= 1000 ? 1 : size >= 10 ? 2 : size < 0.1 ? 4 : 3;
}

std::string FixedText(double x, int decimals, char decimalSep) {
    // to_chars writes the digits printf would (the standard defines it so) at a fraction of the
    // cost; a number too long for the buffer takes printf's way.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text;
    if (error == std::errc()) {
        text.assign(buffer, end);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
        text = buffer;
    }
    // Rounding can leave a negative zero, -0.001 at 2 decimals giving "-0.00"; dropping the sign
    // prints it as 0.00.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return run::DecimalCommaText(text, decimalSep);
}

std::string Fixed(double x, int decimals) { return FixedText(x, decimals, '.'); }

std::string NumberCellText(int width, int mode, double a, double b, double c, bool english, char decimalSep) {
    // A tiny numerator counts as zero, while a denominator below 1e-8, or a negative b under a
    // negative mode, leaves the cell undefined.
    if (std::fabs(c) < 1e-5) c = 0.0;
    if (std::fabs(a) < 1e-8) return std::string(UndefinedCell);
    const double q = c / a;
    if (mode < 0 && b < 0) return std::string(UndefinedCell);
    if (TooBig(width, q)) return TooBigWord(english);
    int decimals = mode;
    // Modes outside 1..7 take decimals by size; below 8, near-whole ratios lose their decimals,
    // and mode 9 prints near-zero ones as 0. With a = 4, c = 10 and mode 0, q = 2.5 gets 3
    // decimals: 2.500.
    if (mode < 1 || mode > 7) {
        decimals = DecimalsBySize(q);
        if (mode < 8 && NearWhole(q)) decimals = 0;
        if (mode == 9 && std::fabs(q) < 1e-5) decimals = 0;
    }
    return FixedText(q, decimals, decimalSep);
}

void WriteNumberCell(run::ReportWriter& out, int width, int mode, double a, double b, double c, bool english,
                     char decimalSep) {
    out.Cell(NumberCellText(width, mode, a, b, c, english, decimalSep));
}

std::string ReportCellText(int width, int decimals, double x, bool english, NearOneRule nearOne) {
    // Values near zero become zero first, so that codes 0 and 9 print them without decimals.
    if (std::fabs(x) < 1e-5) x = 0.0;
    if (TooBig(width, x)) return TooBigWord(english);
    return FixedText(x, ReportCellDecimals(decimals, x, nearOne), '.');
}

void FormatReportCell(run::ReportWriter& out, int width, int decimals, double x, bool english, NearOneRule nearOne) {
    std::string text = ReportCellText(width, decimals, x, english, nearOne);
    // An HTML cell keeps the width: right-aligned in `width` letters.
    const auto letters = static_cast<int>(table::Utf8Length(text));
    if (out.Html() && letters < width) text.insert(0, static_cast<std::size_t>(width - letters), ' ');
    out.Cell(text);
}

int DecimalsNeeded(double x) {
    int decimals = 0;
    // Tries 5 decimals down to 0 and keeps the first whose text, cut to 10 characters and stripped
    // of trailing zeros, fits in 8: 1234.56789 gives 3, from 1234.568.
    for (int k = 5; k >= 0; --k) {
        std::string text = Fixed(x, k).substr(0, 10);
        const auto point = text.find('.');
        if (point == std::string::npos) {
            decimals = 0;
        } else {
            text.erase(text.find_last_not_of('0') + 1);
            decimals = static_cast<int>(text.size() - point - 1);
        }
        if (text.size() <= 8) break;
    }
    return decimals;
}

int DecimalsForMagnitude(double x) {
    const double size = std::fabs(x);
    if (size >= PowerOrZero(10.0, 6.0)) return 0;
    if (size >= 1000.0) return 1;
    if (size >= 10.0) return 2;
    if (size >= 0.1) return 3;
    if (size >= 0.01) return 4;
    return 5;
}

std::string IntToText12(std::int64_t n) { return std::to_string(n).substr(0, 12); }

}  // namespace tesmora::stats
