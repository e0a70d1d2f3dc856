#pragma once
// The numbers the function dialogs compute case by case: functions of one value and a constant,
// of two values, and how their results are written into cells.

#include <optional>
#include <string>
#include <string_view>

namespace tesmora::datamgmt {

// The functions of one variable, in the order of the univariate dialog's list.
enum class UnivariateFunction { Sign, Abs, Square, SquareRoot, LogPlusConstant, PlusConstant, TimesConstant,
                                OverConstant, Round };
inline constexpr int UnivariateFunctionCount = 9;

// f(x) with the constant c; nothing where the function fails (the square root of a negative
// number, the logarithm of a number not above 0, a result beyond the range of a double).
std::optional<double> EvaluateUnivariate(UnivariateFunction function, double x, double c);

// x rounded to c decimals: c below 0.5 rounds to an integer, halves to the even one; otherwise
// to round(c) decimals (at most 8), a hair added first so that an exact half of a positive value
// rounds up (2.345 gives 2.35, -2.345 gives -2.34).
double RoundToDecimals(double x, double c);

// The functions of two variables, in the order of the bivariate dialog's list.
enum class BivariateFunction { Sum, Difference, Product, Quotient };

// x op y; nothing for a quotient whose divisor is 0 and for a result beyond the
// range of a double.
std::optional<double> EvaluateBivariate(BivariateFunction function, double x, double y);

// The number in its general form: up to 15 significant digits, an exponent only where the number
// needs one, the decimal separator given.
std::string GeneralNumberText(double value, char decimalSep);
// The same in at most `width` characters: decimals are dropped first, then the exponent form
// is taken, whose exponent is never cut.
std::string NumberTextWithin(double value, int width, char decimalSep);

// The type string of a variable made by adding c to (or multiplying by c) a variable of the type
// given: the old limits moved as the values move, the lower one first. A type without readable
// limits, or with the limits 0_0 that mean none, gives "num=0_0;".
std::string MovedLimitsType(std::string_view oldType, UnivariateFunction function, double c, char decimalSep);

}  // namespace tesmora::datamgmt
