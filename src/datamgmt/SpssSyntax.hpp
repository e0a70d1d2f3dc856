#pragma once
// The pieces of the export for the SPSS program, apart from the windows: the names and quoted
// texts the syntax may hold, the fixed columns of the data file and the syntax file that reads
// it. Every text that comes from the table goes into the syntax inside single quotes with its
// quotes doubled and its line ends made blanks, and every name is made of the characters a
// variable name may hold, so nothing in the table can add a command.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "table/Coding.hpp"
#include "table/TableUtilities.hpp"

namespace tesmora::datamgmt {

// The export name of a short name: upper-cased, a reserved word with "_" after it, "V" before a
// first character a name cannot start with, a final "." as "_", other characters a name may not
// hold as "_", and Hungarian accented letters after the first written as the lower-case letters
// of the Latin-1 set (ő as ö, ű as ü).
std::string SpssExportName(std::string_view shortName);

// The text in single quotes as a syntax string: every "'" doubled, CR and LF as blanks.
std::string SyntaxString(std::string_view text);

// The fixed field of one variable in the data file.
struct SpssField {
    bool Numeric = false;
    int Width = 1;  // W: characters of the field
    // Of a numeric variable: characters before the decimal separator (a "-" included), after it,
    // and whether some value holds a "-".
    int IntegerWidth = 0;
    int Decimals = 0;
    bool Signed = false;
    int Start = 1;  // the first column, 1-based
    int End() const { return Start + Width - 1; }
};

// Widens the field by one cell of the variable; SettleWidth then fixes W of a number with a
// fraction: its integer width, the separator, the decimals and room for the sign.
void WidenField(SpssField& field, std::string_view cell, char decimalSep);
void SettleWidth(SpssField& field);
// Appends the cell in its field: numbers with a fraction with their separators in one column,
// whole numbers of such variables before the separator, other numbers right-aligned, texts
// left-aligned; an empty cell is blanks.
void AppendField(std::string& line, const SpssField& field, std::string_view cell, char decimalSep);

// A data record longer than this may trouble the program that runs the syntax.
inline constexpr int SpssRecordLength = 516;

struct SpssVariable {
    std::string Name;  // the export name
    std::string Label;
    SpssField Field;
    // User-missing values as the table keeps them (kind 0 none, 1-3 codes, 4 range, 5 range and
    // a code).
    int MissingKind = 0;
    std::array<double, 3> MissingValues{};
    table::GroupKind Groups = table::GroupKind::None;
    std::vector<table::LabelEntry> Labels;  // codes (Low) or intervals, with their labels
};

struct SpssSyntaxOptions {
    std::string DataFile;
    bool DecimalComma = false;  // the data file writes numbers with ","
    bool English = true;        // the language of the labels of recoded variables
    int FirstSerial = 1;        // of the recoded variables Var<nnnnn>
};

// The syntax file's text, lines ending in CR LF.
std::string SpssSyntaxText(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options);

}  // namespace tesmora::datamgmt
