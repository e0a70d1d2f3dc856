#pragma once
// GNU PSPP, the syntax reader and SPSS-file writer that the files exchanged with SPSS are tried
// with, and R's haven listing what PSPP saved. scripts/setup installs both: a machine without
// them fails these tests, which are never skipped.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::test {

struct PsppRun {
    int Status = -1;
    std::string Output;  // what PSPP printed, its messages included
    // A run that read its syntax and data without a complaint.
    bool Clean() const {
        return Status == 0 && Output.find("error:") == std::string::npos &&
               Output.find("warning:") == std::string::npos;
    }
};

// Runs the syntax file in its own folder, where its relative file names lie.
inline PsppRun RunPspp(const std::filesystem::path& syntax) {
    const std::filesystem::path output = syntax.parent_path() / (syntax.stem().string() + "-pspp.txt");
    const std::string command = "cd '" + syntax.parent_path().string() + "' && pspp '" + syntax.filename().string() +
                                "' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    PsppRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::filesystem::exists(output)) run.Output = ProgramFixture::ReadFile(output);
    return run;
}

// What haven reads from a system file (tests/fixtures/pspp/dump_sav.R): per variable its name,
// label, missing codes, missing range and value labels; per case its cells.
struct SavListing {
    std::vector<std::vector<std::string>> Variables;
    std::vector<std::vector<std::string>> Cases;
};

inline std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

inline SavListing ListSavFile(const std::filesystem::path& sav) {
    const std::filesystem::path listing = sav.parent_path() / (sav.stem().string() + "-listing.txt");
    const std::string command = "Rscript '" + FixturePath("pspp/dump_sav.R").string() + "' '" + sav.string() + "' '" +
                                listing.string() + "'";
    SavListing result;
    if (std::system(command.c_str()) != 0) return result;
    std::istringstream lines(ProgramFixture::ReadFile(listing));
    bool cases = false;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields = TabFields(line);
        if (!cases && fields.size() == 2 && fields[0] == "cases") cases = true;
        else (cases ? result.Cases : result.Variables).push_back(std::move(fields));
    }
    return result;
}

}  // namespace tesmora::test
