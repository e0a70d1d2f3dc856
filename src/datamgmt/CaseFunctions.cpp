#include "datamgmt/CaseFunctions.hpp"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "table/TextParts.hpp"

namespace tesmora::datamgmt {

namespace {

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value + 0.0;  // no "-0"
}

std::string PrintedWithPrecision(double value, int precision, char decimalSep) {
    char buffer[40];
    const std::to_chars_result printed =
        std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::general, precision);
    std::string text(buffer, printed.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSep);
    return text;
}

std::optional<double> LimitOf(const std::string& text) {
    std::string point = text;
    std::replace(point.begin(), point.end(), ',', '.');
    return table::ParseRealValue(point);
}

}  // namespace

double RoundToDecimals(double x, double c) {
    if (c < 0.5) return std::nearbyint(x) + 0.0;
    const double decimals = std::min(std::nearbyint(c), 8.0);
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(scale * (x + 1e-9)) / scale + 0.0;
}

std::optional<double> EvaluateUnivariate(UnivariateFunction function, double x, double c) {
    switch (function) {
        case UnivariateFunction::Sign: return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
        case UnivariateFunction::Abs: return std::fabs(x);
        case UnivariateFunction::Square: return Finite(x * x);
        case UnivariateFunction::SquareRoot:
            if (x < 0) return std::nullopt;
            return std::sqrt(x);
        case UnivariateFunction::LogPlusConstant:
            if (!(x + c > 0)) return std::nullopt;
            return Finite(std::log(x + c));
        case UnivariateFunction::PlusConstant: return Finite(x + c);
        case UnivariateFunction::TimesConstant: return Finite(x * c);
        case UnivariateFunction::OverConstant: return Finite(x / c);
        case UnivariateFunction::Round: return Finite(RoundToDecimals(x, c));
    }
    return std::nullopt;
}

std::optional<double> EvaluateBivariate(BivariateFunction function, double x, double y) {
    switch (function) {
        case BivariateFunction::Sum: return Finite(x + y);
        case BivariateFunction::Difference: return Finite(x - y);
        case BivariateFunction::Product: return Finite(x * y);
        case BivariateFunction::Quotient:
            if (std::fabs(y) < 1e-8) return std::nullopt;
            return Finite(x / y);
    }
    return std::nullopt;
}

std::string GeneralNumberText(double value, char decimalSep) { return PrintedWithPrecision(value, 15, decimalSep); }

std::string NumberTextWithin(double value, int width, char decimalSep) {
    std::string text = PrintedWithPrecision(value, 15, decimalSep);
    if (static_cast<int>(text.size()) <= width) return text;
    // Each digit dropped shortens the text by one until the form changes: start there.
    for (int precision = std::max(15 - (static_cast<int>(text.size()) - width), 1) + 1; precision > 1; --precision) {
        std::string shorter = PrintedWithPrecision(value, precision, decimalSep);
        if (static_cast<int>(shorter.size()) <= width) return shorter;
    }
    return PrintedWithPrecision(value, 1, decimalSep);
}

std::string MovedLimitsType(std::string_view oldType, UnivariateFunction function, double c, char decimalSep) {
    const std::optional<double> low = LimitOf(table::TypeMinPart(oldType));
    const std::optional<double> high = LimitOf(table::TypeMaxPart(oldType));
    if (oldType.find('_') == std::string_view::npos || !low || !high || (*low == 0 && *high == 0))
        return "num=0_0;";
    const auto moved = [&](double limit) { return function == UnivariateFunction::TimesConstant ? limit * c : limit + c; };
    double first = moved(*low);
    double second = moved(*high);
    if (first > second) std::swap(first, second);
    return "num=" + GeneralNumberText(first, decimalSep) + "_" + GeneralNumberText(second, decimalSep) + ";";
}

}  // namespace tesmora::datamgmt
