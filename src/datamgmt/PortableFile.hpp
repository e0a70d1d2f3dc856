#pragma once
// The SPSS portable file (.por), the published 80-column text exchange format, read into a table
// apart from the windows. The file is read record by record by its tags: the header, the
// product, count and variable records with their missing values and labels, the value labels,
// the documents and the data. Nothing in it is trusted: every count and length is checked
// against what the file still holds, so a damaged file is refused, with the step of the reading
// that failed, without a crash and without an allocation larger than the file warrants.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/KvdFile.hpp"

namespace tesmora::datamgmt {

// The steps of the reading; a refused file's message names the step that failed.
enum PorStep : int {
    PorRead = 0,               // the file was read
    PorFirstLine = 1,          // line 1 lacks "ASCII SPSS PORT FILE"
    PorHeader = 2,             // the file ends inside the splash strings and the character table
    PorTag = 3,                // no "SPSSPORT" after the character table
    PorIdentification = 4,     // version, date, time or product records cannot be read
    PorVariableCount = 5,      // the variable count is missing or not a number
    PorNoVariables = 6,        // the variable count is 0
    PorHeaderRecords = 7,      // precision or weight record unreadable, or no variable record follows
    PorVariableRecord = 8,     // a variable record (with its missing values and label) cannot be read
    PorLabelRecords = 9,       // a value-label or document record cannot be read, or no data follow
};

// A value-label record keeps this many pairs; labels are cut to this many characters.
inline constexpr int PorLabelsPerRecord = 250;
inline constexpr std::size_t PorLabelLength = 100;

// Variables (by their names in the table) whose value labels were not kept whole.
struct PorLabelLosses {
    std::vector<std::string> StringVariables;  // labels of a variable the table holds as text
    std::vector<std::string> CutLabels;        // a label cut at PorLabelLength characters
    std::vector<std::string> BeyondLimit;      // pairs after the first PorLabelsPerRecord
    // Of the numeric variables: those held as text are told of with their missing codes.
    bool AnyNumeric() const { return !CutLabels.empty() || !BeyondLimit.empty(); }
};

// Variables (by their names in the table) whose user-missing values were not kept whole.
struct PorMissingLosses {
    std::vector<std::string> TextVariables;  // of a variable the table holds as text
    std::vector<std::string> NotHeld;        // codes the table cannot hold as they are
};

struct PorImport {
    int FailedStep = PorRead;
    // The table; complete only when FailedStep is PorRead. Row 0 of Vars is left empty.
    table::TableModel Model;
    // `PorTypeMarks`: 1 numeric, 2 string variable, by variable number (entry 0 unused).
    std::vector<std::uint8_t> TypeMarks;
    int FileVariables = 0;       // the variable count of the file; the table holds MaxVariables at most
    std::int64_t FileCases = 0;  // complete cases in the file; the table holds MaxCases at most
    // A case that broke off: the complete cases before it and the variable (1-based) whose
    // value could not be read. The complete cases are kept.
    std::optional<std::pair<std::int64_t, int>> CutCase;
    PorLabelLosses LabelLosses;
    PorMissingLosses MissingLosses;
};

struct PorOptions {
    char DecimalSep = '.';
    bool English = true;  // the language of the group-kind words
};

// Called every 1000 cases with the number read.
using PorProgress = std::function<void(std::int64_t cases)>;

PorImport ParsePorFile(std::string_view bytes, const PorOptions& options, const PorProgress& progress = {});

// `PorNumberText`: a number field of the file (without its "/") as the table writes numbers:
// an optional "-", base-30 digits ("0"-"9", "A"-"T"), an optional fraction after "." and an
// optional exponent of 30 after "+" or "-". Nothing when the field is not such a number; a
// number beyond the range of a double ("highest", "lowest") is the largest double of its sign.
std::optional<std::string> PorNumberText(std::string_view field, char decimalSep);

}  // namespace tesmora::datamgmt
