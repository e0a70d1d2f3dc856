/*
 * Turns file texts into one-line warning text and gathers names into a short list with a total
 * count.
 */
#include "datamgmt/WarningTexts.hpp"

#include "io/TextCodec.hpp"

namespace tesmora::datamgmt {

namespace {

constexpr char32_t kLineSeparator = 0x2028;
constexpr char32_t kParagraphSeparator = 0x2029;

}  // namespace

std::string ShownFileText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    // NextUtf8 moves pos past what it reads; bytes it cannot decode are copied unchanged, and each
    // decoded control or separator character becomes a single blank.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        char32_t c = 0;
        const bool decoded = io::NextUtf8(text, pos, c);
        if (decoded && (io::IsControlCharacter(c) || c == kLineSeparator || c == kParagraphSeparator)) {
            shown += ' ';
        } else {
            shown.append(text.substr(start, pos - start));
        }
    }
    return shown;
}

NamedList::NamedList(const std::vector<std::string>& names) {
    for (const std::string& name : names) Add(name);
}

void NamedList::Add(std::string_view name) {
    // Every name is counted, but only the first ten are kept, each already passed through
    // ShownFileText.
    if (names_.size() < kNamed) names_.push_back(ShownFileText(name));
    ++count_;
}

std::string NamedList::Joined() const {
    std::string list;
    for (const std::string& name : names_) list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string NamedList::English() const {
    // E.g. 12 names give the first ten joined, then ", ... (12 in all)".
    return Joined() + (count_ > names_.size() ? ", ... (" + std::to_string(count_) + " in all)" : "");
}

std::string NamedList::Hungarian() const {
    return Joined() + (count_ > names_.size() ? ", ... (összesen " + std::to_string(count_) + ")" : "");
}

}  // namespace tesmora::datamgmt
