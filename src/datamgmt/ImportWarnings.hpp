#pragma once
// Warnings the importers of foreign files share.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
}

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

// Names the variables the table holds as text, which lost their value labels or their
// missing-value codes.
void WarnOfTextVariables(run::Program& program, const std::vector<std::string>& withoutLabels,
                         const std::vector<std::string>& withoutMissingCodes);
// Names the numeric variables whose user-missing codes the table cannot hold as they are, and
// which were left out.
void WarnOfUnheldMissingCodes(run::Program& program, const std::vector<std::string>& names);

// "Number of <things>: <count> > <limit>. Only the first <limit> <things> will be loaded.", with
// the Hungarian count and things given; the count is "more than <limit>" when it is not known.
void WarnOfLimit(run::Program& program, std::optional<std::int64_t> count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings);

}  // namespace tesmora::datamgmt
