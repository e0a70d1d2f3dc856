/*
 * Turns each data line's six values into category scores by the cut points of its group, then
 * writes them out. WriteStandardScoreFile reads both inputs, passes their lines to
 * StandardScoreLines, and writes only when every line has parsed.
 */
#include "relations/StandardScoreFile.hpp"

#include <array>
#include <sstream>

#include "io/FileIo.hpp"

namespace tesmora::relations {

namespace {

constexpr int kVariables = 6;
constexpr int kGroups = 3;
constexpr int kCuts = 4;

// The numbers of a line when it holds exactly `count` of them.
std::optional<std::vector<double>> NumbersOf(const std::string& line, std::size_t count) {
    std::istringstream in(line);
    // The classic locale makes a decimal point read the same whatever the user's locale is.
    in.imbue(std::locale::classic());
    std::vector<double> numbers;
    double x = 0.0;
    while (in >> x) numbers.push_back(x);
    // The stream reaches its end only when all the text was read as numbers, so a stray word
    // rejects the line, as does any other count of numbers.
    if (!in.eof() || numbers.size() != count) return std::nullopt;
    return numbers;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

std::optional<std::vector<std::string>> StandardScoreLines(const std::vector<std::string>& cutLines,
                                                           const std::vector<std::string>& dataLines) {
    // Only the first 18 lines are read; any later lines are ignored.
    if (cutLines.size() < static_cast<std::size_t>(kVariables * kGroups)) return std::nullopt;
    std::vector<std::vector<double>> cuts;
    for (int k = 0; k < kVariables * kGroups; ++k) {
        auto numbers = NumbersOf(cutLines[static_cast<std::size_t>(k)], kCuts);
        if (!numbers) return std::nullopt;
        cuts.push_back(std::move(*numbers));
    }
    std::vector<std::string> scores;
    for (const std::string& line : dataLines) {
        // A blank data line yields no score line, so the output may have fewer lines than the
        // input.
        if (Blank(line)) continue;
        const auto values = NumbersOf(line, kVariables + 1);
        if (!values) return std::nullopt;
        const double group = (*values)[kVariables];
        // The group must be exactly 1, 2 or 3; a value such as 2.5 rejects the whole file.
        if (group != 1.0 && group != 2.0 && group != 3.0) return std::nullopt;
        std::string out;
        for (int v = 0; v < kVariables; ++v) {
            // The row is v * 3 + group - 1, so variable 2 (v = 1) in group 3 uses row 5.
            const std::vector<double>& row = cuts[static_cast<std::size_t>(v * kGroups + static_cast<int>(group) - 1)];
            int score = 1;
            // With cuts 10, 20, 30, 40, the value 25 exceeds two of them and scores 3. A value
            // equal to a cut does not count, so 10 scores 1. Scores run from 1 to 5.
            for (const double cut : row) score += (*values)[static_cast<std::size_t>(v)] > cut ? 1 : 0;
            out += std::to_string(score);
            if (v + 1 < kVariables) out += '\t';
        }
        scores.push_back(out);
    }
    return scores;
}

StandardScoreOutcome WriteStandardScoreFile(const std::filesystem::path& folder) {
    const auto cutLines = io::ReadTextFile(folder / "st.txt");
    const auto dataLines = io::ReadTextFile(folder / "sdat.txt");
    if (!cutLines || !dataLines) return StandardScoreOutcome::InputMissingOrMalformed;
    const auto scores = StandardScoreLines(*cutLines, *dataLines);
    if (!scores) return StandardScoreOutcome::InputMissingOrMalformed;
    // A failed write is reported apart from bad input, and nothing is written unless both files
    // parsed.
    return io::WriteTextFile(folder / "sd2.txt", *scores) ? StandardScoreOutcome::Written
                                                          : StandardScoreOutcome::WriteFailed;
}

}  // namespace tesmora::relations
