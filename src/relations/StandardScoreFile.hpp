#pragma once
// A developer's conversion of the correlation-matrix run: the six values of each line of sdat.txt
// become category scores by the cut points of st.txt (four per variable and group), written to
// sd2.txt; all three files live in the given folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmora::relations {

enum class StandardScoreOutcome { Written, InputMissingOrMalformed, WriteFailed };

// The score lines of the data lines, or nothing when a file's lines are not as they must be:
// st.txt holds 18 lines of 4 numbers (variable 1 for groups 1, 2, 3, then variable 2, ...),
// sdat.txt lines of 6 numbers and a group 1..3. A score is 1 + the number of cut points of its
// variable and group that the value exceeds; the scores of a line are separated by tabs.
std::optional<std::vector<std::string>> StandardScoreLines(const std::vector<std::string>& cutLines,
                                                           const std::vector<std::string>& dataLines);

// Reads st.txt and sdat.txt of `folder` and writes sd2.txt there atomically.
StandardScoreOutcome WriteStandardScoreFile(const std::filesystem::path& folder);

}  // namespace tesmora::relations
