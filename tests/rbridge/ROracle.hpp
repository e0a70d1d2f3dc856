#pragma once
// R's own figures beside a run's: an oracle script computes them by the R calls on its lines and
// writes them by o(name, value) to oracle.txt, "name value" a line at full precision.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::test {

// The line of an oracle script that defines o(name, value).
inline constexpr const char* kOracleWriter =
    "o <- function(name, value) cat(name, sprintf(\"%.17g\", value), \"\\n\", file = \"oracle.txt\", append = TRUE)";

// The figures of an oracle.txt by their names.
inline std::map<std::string, double> OracleFigures(const std::filesystem::path& path) {
    std::map<std::string, double> values;
    for (const std::string& line : io::ReadTextFile(path).value_or(std::vector<std::string>{})) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos) values[line.substr(0, blank)] = std::stod(line.substr(blank + 1));
    }
    return values;
}

// Runs `script` by R in the folder `work` and reads the figures it wrote into `oracle`; a fatal
// failure, with R's log, when R does not end well.
inline void RunOracle(run::Program& program, const std::filesystem::path& work, const std::vector<std::string>& script,
                      std::map<std::string, double>& oracle) {
    ASSERT_TRUE(rbridge::WriteRFile(work / "oracle.r", script));
    const rbridge::RRun run = rbridge::RunRScript(program, {.Script = work / "oracle.r", .Outputs = {"oracle.txt"}});
    ASSERT_EQ(run.ExitStatus, 0) << ProgramFixture::ReadFile(run.Log);
    oracle = OracleFigures(work / "oracle.txt");
}

// `value` equals R's figure `name` to 1e-8, relative above 1.
inline void ExpectR(const std::map<std::string, double>& oracle, const std::string& name, double value) {
    const auto found = oracle.find(name);
    ASSERT_NE(found, oracle.end()) << name;
    EXPECT_NEAR(value, found->second, 1e-8 * std::max(1.0, std::fabs(found->second))) << name;
}

}  // namespace tesmora::test
