#pragma once
// What a warning shows of the texts a file holds, and how it names many things.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::datamgmt {

// A text of a file as a warning shows it: its control characters and its line and paragraph
// separators as blanks, so that it stays on its own line and forges none.
std::string ShownFileText(std::string_view text);

// The names a warning lists: the first ten of them, each shown as ShownFileText shows it, and how
// many there are in all, so that a list of any length makes a line of a few names.
class NamedList {
public:
    NamedList() = default;
    explicit NamedList(const std::vector<std::string>& names);
    void Add(std::string_view name);
    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    // "a, b", or "a, ..., j, ... (12 in all)" when there are more than ten.
    std::string English() const;
    std::string Hungarian() const;

private:
    static constexpr std::size_t kNamed = 10;
    std::string Joined() const;
    std::vector<std::string> names_;
    std::size_t count_ = 0;
};

}  // namespace tesmora::datamgmt
