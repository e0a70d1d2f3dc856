/*
 * Converts a variable's group kind to and from its word in English or Hungarian, gives the order
 * of the kind lists, and rewrites the kind cells of definition rows. GroupTypeOf reads any unknown
 * word as none, so the none words are checked separately wherever a text must be recognised.
 */
#include "table/GroupKinds.hpp"

#include "table/DataTable.hpp"

namespace tesmora::table {

GroupKind GroupTypeOf(std::string_view word) {
    if (word == "codes" || word == "kódokkal") return GroupKind::Codes;
    if (word == "intervals" || word == "övezetekkel") return GroupKind::Intervals;
    return GroupKind::None;
}

std::string GroupKindWord(GroupKind kind, bool english) {
    switch (kind) {
        case GroupKind::Codes: return english ? "codes" : "kódokkal";
        case GroupKind::Intervals: return english ? "intervals" : "övezetekkel";
        case GroupKind::None: break;
    }
    return english ? "none" : "nincs";
}

std::vector<std::string> GroupKindListItems(bool english) {
    return {GroupKindWord(GroupKind::Codes, english), GroupKindWord(GroupKind::Intervals, english),
            GroupKindWord(GroupKind::None, english)};
}

int GroupKindListIndex(GroupKind kind) {
    switch (kind) {
        case GroupKind::Codes: return 0;
        case GroupKind::Intervals: return 1;
        case GroupKind::None: break;
    }
    return 2;
}

void TranslateGroupTypes(ui::CellTable& vars, bool english) {
    for (int row = 0; row < vars.RowCount(); ++row) {
        const ui::CellText word = vars.CellView(VarGroupKind, row);
        // Without the explicit none words, every unrecognised text would read as None and be
        // overwritten; this way only the six known words are touched.
        bool known = word == "none" || word == "nincs" || GroupTypeOf(word) != GroupKind::None;
        if (!known) continue;
        std::string translated = GroupKindWord(GroupTypeOf(word), english);
        // For example, "nincs" with english true becomes "none", while a cell already holding
        // "none" is not written again.
        if (word != translated) vars.SetCell(VarGroupKind, row, translated);
    }
}

void SetGroupKindNoneIfNoLabels(ui::CellTable& vars, int row, bool english) {
    if (vars.CellView(VarLabels, row).empty()) vars.SetCell(VarGroupKind, row, GroupKindWord(GroupKind::None, english));
}

}  // namespace tesmora::table
