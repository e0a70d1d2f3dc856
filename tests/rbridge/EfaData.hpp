#pragma once
// Nine variables of three correlated factors (x1-x3, x4-x6, x7-x9) in 140 cases, the first 80 in
// group 1 of G and the other 60 in group 2 (tests/fixtures/efa/nine.txt), written by R:
//   set.seed(7); n <- 140; f <- matrix(rnorm(n * 3), n, 3); f[, 2] <- f[, 2] + 0.4 * f[, 1]
//   L <- matrix(0, 9, 3); L[1:3, 1] <- c(0.8, 0.7, 0.6); L[4:6, 2] <- c(0.75, 0.65, 0.55)
//   L[7:9, 3] <- c(0.8, 0.6, 0.5); L[4, 1] <- 0.3; L[9, 2] <- 0.25
//   x <- f %*% t(L) + matrix(rnorm(n * 9, sd = 0.6), n, 9)
//   d <- as.data.frame(round(x * 10 + 50, 1)); names(d) <- paste0("x", 1:9); d$G <- rep(1:2, c(80, 60))
// In R the analyses read it as d <- read.delim("nine.txt"); d1 <- d[d$G == 1, 1:9].

#include <filesystem>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "table/TestTable.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::test {

// The variables of a TAB-separated fixture (tests/fixtures/<name>) whose first line names them,
// with the cells of its first `cases` cases (an empty cell is a missing value).
inline std::vector<TestVariable> FixtureVariables(const std::string& name, std::size_t cases) {
    const std::vector<std::string> lines = io::ReadTextFile(std::filesystem::path(TESMORA_FIXTURES) / name).value();
    std::vector<TestVariable> variables;
    for (const std::string_view field : ui::TabFields(lines[0])) variables.push_back({std::string(field), {}});
    for (std::size_t row = 1; row <= cases && row < lines.size(); ++row) {
        const std::vector<std::string_view> fields = ui::TabFields(lines[row]);
        for (std::size_t c = 0; c < variables.size(); ++c) variables[c].Cells.emplace_back(fields[c]);
    }
    return variables;
}

// The first `cases` cases of the nine variables and, when asked, G with its two group labels.
inline std::vector<TestVariable> NineFactorVariables(std::size_t cases, bool group) {
    std::vector<TestVariable> variables = FixtureVariables("efa/nine.txt", cases);
    variables.back().Labels = "1=first;/2=second;/";
    variables.back().Kind = "codes";
    if (!group) variables.pop_back();
    return variables;
}

}  // namespace tesmora::test
