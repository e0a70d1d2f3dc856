#include "stats/NumberCell.hpp"

#include <cmath>
#include <cstdio>

#include "frame/ReportWriter.hpp"
#include "frame/TextHelpers.hpp"

namespace tesmora::stats {

namespace {

constexpr std::string_view kTooBigEnglish = "TooBig";
constexpr std::string_view kTooBigHungarian = "TúlNagy";

int DecimalsBySize(double q, int mode) {
    const double size = std::fabs(q);
    int decimals = size >= 1'000'000 ? 0 : size >= 1000 ? 1 : size >= 10 ? 2 : size < 0.1 ? 4 : 3;
    if (mode < 8 && std::fabs(q - std::trunc(q)) < 1e-8) decimals = 0;
    if (mode == 9 && size < 1e-5) decimals = 0;
    return decimals;
}

}  // namespace

std::string FixedText(double x, int decimals, char decimalSep) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string text(buffer);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return frame::DecimalCommaText(text, decimalSep);
}

std::string NumberCellText(int width, int mode, double a, double b, double c, bool english, char decimalSep) {
    if (std::fabs(c) < 1e-5) c = 0.0;
    if (std::fabs(a) < 1e-8) return std::string(UndefinedCell);
    const double q = c / a;
    if (mode < 0 && b < 0) return std::string(UndefinedCell);
    if (width > 2 && std::fabs(q) >= std::pow(10.0, width)) {
        return std::string(english ? kTooBigEnglish : kTooBigHungarian);
    }
    const int decimals = mode >= 1 && mode <= 7 ? mode : DecimalsBySize(q, mode);
    return FixedText(q, decimals, decimalSep);
}

void WriteNumberCell(frame::ReportWriter& out, int width, int mode, double a, double b, double c, bool english,
                     char decimalSep) {
    out.Cell(NumberCellText(width, mode, a, b, c, english, decimalSep));
}

}  // namespace tesmora::stats
