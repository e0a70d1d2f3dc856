#pragma once
// SPSS dates and times as the table holds them, the same from a portable and a system file. SPSS
// keeps a date or a date-time as seconds since 14 October 1582 and a time as seconds.

#include <optional>
#include <string>

namespace tesmora::datamgmt {

enum class SpssDateKind { Date, DateTime, Time };

// The ISO text of a value: "yyyy-mm-dd" for a date, "yyyy-mm-dd hh:mm:ss" for a date-time and
// "hh:mm:ss" for a time ("-" before one below zero), the seconds with `decimals` digits (0 to 6)
// after "." and rounded to them. Nothing for a date outside the years 1582-9999 or a time beyond
// a million hours, which the reader shows as the number.
std::optional<std::string> SpssDateText(double value, SpssDateKind kind, int decimals);

}  // namespace tesmora::datamgmt
