/*
 * Case-folds UTF-8 text one code point at a time, including the Hungarian accented letters, and
 * picks the Hungarian article for a name from its first character. Both foldings go through
 * FoldCodePoints, which decodes with io::NextUtf8 and re-encodes each folded code point.
 * LowerCaseFrom keeps a leading part unchanged and folds only the rest.
 */
#include "table/HungarianText.hpp"

#include <utility>

#include "io/TextCodec.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {

namespace {

// The Hungarian letters whose case the folding routines change, capital and small.
constexpr std::pair<char32_t, char32_t> kAccentedPairs[] = {
    {U'Á', U'á'}, {U'É', U'é'}, {U'Í', U'í'}, {U'Ó', U'ó'}, {U'Ő', U'ő'},
    {U'Ö', U'ö'}, {U'Ú', U'ú'}, {U'Ű', U'ű'}, {U'Ü', U'ü'},
};

template <typename Fold>
std::string FoldCodePoints(std::string_view text, Fold fold) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t codePoint = 0;
        // When a code point does not decode, the bytes from start up to where NextUtf8 left pos
        // are copied unchanged.
        if (io::NextUtf8(text, pos, codePoint)) io::AppendUtf8(out, fold(codePoint));
        else out.append(text.substr(start, pos - start));
    }
    return out;
}

bool StartsWithVowelSound(std::string_view name) {
    std::size_t pos = 0;
    char32_t first = 0;
    if (name.empty() || !io::NextUtf8(name, pos, first)) return false;
    // Only ASCII small letters are raised, so the set needs capital A-Z and both cases of the
    // accented vowels. A name that is empty or does not decode at its start gets no "z".
    if (first >= U'a' && first <= U'z') first = static_cast<char32_t>(first - U'a' + U'A');
    static constexpr std::u32string_view kVowelSounds = U"15AEIOUÁÉÍÓŐÖÚŰÜáéíóőöúűü";
    return kVowelSounds.find(first) != std::u32string_view::npos;
}

}  // namespace

std::string LowerCaseHu(std::string_view text) {
    return FoldCodePoints(text, [](char32_t c) {
        if (c >= U'A' && c <= U'Z') return static_cast<char32_t>(c - U'A' + U'a');
        for (auto [capital, small] : kAccentedPairs) {
            if (c == capital) return small;
        }
        return c;
    });
}

std::string UpperCaseHu(std::string_view text) {
    return FoldCodePoints(text, [](char32_t c) {
        if (c >= U'a' && c <= U'z') return static_cast<char32_t>(c - U'a' + U'A');
        for (auto [capital, small] : kAccentedPairs) {
            if (c == small) return capital;
        }
        return c;
    });
}

std::string HunArticle(std::string_view name, char letter) {
    return std::string(1, letter) + (StartsWithVowelSound(name) ? "z " : " ");
}

std::string HunArticleName(std::string_view name, char letter) { return HunArticle(name, letter) + std::string(name); }

std::string LowerCaseFrom(std::string_view text, int start) {
    // start is 1-based: start 3 keeps the first two characters and folds from the third, and start
    // 1 or below folds everything. The split is taken at kept.size() bytes, right after the kept
    // prefix.
    std::string kept = Utf8Prefix(text, static_cast<std::size_t>(std::max(start - 1, 0)));
    return kept + LowerCaseHu(text.substr(kept.size()));
}

}  // namespace tesmora::table
