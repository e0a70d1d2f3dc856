/*
 * Turns SPSS date, date-time and time values into ISO text. The value is first scaled to whole
 * units of 1/10^decimals seconds and rounded, and only then split. A date or date-time splits into
 * days since kEpoch and, for a date-time, the clock of the remainder. A time is a signed count of
 * seconds whose hours may run past 24.
 */
#include "datamgmt/SpssDates.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "datamgmt/IsoDateText.hpp"

namespace tesmora::datamgmt {

namespace {

constexpr std::chrono::sys_days kEpoch{std::chrono::year{1582} / 10 / 14};
constexpr std::int64_t kSecondsPerDay = 86400;
// The day number of 31 December 9999, the last day accepted; the upper limit below is the end of
// that day in seconds.
constexpr std::int64_t kLastDay = (std::chrono::sys_days{std::chrono::year{9999} / 12 / 31} - kEpoch).count();
constexpr double kLongestTime = 3.6e9;

void AppendPadded(std::string& out, std::int64_t value, int width) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Zeros pad up to the width, and a longer number is written whole, so 125 hours stays "125".
    for (auto digits = result.ptr - buffer; digits < width; ++digits) out += '0';
    out.append(buffer, result.ptr);
}

void AppendDate(std::string& out, std::int64_t daysSinceEpoch) {
    AppendIsoDate(out, std::chrono::year_month_day{kEpoch + std::chrono::days{daysSinceEpoch}});
}

// "hh:mm:ss" of a count of time units (1/scale seconds), with `decimals` digits of seconds.
void AppendClock(std::string& out, std::int64_t units, std::int64_t scale, int decimals) {
    const std::int64_t seconds = units / scale;
    AppendPadded(out, seconds / 3600, 2);
    out += ':';
    AppendPadded(out, seconds / 60 % 60, 2);
    out += ':';
    AppendPadded(out, seconds % 60, 2);
    if (decimals > 0) {
        out += '.';
        AppendPadded(out, units % scale, decimals);
    }
}

}  // namespace

std::optional<std::string> SpssDateText(double value, SpssDateKind kind, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    std::string out;
    if (kind == SpssDateKind::Time) {
        // The negated test also refuses NaN, as does the one below for dates.
        if (!(std::fabs(value) < kLongestTime)) return std::nullopt;
        if (value < 0) out += '-';
        // The sign is written first and then the magnitude is rounded. With 0 decimals, -90.5
        // rounds to 91 and gives "-00:01:31".
        AppendClock(out, std::llround(std::fabs(value) * static_cast<double>(scale)), scale, decimals);
        return out;
    }
    if (!(value >= 0 && value < static_cast<double>((kLastDay + 1) * kSecondsPerDay))) return std::nullopt;
    if (kind == SpssDateKind::Date) {
        // A date ignores decimals and floors to its day, so 86399.9 seconds is still day 0.
        AppendDate(out, static_cast<std::int64_t>(std::floor(value / kSecondsPerDay)));
        return out;
    }
    // Rounding comes before the split into day and clock. With 0 decimals, 86399.6 becomes 86400
    // units and prints as the next day at 00:00:00, never 24:00:00.
    const std::int64_t units = std::llround(value * static_cast<double>(scale));
    const std::int64_t unitsPerDay = kSecondsPerDay * scale;
    AppendDate(out, units / unitsPerDay);
    out += ' ';
    AppendClock(out, units % unitsPerDay, scale, decimals);
    return out;
}

}  // namespace tesmora::datamgmt
