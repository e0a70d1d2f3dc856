#pragma once
// The pieces of the export for the SPSS program, apart from the windows: the names and quoted
// texts the syntax may hold, the fixed columns of the data file and the syntax file that reads
// it. Every text that comes from the table goes into the syntax inside single quotes with its
// quotes doubled and its line ends made blanks, and every name is made of the characters a
// variable name may hold and differs from every other name, so nothing in the table can add a
// command or stop the syntax. Both files are UTF-8 and the syntax says so; the columns of the
// data file count bytes.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "table/Coding.hpp"
#include "table/GroupKinds.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::datamgmt {

// The export name of a short name: upper-cased, a reserved word with "_" after it, "V" before a
// first character a name cannot start with, cut to 8 characters, a final "." as "_", other
// characters a name may not hold as "_", and Hungarian accented letters after the first written
// as the lower-case letters of the Latin-1 set (ő as ö, ű as ü).
std::string SpssExportName(std::string_view shortName);

// Export names as the syntax reader compares them: without regard to case.
class ExportNames {
public:
    bool Taken(std::string_view name) const;
    // `UniqueExportName`: the name when it is free, else the name with its trailing digits
    // stripped down to 4 characters (or cut to 5 characters) and the first of the numbers 0, 1,
    // 2, ... that makes it free, the stem shortened so that the name keeps 8 characters. The
    // name returned is taken from then on.
    std::string UniqueExportName(std::string_view name);

private:
    std::unordered_set<std::string> keys_;
};

// The text in single quotes as a syntax string: every "'" doubled, CR and LF as blanks.
std::string SyntaxString(std::string_view text);

// What a cell is written as. A number of a numeric variable in a form that the F field reads as
// the same double: a plain decimal when it needs at most 16 decimals and 16 integer digits, else
// "E" notation; decimalSep the separator of both. A cell of a numeric variable that is no number
// is empty (system-missing). A text with CR, LF and TAB as blanks, so that a case is one record.
std::string SpssCellText(bool numeric, std::string_view cell, char decimalSep);

// Where the parts of a cell's text stand: what its field is measured and aligned by. A text of a
// string variable has only its length.
struct SpssCellShape {
    int Length = 0;
    int Separator = -1;     // the decimal separator's index; -1 without one
    bool Exponent = false;  // "E" notation
    bool Negative = false;
};
// The shape of a cell's text (SpssCellText) of a numeric variable or, numeric false, of a string one.
SpssCellShape ShapeOfText(std::string_view text, bool numeric, char decimalSep);

// A cell as the export writes it: a stored decimal in the shortest form of its number, written
// straight into its field, or the cell's text (SpssCellText); and the shape of either.
struct SpssCell {
    std::optional<ui::PlainDecimal> Decimal;
    std::string_view Text;  // without a decimal
    SpssCellShape Shape;
};

// The cells of a grid as the export writes them, read from a number's slot where the cell holds
// one; a text is written into the object's own room. One object per thread.
class SpssExportCells {
public:
    // Gives take(const SpssCell&) the cells of rows [first, end) of column col, one after the
    // other; a cell's text stays valid until take returns.
    template <typename Take>
    void ForEachCell(const ui::GridStore& data, std::size_t col, std::size_t first, std::size_t end, bool numeric,
                     char decimalSep, Take take);

    static constexpr std::size_t kNumberRoom = 64;  // more than ui::kLongestDecimalText
    // The text of a number into buffer (kNumberRoom bytes).
    static std::string_view Number(double number, char decimalSep, char* buffer);
    // The cell itself, or its copy in room with CR, LF and TAB as blanks.
    static std::string_view Text(std::string_view cell, std::string& room);

private:
    // A cell that holds no decimal.
    SpssCell Undecimal(const ui::GridStore& data, std::size_t col, std::size_t row, bool numeric, char decimalSep);

    static constexpr std::size_t kBatch = 256;
    std::array<std::optional<ui::PlainDecimal>, kBatch> decimals_;
    ui::CellText cell_;
    std::string text_;
    char number_[kNumberRoom];
};

// The fixed field of one variable in the data file.
struct SpssField {
    bool Numeric = false;
    int Width = 1;  // W: bytes of the field
    // Of a numeric variable: characters before the decimal separator (a "-" included), after it,
    // and whether some value holds a "-"; and the longest number in "E" notation.
    int IntegerWidth = 0;
    int Decimals = 0;
    bool Signed = false;
    int ExponentWidth = 0;
    int Start = 1;  // the first column, 1-based
    int End() const { return Start + Width - 1; }
};

// Widens the field by the text of one cell (SpssCellText); SettleWidth then fixes W of a number
// with a fraction: its integer width, the separator, the decimals and room for the sign.
void WidenField(SpssField& field, std::string_view text, char decimalSep);
void WidenField(SpssField& field, const SpssCellShape& shape);
void SettleWidth(SpssField& field);
// Appends the text in its field: numbers with a fraction with their separators in one column,
// whole numbers of such variables before the separator, other numbers right-aligned, texts
// left-aligned; an empty text is blanks.
void AppendField(std::string& line, const SpssField& field, std::string_view text, char decimalSep);

// A data record longer than this may trouble the program that runs the syntax.
inline constexpr int SpssRecordLength = 516;

struct SpssVariable {
    std::string ShortName;
    std::string Name;  // the export name
    std::string Label;
    SpssField Field;
    // User-missing values as the table keeps them (kind 0 none, 1-3 codes, 4 range, 5 range and
    // a code); an open end of the range is an infinity.
    int MissingKind = 0;
    std::array<double, 3> MissingValues{};
    table::GroupKind Groups = table::GroupKind::None;
    std::vector<table::LabelEntry> Labels;  // codes (Low) or intervals, with their labels
    std::string RecodedName;                // Var<nnnnn> of a variable grouped by intervals
};

struct SpssExportTable {
    std::vector<SpssVariable> Variables;
    // Short names whose export names were changed to keep them distinct, with the new names.
    std::vector<std::pair<std::string, std::string>> Renamed;
};

// The variables of the table (the data grid and the variable grid) as the export writes them,
// their fields side by side, their names distinct.
SpssExportTable SpssExportVariables(const ui::GridStore& data, const ui::GridStore& vars, char decimalSep);

// The records of the cases [first, end) of the data grid, each ending in CR LF.
void AppendSpssRecords(std::string& bytes, const ui::GridStore& data, std::size_t first, std::size_t end,
                       const std::vector<SpssVariable>& variables, char decimalSep, SpssExportCells& cells);

struct SpssSyntaxOptions {
    std::string DataFile;
    bool DecimalComma = false;  // the data file writes numbers with ","
    bool English = true;        // the language of the labels of recoded variables
};

// The syntax file's text, UTF-8 after a byte-order mark, lines ending in CR LF.
std::string SpssSyntaxText(const std::vector<SpssVariable>& variables, const SpssSyntaxOptions& options);

}  // namespace tesmora::datamgmt
