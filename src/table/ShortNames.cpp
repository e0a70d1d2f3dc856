/*
 * Compares short names by their first 8 characters in lower case, and builds new names that no
 * variable has yet. ShortNameExists also rebuilds table.NI and table.vnam from the definition grid
 * on every call. UniqueShortName therefore refreshes that state as it probes candidates with
 * numeric suffixes.
 */
#include "table/ShortNames.hpp"

#include <algorithm>

#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

std::string ShortNameKey(std::string_view name) {
    return LowerCaseFrom(Utf8Prefix(name, ShortNameLength), 1);
}

bool ShortNameExists(TableOwner& owner, std::string_view name) {
    const ui::CellTable& vars = owner.Data.Dictionary;
    TableState& table = owner.Table;
    // NI is the number of variables, and it is never negative even when the grid has no rows.
    table.NI = std::max(vars.RowCount() - 1, 0);
    // vnam only grows. Index 0 is not written here, and entries 1..NI mirror the definition rows.
    table.vnam.resize(std::max(table.vnam.size(), static_cast<std::size_t>(table.NI) + 1));
    std::string key = ShortNameKey(name);
    bool exists = false;
    for (int i = 1; i <= table.NI; ++i) {
        std::string& shortName = table.vnam[static_cast<std::size_t>(i)];
        // Every entry is rewritten even after a match is found, so vnam is fully refreshed before
        // the function returns.
        shortName = Utf8Prefix(vars.CellView(VarShortName, i), ShortNameLength);
        if (!exists && ShortNameKey(shortName) == key) exists = true;
    }
    return exists;
}

std::string UniqueShortName(TableOwner& owner, std::string name) {
    return UniqueShortName(std::move(name), [&](std::string_view candidate) { return ShortNameExists(owner, candidate); });
}

std::string FirstFreeNumberedName(TableOwner& owner, const std::string& stem) {
    if (!ShortNameExists(owner, stem)) return stem;
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string name = stem + std::to_string(digit);
        if (!ShortNameExists(owner, name)) return name;
    }
    return UniqueShortName(owner, stem);
}

std::string UniqueShortName(std::string name, const std::function<bool(std::string_view)>& taken) {
    for (int attempt = 0;; ++attempt) {
        // After 100 attempts the name is returned cut to 8 characters, whether or not it is taken.
        if (attempt >= 100 || !taken(name)) return Utf8Prefix(name, ShortNameLength);
        // Trailing digits are stripped while 5 or more characters remain. For example, "score12"
        // becomes "score1" and then "score". Otherwise the name is cut to 5 characters, so
        // "income_total" becomes "incom".
        if (!name.empty() && IsDigit(name.back())) {
            name.pop_back();
            while (Utf8Length(name) >= 5 && IsDigit(name.back())) name.pop_back();
        } else {
            name = Utf8Prefix(name, 5);
        }
        // A candidate beyond 8 characters is compared by its first 8 only, which the next
        // numbers would not change: the search goes on from its first 5 characters instead.
        std::string candidate;
        // Tries "incom1", "incom2" and so on until one is free or the candidate passes 8
        // characters. "incom999" is still tried, but "incom1000" ends the loop.
        for (int k = 1;; ++k) {
            candidate = name + std::to_string(k);
            if (Utf8Length(candidate) > ShortNameLength || !taken(candidate)) break;
        }
        if (Utf8Length(candidate) <= ShortNameLength) return candidate;
        // The attempt counter is what bounds this outer loop.
        name = Utf8Prefix(candidate, 5);
    }
}

}  // namespace tesmora::table
