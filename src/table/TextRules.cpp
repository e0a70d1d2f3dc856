/*
 * Short-name comparison and making names unique, together with the Hungarian article,
 * decimal-separator swapping and partial lower-casing. ShortNameExists reads the variable
 * definitions from the owner's dictionary grid and, as it compares, rewrites the owner's table.NI
 * and table.vnam, so each check also refreshes that state. The owner overloads of UniqueShortName
 * and FirstFreeNumberedName call it once per candidate. The generic UniqueShortName only needs a
 * predicate and builds candidates by stripping trailing digits and appending numbers within
 * ShortNameLength characters.
 */
#include "table/TextRules.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "io/TextCodec.hpp"
#include "table/DataTable.hpp"
#include "table/TableOwner.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

// Only ASCII letters are upper-cased, so the small accented vowels are listed as well; the digits
// 1 and 5 are in the set, so "5 kör" takes "az". A first byte that fails to decode gives false.
bool StartsWithVowelSound(std::string_view name) {
    std::size_t pos = 0;
    char32_t first = 0;
    if (name.empty() || !io::NextUtf8(name, pos, first)) return false;
    if (first >= U'a' && first <= U'z') first = static_cast<char32_t>(first - U'a' + U'A');
    static constexpr std::u32string_view kVowelSounds = U"15AEIOUÁÉÍÓŐÖÚŰÜáéíóőöúűü";
    return kVowelSounds.find(first) != std::u32string_view::npos;
}

}  // namespace

std::string ShortNameKey(std::string_view name) {
    // A start of 1 keeps no characters, so the whole prefix is lower-cased.
    return LowerCaseFrom(Utf8Prefix(name, ShortNameLength), 1);
}

// Only the first occurrence changes: "1,234.5" gives "1,234,5".
std::string SwapDecimalSeparator(std::string_view text) {
    std::string out(text);
    std::size_t point = out.find('.');
    if (point != std::string::npos) {
        out[point] = ',';
    } else if (std::size_t comma = out.find(','); comma != std::string::npos) {
        out[comma] = '.';
    }
    return out;
}

// "alma" with 'a' gives "az ", "ház" gives "a ".
std::string HunArticle(std::string_view name, char letter) {
    return std::string(1, letter) + (StartsWithVowelSound(name) ? "z " : " ");
}

std::string HunArticleName(std::string_view name, char letter) { return HunArticle(name, letter) + std::string(name); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCaseFrom(std::string_view text, int start) {
    // The kept part is counted in characters, so "ÁBCD" with start 3 gives "ÁBcd".
    std::string kept = Utf8Prefix(text, static_cast<std::size_t>(std::max(start - 1, 0)));
    return kept + LowerCaseHu(text.substr(kept.size()));
}

bool ShortNameExists(TableOwner& owner, std::string_view name) {
    const ui::CellTable& vars = owner.Data.Dictionary;
    TableState& table = owner.Table;
    // The dictionary's rows after its first one count as variables; vnam only grows, and its slot
    // 0 is not touched here.
    table.NI = std::max(vars.RowCount() - 1, 0);
    table.vnam.resize(std::max(table.vnam.size(), static_cast<std::size_t>(table.NI) + 1));
    std::string key = ShortNameKey(name);
    bool exists = false;
    // Every vnam entry is refreshed, so the loop does not stop at the first match.
    for (int i = 1; i <= table.NI; ++i) {
        std::string& shortName = table.vnam[static_cast<std::size_t>(i)];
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
        // After 100 rounds the name is returned cut to ShortNameLength, whether or not it is
        // taken.
        if (attempt >= 100 || !taken(name)) return Utf8Prefix(name, ShortNameLength);
        // Trailing digits are stripped but never below 4 characters: "ab12345" becomes "ab12".
        if (!name.empty() && IsDigit(name.back())) {
            name.pop_back();
            while (Utf8Length(name) >= 5 && IsDigit(name.back())) name.pop_back();
        } else {
            name = Utf8Prefix(name, 5);
        }
        // A candidate beyond 8 characters is compared by its first 8 only, which the next
        // numbers would not change: the search goes on from its first 5 characters instead.
        std::string candidate;
        for (int k = 1;; ++k) {
            candidate = name + std::to_string(k);
            if (Utf8Length(candidate) > ShortNameLength || !taken(candidate)) break;
        }
        // A candidate within the length limit ended the search because it is free: for a taken
        // "income", "income1" is returned when free.
        if (Utf8Length(candidate) <= ShortNameLength) return candidate;
        name = Utf8Prefix(candidate, 5);
    }
}

}  // namespace tesmora::table
