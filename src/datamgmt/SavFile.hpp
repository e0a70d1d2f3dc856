#pragma once
// The table of an SPSS system file, built from the files R writes for the import (see
// resources/R/savimport.R): the features file, one escaped record per variable; the numbers file,
// the doubles of the numeric variables as R holds them and of the date and time variables as SPSS
// keeps them, column after column; and the texts file, one TAB-separated line per case with the
// cells of the text variables. Nothing in them is trusted: a damaged record, a numbers file of
// another size or a short line refuses the whole import.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datamgmt/WarningTexts.hpp"
#include "io/ByteSource.hpp"
#include "table/KvdFile.hpp"

namespace tesmora::datamgmt {

enum class SavKind { Numeric, String, Date, DateTime, Time };

struct SavVariable {
    std::string Name;
    SavKind Kind = SavKind::Numeric;
    int Decimals = 0;  // of its SPSS format: the digits of the seconds of a time or a date-time
    std::string Label;
    std::vector<std::pair<std::string, std::string>> ValueLabels;  // code and label, codes as R wrote them
    std::vector<std::string> MissingCodes;
    std::string RangeLow;  // both empty without a missing range; "-Inf" and "Inf" for open ends
    std::string RangeHigh;
};

// The records of the features file, at most maxVariables of them; nothing when a record is
// damaged or the records are not numbered 1, 2, ...
std::optional<std::vector<SavVariable>> ParseSavFeatures(std::string_view text, int maxVariables);

// Value labels longer than this are named after the import.
inline constexpr std::size_t SavLongGroupLabel = 12;

struct SavOptions {
    char DecimalSep = '.';
    bool English = true;  // the language of the group-kind words
};

struct SavTable {
    bool Read = false;  // false: the numbers or a text line lack a cell; the model is then empty
    table::TableModel Model;
    bool LongNames = false;       // a name longer than 8 characters got a "V1001***" short name
    // The variables with a value label longer than SavLongGroupLabel characters, each named as
    // "<short name> ("<its first such label>")".
    NamedList LongGroupLabels;
    // Variables whose value labels or missing codes the table cannot hold (texts and dates).
    std::vector<std::string> UnkeptLabels;
    std::vector<std::string> UnkeptMissingCodes;
    // Numeric variables with missing codes the table cannot hold as they are.
    std::vector<std::string> UnheldMissingCodes;
};

// Called every 1000 cases with the number read.
using SavProgress = std::function<void(std::int64_t cases)>;

// The cells R wrote for `cases` cases: Numbers holds, for each variable of a kind other than
// String in turn, its `cases` doubles in the machine's own byte order (NumbersSize bytes in all;
// a NaN or an infinity is an empty cell); Texts a line per case with the cells of the String
// variables.
struct SavCells {
    std::int64_t Cases = 0;
    const io::ByteSource& Numbers;
    std::uint64_t NumbersSize = 0;
    std::string_view Texts;
};

// `LoadSavFile`'s table: the variables' definitions and their cells, at most MaxCases cases, read
// in blocks of cases on the worker threads.
SavTable BuildSavTable(const std::vector<SavVariable>& variables, const SavCells& cells, const SavOptions& options,
                       const SavProgress& progress = {});

}  // namespace tesmora::datamgmt
