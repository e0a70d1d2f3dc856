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

// Longer labels are cut in reports and may no longer tell groups apart.
constexpr std::size_t kShownLabelLength = 8;

std::string WithoutOuterBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

ColumnConversion CollectColumnValues(TableOwner& owner, int column) {
    ColumnConversion conversion;
    ui::CellTable& data = owner.Data.Cases;
    char decimalSep = owner.DecimalSep();
    for (int row = 1; row < data.RowCount(); ++row) {
        std::string text = WithoutOuterBlanks(data.CellView(column, row));
        if (text.empty()) continue;
        if (!ParseDecimalNumber(text, decimalSep)) text = table::SwapDecimalSeparator(text);
        if (ParseDecimalNumber(text, decimalSep)) {
            ++conversion.Numbers;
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
        auto [known, added] = codeOfText.try_emplace(table::LowerCaseFrom(text, 1), static_cast<int>(codes.size()) + 1);
        if (added && codes.size() == static_cast<std::size_t>(MaxTextCodes)) {
            codeOfText.erase(known);
            ++uncoded;
            continue;
        }
        if (added) codes.push_back({static_cast<double>(known->second), static_cast<double>(known->second), text});
        data.SetCell(column, row, std::to_string(known->second));
    }

    ui::CellTable& vars = owner.Data.Dictionary;
    vars.SetCell(VarLabels, column, LabelTextOf(codes, false, owner.DecimalSep()));
    vars.SetCell(VarType, column, "num=1_" + std::to_string(codes.size()) + ";");
    vars.SetCell(VarGroupKind, column, GroupKindWord(GroupKind::Codes, owner.UiEnglish()));

    int longTexts = 0;
    for (const LabelEntry& code : codes) {
        if (Utf8Length(code.Name) > kShownLabelLength) ++longTexts;
    }
    if (longTexts > 0) {
        std::string n = std::to_string(longTexts);
        owner.Message("Warning! " + n +
                            " group names are longer than 8 characters for the new numeric variable.\n"
                            "This may cause problems in discriminating groups.",
                        "Figyelem! " + n +
                            " csoportnév hosszabb, mint 8 karakter ennél az új numerikus változónál.\n"
                            "Ez problémát okozhat a csoportok megkülönböztetésében.",
                        ui::MessageKind::Warning);
    }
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
