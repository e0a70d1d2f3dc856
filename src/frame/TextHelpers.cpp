#include "frame/TextHelpers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/MainWindow.hpp"
#include "frame/SwitchWords.hpp"
#include "io/TextCodec.hpp"
#include "table/DataTable.hpp"
#include "table/TextParts.hpp"

namespace tesmora::frame {

namespace {

// An edit field's number: read with a decimal point, else with its commas read as points.
std::optional<double> EditNumber(std::string_view text) {
    if (std::optional<double> value = table::ParseDecimalNumber(text, '.')) return value;
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return table::ParseDecimalNumber(pointed, '.');
}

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
    return LowerCaseFrom(table::Utf8Prefix(name, table::ShortNameLength), 1);
}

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

int EditToInt(std::string_view text, int defaultValue, int min, int max) {
    std::optional<double> number = EditNumber(text);
    double value = number ? std::nearbyint(*number) : defaultValue;
    return static_cast<int>(std::min<double>(std::max<double>(value, min), max));
}

double EditToFloat(std::string_view text, double defaultValue, double min, double max) {
    return std::min(std::max(EditNumber(text).value_or(defaultValue), min), max);
}

std::string RightAligned(long long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string DecimalCommaText(std::string_view text, char decimalSep) {
    std::string out(text);
    if (decimalSep == '.') return out;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '.' && IsDigit(out[i + 1])) out[i] = ',';
    }
    return out;
}

std::string LongNameSuffix(const table::TableState& table, int index) {
    auto slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= table.vnamlong.size() || slot >= table.vnam.size()) return {};
    const std::string& longName = table.vnamlong[slot];
    if (table::Utf8Length(longName) <= table::Utf8Length(table.vnam[slot])) return {};
    return " (" + longName + ")";
}

std::string PadName(std::string_view name) {
    std::size_t length = table::Utf8Length(name);
    std::string out(name);
    if (length < 12) out.append(24 - 2 * length, ' ');
    return out;
}

std::string HunArticle(std::string_view name, char letter) {
    return std::string(1, letter) + (StartsWithVowelSound(name) ? "z " : " ");
}

std::string HunArticleName(std::string_view name, char letter) { return HunArticle(name, letter) + std::string(name); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCaseFrom(std::string_view text, int start) {
    std::string kept = table::Utf8Prefix(text, static_cast<std::size_t>(std::max(start - 1, 0)));
    return kept + table::LowerCaseHu(text.substr(kept.size()));
}

bool ShortNameExists(Program& program, std::string_view name) {
    const ui::StringGrid& vars = program.MainWindow().variableGrid;
    table::TableState& table = program.Table;
    table.NI = std::max(vars.RowCount() - 1, 0);
    table.vnam.resize(std::max(table.vnam.size(), static_cast<std::size_t>(table.NI) + 1));
    std::string key = ShortNameKey(name);
    bool exists = false;
    for (int i = 1; i <= table.NI; ++i) {
        std::string& shortName = table.vnam[static_cast<std::size_t>(i)];
        shortName = table::Utf8Prefix(vars.CellView(table::VarShortName, i), table::ShortNameLength);
        if (!exists && ShortNameKey(shortName) == key) exists = true;
    }
    return exists;
}

std::string UniqueShortName(Program& program, std::string name) {
    return UniqueShortName(std::move(name), [&](std::string_view candidate) { return ShortNameExists(program, candidate); });
}

std::string UniqueShortName(std::string name, const std::function<bool(std::string_view)>& taken) {
    for (int attempt = 0;; ++attempt) {
        if (attempt >= 100 || !taken(name)) return table::Utf8Prefix(name, table::ShortNameLength);
        if (!name.empty() && IsDigit(name.back())) {
            name.pop_back();
            while (table::Utf8Length(name) >= 5 && IsDigit(name.back())) name.pop_back();
        } else {
            name = table::Utf8Prefix(name, 5);
        }
        // A candidate beyond 8 characters is compared by its first 8 only, which the next
        // numbers would not change: the search goes on from its first 5 characters instead.
        std::string candidate;
        for (int k = 1;; ++k) {
            candidate = name + std::to_string(k);
            if (table::Utf8Length(candidate) > table::ShortNameLength || !taken(candidate)) break;
        }
        if (table::Utf8Length(candidate) <= table::ShortNameLength) return candidate;
        name = table::Utf8Prefix(candidate, 5);
    }
}

int YesNoSignifCode(std::string_view caption) {
    return static_cast<int>(SwitchStateOf(caption));
}

std::string CorrSignBlank(double r) {
    double rounded = std::round(std::min(std::max(r, -1.0), 1.0) * 10000.0) / 10000.0;
    return rounded < 0 ? "" : " ";
}

int SignTol(double x) {
    if (x < -1e-8) return -1;
    return x > 1e-8 ? 1 : 0;
}

}  // namespace tesmora::frame
