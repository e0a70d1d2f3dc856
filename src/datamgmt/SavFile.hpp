#pragma once
// The table of an SPSS system file, built from the files R writes for the import (see
// resources/R/savimport.R): the features file, one escaped record per variable, and the data file,
// one TAB-separated line per case. Nothing in them is trusted: a damaged record or line refuses
// the whole import.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/KvdFile.hpp"

namespace tesmora::datamgmt {

enum class SavKind { Numeric, String, Date, DateTime, Time };

struct SavVariable {
    std::string Name;
    SavKind Kind = SavKind::Numeric;
    std::string Label;
    std::vector<std::pair<std::string, std::string>> ValueLabels;  // code and label, codes as R wrote them
    std::vector<std::string> MissingCodes;
    std::string RangeLow;  // both empty without a missing range; "-Inf" and "Inf" for open ends
    std::string RangeHigh;
};

// The records of the features file, at most maxVariables of them; nothing when a record is
// damaged or the records are not numbered 1, 2, ...
std::optional<std::vector<SavVariable>> ParseSavFeatures(std::string_view text, int maxVariables);

struct SavOptions {
    char DecimalSep = '.';
    bool English = true;  // the language of the group-kind words
};

struct SavTable {
    bool Read = false;  // false: a data line lacks a cell; the model is then empty
    table::TableModel Model;
    bool LongNames = false;       // a name longer than 8 characters got a "V1001***" short name
    int LongGroupLabels = 0;      // variables with a value label longer than 12 characters
    // Variables whose value labels or missing codes the table cannot hold (texts and dates).
    std::vector<std::string> UnkeptLabels;
    std::vector<std::string> UnkeptMissingCodes;
};

// Called every 1000 cases with the number read.
using SavProgress = std::function<void(std::int64_t cases)>;

// `LoadSavFile`'s table: the variables' definitions and the cells of the data file's lines, at
// most MaxCases of them.
SavTable BuildSavTable(const std::vector<SavVariable>& variables, std::string_view data, const SavOptions& options,
                       const SavProgress& progress = {});

}  // namespace tesmora::datamgmt
