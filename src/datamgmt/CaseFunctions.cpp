#include "datamgmt/CaseFunctions.hpp"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "table/CellTexts.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::datamgmt {

namespace {

std::optional<double> Finite(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value + 0.0;  // no "-0"
}

// Room for any value printed in the general form at a precision up to 17.
constexpr int kPrintedSize = 40;

// The value as printf's "%.*g" writes it, into `out`; returns its length.
int PrintInto(double value, int precision, char decimalSep, char* out) {
    const std::to_chars_result printed =
        std::to_chars(out, out + kPrintedSize, value + 0.0, std::chars_format::general, precision);
    std::replace(out, printed.ptr, '.', decimalSep);
    return static_cast<int>(printed.ptr - out);
}

std::string PrintedWithPrecision(double value, int precision, char decimalSep) {
    char buffer[kPrintedSize];
    return std::string(buffer, static_cast<std::size_t>(PrintInto(value, precision, decimalSep, buffer)));
}

// A normal value's shortest decimal digits that read back as the value (the nearest such digits), from
// which its text at any precision up to 15 is made without printing it again: rounding these digits
// rounds as the value itself does, since no rounding boundary of 16 digits or fewer lies between
// them and the value, unless they are that boundary.
class SignificantDigits {
public:
    explicit SignificantDigits(double value) {
        char buffer[kPrintedSize];
        const std::to_chars_result printed =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        const char* p = buffer;
        negative_ = *p == '-';
        if (negative_) ++p;
        std::fill_n(digits_, kDigits, '0');
        int n = 0;
        for (; p != printed.ptr && *p != 'e'; ++p) {
            if (*p != '.') digits_[n++] = *p;
        }
        std::from_chars(p + (p[1] == '+' ? 2 : 1), printed.ptr, exponent_);
    }

    // The value's text at the precision as printf's "%.*g" writes it, into `out`; returns its length,
    // or 0 where the digits cannot decide the rounding (the digits dropped are a 5 and zeros).
    int General(int precision, char decimalSep, char* out) const {
        if (digits_[precision] == '5' &&
            std::all_of(digits_ + precision + 1, digits_ + kDigits, [](char d) { return d == '0'; }))
            return 0;
        char kept[kDigits];
        std::copy(digits_, digits_ + precision, kept);
        int exponent = exponent_;
        if (digits_[precision] >= '5') {
            int i = precision - 1;
            for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                kept[0] = '1';
                ++exponent;
            }
        }
        int n = precision;
        while (n > 1 && kept[n - 1] == '0') --n;
        char* p = out;
        if (negative_) *p++ = '-';
        const auto decimals = [&](int from) {
            if (n <= from) return;
            *p++ = decimalSep;
            p = std::copy(kept + from, kept + n, p);
        };
        if (exponent < -4 || exponent >= precision) {
            *p++ = kept[0];
            decimals(1);
            *p++ = 'e';
            *p++ = exponent < 0 ? '-' : '+';
            const int size = std::abs(exponent);
            if (size < 10) *p++ = '0';
            p = std::to_chars(p, out + kPrintedSize, size).ptr;
        } else if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) *p++ = i < n ? kept[i] : '0';
            decimals(exponent + 1);
        } else {
            *p++ = '0';
            *p++ = decimalSep;
            p = std::fill_n(p, -exponent - 1, '0');
            p = std::copy(kept, kept + n, p);
        }
        return static_cast<int>(p - out);
    }

private:
    static constexpr int kDigits = 17;  // at most, and zeros after them
    char digits_[kDigits];
    int exponent_ = 0;
    bool negative_ = false;
};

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
            if (y == 0.0) return std::nullopt;
            return Finite(x / y);
    }
    return std::nullopt;
}

std::string GeneralNumberText(double value, char decimalSep) { return PrintedWithPrecision(value, 15, decimalSep); }

std::string NumberTextWithin(double value, int width, char decimalSep) {
    value += 0.0;  // no "-0"
    std::optional<SignificantDigits> digits;
    // Below the normal range a value's shortest digits can be far from it.
    if (std::isnormal(value) || value == 0) digits.emplace(value);
    char buffer[kPrintedSize];
    // The text at a precision, in the buffer until the next call.
    const auto printed = [&](int precision) {
        int length = digits ? digits->General(precision, decimalSep, buffer) : 0;
        if (length == 0) length = PrintInto(value, precision, decimalSep, buffer);
        return std::string_view(buffer, static_cast<std::size_t>(length));
    };
    std::string_view text = printed(15);
    if (static_cast<int>(text.size()) <= width) return std::string(text);
    // Each digit dropped shortens the text by one until the form changes: start there.
    for (int precision = std::max(15 - (static_cast<int>(text.size()) - width), 1) + 1; precision > 1; --precision) {
        const std::string_view shorter = printed(precision);
        if (static_cast<int>(shorter.size()) <= width) return std::string(shorter);
    }
    return std::string(printed(1));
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
