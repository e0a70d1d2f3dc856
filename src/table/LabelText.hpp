#pragma once
// The label text of column 4 read into its entries, apart from the table.

#include <string_view>

#include "table/Coding.hpp"

namespace tesmora::table {

// Entries end at ";"; each is a code ("1=male;/") or an interval ("0_10=low;/"), "=" and the
// label. Numbers are read with the decimal separator given, else the other one, and rounded to
// four decimals; a "/" inside an entry is dropped. Reading stops at the first number that is not
// one (BadNumber).
LabelParse ParseLabelText(std::string_view text, bool intervals, char decimalSep);

}  // namespace tesmora::table
