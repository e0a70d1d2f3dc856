/*
 * Turns a text column of the case table into a numeric one in one of two ways. CollectColumnValues
 * keeps the cells that read as numbers, rewriting each in the form that parsed, and lists the
 * others as "<column>=<row>;" entries. MakeCodesFromStrings replaces each text by a code and
 * writes the labels, type and group kind into the dictionary, then warns through
 * WarnOfCutGroupNames. Both functions walk the case table from row 1. Both use the column's index
 * as the variable's row in the dictionary.
 */
#include "table/TextToCodes.hpp"

#include <unordered_map>

#include "table/CellTexts.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

namespace {

// At most this many of the group names that reports cut are named in the warning.
constexpr std::size_t kNamedLongLabels = 10;

// Trims only spaces, not tabs: "  a b " gives "a b". A cell of spaces alone gives an empty string,
// which both callers skip.
std::string WithoutOuterBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Reports show group names in the headings of their tables cut to ShortLabelWidth characters, where
// names that begin alike no longer tell their groups apart: the user is shown which names are cut
// and how they can be shortened.
void WarnOfCutGroupNames(TableOwner& owner, int column, const std::vector<LabelEntry>& codes) {
    // Length counts UTF-8 characters rather than bytes, matching the Utf8Prefix cut used in the
    // listing below.
    std::vector<std::string> longNames;
    for (const LabelEntry& code : codes) {
        if (Utf8Length(code.Name) > ShortLabelWidth) longNames.push_back(code.Name);
    }
    if (longNames.empty()) return;
    std::string cuts;
    // Lists at most kNamedLongLabels names as "name → prefix". With 13 long names, 10 are listed
    // and the text goes on with "... and 3 more".
    for (std::size_t i = 0; i < longNames.size() && i < kNamedLongLabels; ++i)
        cuts += longNames[i] + " \u2192 " + Utf8Prefix(longNames[i], ShortLabelWidth) + "\n";
    const bool someUnnamed = longNames.size() > kNamedLongLabels;
    const std::string more = someUnnamed ? std::to_string(longNames.size() - kNamedLongLabels) : "";
    const std::string n = std::to_string(longNames.size());
    const std::string width = std::to_string(ShortLabelWidth);
    // The dictionary holds one variable per row, so the data column's index picks the row whose
    // short name is shown.
    const std::string name = owner.Data.Dictionary.Cell(VarShortName, column);
    // Chooses between singular and plural wording in the English text; the Hungarian text does not
    // change with the count.
    const bool one = longNames.size() == 1;
    owner.Message(
        "Warning! " + n + (one ? " group name" : " group names") + " of the new numeric variable " + name +
            (one ? " is" : " are") + " longer than " + width +
            " characters. The headings of report tables show only the first " + width + " characters:\n" + cuts +
            (someUnnamed ? "... and " + more + " more\n" : "") + "Groups whose names begin with the same " + width +
            " characters cannot be told apart there. Shorter names can be given with the \"...\" button "
            "of the variable's \"Group labels\" cell on the \"Variables\" page.",
        "Figyelem! " + HunArticleName(name, 'A') + " új numerikus változó " + n + " csoportneve hosszabb " + width +
            " karakternél. Az eredménytáblázatok fejlécében csak az első " + width + " karakterük látszik:\n" + cuts +
            (someUnnamed ? "... és még " + more + "\n" : "") + "Az ugyanazzal a " + width +
            " karakterrel kezdődő csoportok ott nem különböztethetők meg. Rövidebb neveket a \"Változók "
            "deklarációi\" lapon, a változó \"Csoportnevek\" cellájának \"...\" gombjával adhat meg.",
        ui::MessageKind::Warning);
}

}  // namespace

ColumnConversion CollectColumnValues(TableOwner& owner, int column) {
    ColumnConversion conversion;
    ui::CellTable& data = owner.Data.Cases;
    char decimalSep = owner.DecimalSep();
    // Row 0 is skipped, so data starts at row 1. Blank cells count neither as numbers nor as
    // errors.
    for (int row = 1; row < data.RowCount(); ++row) {
        std::string text = WithoutOuterBlanks(data.CellView(column, row));
        if (text.empty()) continue;
        // On failure the decimal separator is swapped and the text is parsed once more. With ','
        // as the separator, a cell holding "3.5" fails the first try and is retried in its swapped
        // form.
        if (!ParseDecimalNumber(text, decimalSep)) text = table::SwapDecimalSeparator(text);
        if (ParseDecimalNumber(text, decimalSep)) {
            ++conversion.Numbers;
            // The cell is written back only when trimming or the swap changed it. A cell that
            // fails both tries is never written, so it keeps its original text, blanks and all.
            if (data.CellView(column, row) != text) data.SetCell(column, row, text);
        } else {
            conversion.ErrorEntries.push_back(std::to_string(column) + "=" + std::to_string(row) + ";");
        }
    }
    return conversion;
}

void MakeCodesFromStrings(TableOwner& owner, int column) {
    ui::CellTable& data = owner.Data.Cases;
    std::vector<LabelEntry> codes;
    std::unordered_map<std::string, int> codeOfText;
    int uncoded = 0;
    for (int row = 1; row < data.RowCount(); ++row) {
        std::string text = WithoutOuterBlanks(data.CellView(column, row));
        if (text.empty()) continue;
        // Texts that make the same label share its code.
        text = StorableLabel(text);
        // The next free code, codes.size() + 1, is offered for the lower-cased key. A text met
        // again finds its earlier code, and the label keeps the spelling met first: "Yes", "yes",
        // "No" become 1, 1, 2 with the labels Yes and No.
        auto [known, added] = codeOfText.try_emplace(table::LowerCaseFrom(text, 1), static_cast<int>(codes.size()) + 1);
        // Once MaxTextCodes texts have codes, a new text's key is erased again. This way a later
        // cell of the same text is also left uncoded rather than finding a code with no label.
        // Texts coded before the limit still get their codes, and uncoded counts cells, not
        // distinct texts.
        if (added && codes.size() == static_cast<std::size_t>(MaxTextCodes)) {
            codeOfText.erase(known);
            ++uncoded;
            continue;
        }
        // Each label covers the single value of its code, as both its lower and its upper bound.
        if (added) codes.push_back({static_cast<double>(known->second), static_cast<double>(known->second), text});
        data.SetCell(column, row, std::to_string(known->second));
    }

    ui::CellTable& vars = owner.Data.Dictionary;
    // The labels, the type range from 1 to the number of codes, and the kind word in the interface
    // language go to the column's dictionary row. A column with no text at all gets the range
    // "num=1_0;".
    vars.SetCell(VarLabels, column, LabelTextOf(codes, false, owner.DecimalSep()));
    vars.SetCell(VarType, column, "num=1_" + std::to_string(codes.size()) + ";");
    vars.SetCell(VarGroupKind, column, GroupKindWord(GroupKind::Codes, owner.UiEnglish()));

    WarnOfCutGroupNames(owner, column, codes);
    if (uncoded > 0) {
        std::string n = std::to_string(uncoded);
        std::string limit = std::to_string(MaxTextCodes);
        owner.Message("Warning! " + n + " cells were not coded: the new numeric variable has room for " + limit +
                            " different texts. These cells keep their text.",
                        "Figyelem! " + n + " cella nem kapott kódot: az új numerikus változó legfeljebb " + limit +
                            " különböző szöveget kódolhat. Ezek a cellák megtartják a szövegüket.",
                        ui::MessageKind::Warning);
    }
}

}  // namespace tesmora::table
