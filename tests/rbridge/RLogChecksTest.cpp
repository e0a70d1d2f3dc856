#include <gtest/gtest.h>

#include <functional>

#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/ReportCells.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;

using Check = std::function<int(run::Program&, const fs::path&)>;

const std::string kFailed = "The R script of the module did not run properly, the following message was obtained.";
const std::string kFailedHu = "A modul R-szkriptje nem futott le normálisan, az alábbi hibaüzenetet kaptuk.";
const std::string kFailedHuError = "A modul R scriptje nem futott le normálisan, az alábbi hibaüzenetet kaptuk.";
const std::string kJmvMissing = "Error in library(jmv) : there is no package called 'jmv'";
const std::string kJmvMissingTypographic = "Error in library(jmv) : there is no package called \u2018jmv\u2019";

Lines Advice(const std::string& name) {
    return {"To run QEV-R properly, install the R package called " + name + " with the following command in Rgui:",
            "install.packages(\"" + name + "\", dependencies = TRUE)"};
}
Lines AdviceHu(const std::string& article, const std::string& name) {
    return {"Ahhoz, hogy QEV-R normálisan fusson, installálni kell " + article + name +
                " nevű R-csomagot az alábbi paranccsal Rgui-ben: ",
            "install.packages(\"" + name + "\", dependencies = TRUE)"};
}
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(RLogChecks, FindWhatWentWrongInRsLog) {
    struct Case {
        const char* what;
        Check check;
        bool english;
        Lines log;
        int code;
        Lines written;
    };
    const Lines echoed{"R version 4.2.2", "", "> library(jmv)", "> x <- 1"};
    const std::vector<Case> cases{
        {"missing package", CheckRoutPackage, true, {"> library(jmv)", kJmvMissing, "Execution halted"}, 2,
         Join({{kFailed, kJmvMissing}, Advice("jmv")})},
        {"missing package, typographic quotes", CheckRoutPackage, true, {kJmvMissingTypographic}, 2,
         Join({{kFailed, kJmvMissingTypographic}, Advice("jmv")})},
        {"missing package in Hungarian", CheckRoutPackage, false, {kJmvMissing}, 2,
         Join({{kFailedHu, kJmvMissing}, AdviceHu("a(z) ", "jmv")})},
        {"no package phrase without Error in library", CheckRoutPackage, true,
         {"Warning: there is no package called 'jmv'"}, 0, {}},
        {"Error in library alone keeps the code", CheckRoutPackage, true,
         {"Error in library(x) : something else"}, 0, {kFailed, "Error in library(x) : something else"}},
        {"MASS", CheckRoutPackage, true, {"Error in MASS::rlm(y ~ x) :", "  'x' is singular"}, 22, {}},
        {"MASS with IQR 0", CheckRoutPackage, true, {"Error in MASS::huber(x) :", "  at least one column has IQR 0"},
         222, {}},
        {"clean log, package check", CheckRoutPackage, true, echoed, 0, {}},
        {"memory", CheckRoutMemory, true, {"> x <- 1:1e12", "Error: cannot allocate vector of size 7450.6 Gb"}, 2,
         {"", kFailed, "Error: cannot allocate vector of size 7450.6 Gb",
          "This means the data file is to big to the analysis specified."}},
        {"memory in Hungarian", CheckRoutMemory, false, {"Error: cannot allocate vector of size 8 Gb"}, 2,
         {"", kFailedHu, "Error: cannot allocate vector of size 8 Gb",
          "Ez arra utal, hogy az adatállomány túl nagy a választott elemzéshez."}},
        // Within a call, and in R's other words for it.
        {"memory in a call", CheckRoutMemory, true, {"Error in unclass(x) : cannot allocate vector of size 1.5 Gb"}, 2,
         {"", kFailed, "Error in unclass(x) : cannot allocate vector of size 1.5 Gb",
          "This means the data file is to big to the analysis specified."}},
        {"memory exhausted", CheckRoutMemory, true, {"Error: vector memory exhausted (limit reached?)"}, 2,
         {"", kFailed, "Error: vector memory exhausted (limit reached?)",
          "This means the data file is to big to the analysis specified."}},
        {"clean log, memory check", CheckRoutMemory, true, echoed, 0, {}},
        {"first output is an error", CheckRoutError, true, Join({echoed, {"Error in f(x) : boom", "> y"}}), 1,
         {"", kFailed, "Error in f(x) : boom"}},
        {"missing jmv in Hungarian", CheckRoutError, false, Join({echoed, {kJmvMissing}}), 2,
         Join({{"", kFailedHuError, kJmvMissing}, AdviceHu("a ", "jmv")})},
        {"missing olsrr in Hungarian", CheckRoutError, false,
         Join({echoed, {"Error in library(olsrr) : there is no package called 'olsrr'"}}), 2,
         Join({{"", kFailedHuError, "Error in library(olsrr) : there is no package called 'olsrr'"},
               AdviceHu("az ", "olsrr")})},
        {"gzfile", CheckRoutError, true, Join({echoed, {"Error in gzfile(file, \"rb\") : cannot open"}}), 0, {}},
        {"Grange", CheckRoutError, true,
         Join({echoed, {"Error in match(x, Grange, nomatch = 0) : there is no package called 'a'"}}), 3,
         {"", kFailed, "Error in match(x, Grange, nomatch = 0) : there is no package called 'a'"}},
        {"error only later", CheckRoutError, true, Join({echoed, {"[1] 1", "Error in f(x) : boom"}}), 0, {}},
        {"log ends in the echoed block", CheckRoutError, true, {"banner", "> x <- 1"}, 0, {}},
        {"clean log, error check", CheckRoutError, true, echoed, 0, {}},
        {"missing log", CheckRoutError, true, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RRunProgram p(c.english);
        const fs::path log = p.WorkFolder() / "test.r.Rout";
        // R writes its log in UTF-8 with LF line ends.
        std::string bytes;
        for (const std::string& line : c.log) bytes += line + "\n";
        if (!c.log.empty()) test::ProgramFixture::WriteFile(log, bytes);
        EXPECT_EQ(c.check(*p.f.program, log), c.code);
        EXPECT_EQ(p.Report(), c.written);
    }
}

TEST(RLogChecks, ExaminedLineIsTheFirstAfterTheFirstEchoedBlock) {
    EXPECT_EQ(ExaminedLogLine({"banner", "> a", "> b", "out", "> c", "later"}), "out");
    EXPECT_EQ(ExaminedLogLine({"> a", "", "x"}), "");
    EXPECT_EQ(ExaminedLogLine({"banner", "> a", "> b"}), "> b");
    EXPECT_EQ(ExaminedLogLine({"banner", "no commands"}), "");
}

// R's error is the first "Error" line after a command, whatever the script printed before it,
// with the indented line R continues a long message on.
TEST(RLogChecks, RsErrorIsTheFirstErrorLineAfterACommand) {
    struct Case {
        const char* what;
        Lines log;
        Lines error;
    };
    const std::vector<Case> cases{
        {"printed first", {"banner", "> cat(\"loading\\n\")", "loading", "> x <- 1", "> stop(\"boom\")", "Error: boom",
                           "Execution halted"}, {"Error: boom"}},
        {"message on the next line", {"> f(1)", "Error in f(1) : ", "  a long message", "Calls: f", "Execution halted"},
         {"Error in f(1) : ", "  a long message"}},
        {"after a continued command", {"> f(1,", "+   2)", "Error in f(1, 2) : unused argument (2)"},
         {"Error in f(1, 2) : unused argument (2)"}},
        {"before any command", {"Error banner", "> x <- 1", "1"}, {}},
        {"none", {"> x <- 1", "Warning message:", "In f() : careful"}, {}},
        {"no command at all", {"Error: nothing ran"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RErrorLines(c.log), c.error) << c.what;
}

TEST(RLogChecks, FileTestsNeverFailOnAMissingFile) {
    test::TempDir dir;
    test::ProgramFixture::WriteFile(dir / "empty", "");
    test::ProgramFixture::WriteFile(dir / "log", "a\r\nError in Anova(m)\r\n");
    EXPECT_EQ(FileReadable(dir / "empty"), 0);
    EXPECT_EQ(FileReadable(dir / "log"), 0);
    EXPECT_NE(FileReadable(dir / "missing"), 0);
    EXPECT_NE(FileReadable(dir.Path()), 0) << "a folder is no result file";
    EXPECT_TRUE(FileContains(dir / "log", "Error in Anova"));
    EXPECT_FALSE(FileContains(dir / "log", "error in anova"));
    EXPECT_FALSE(FileContains(dir / "missing", "Error"));
}

TEST(ProfileMark, MarksHighAndLowMeans) {
    struct Case {
        double z;
        const char* english;
        const char* hungarian;
    };
    const std::vector<Case> cases{
        {0.5, "(H)", "(M)"}, {-0.8, "L", "A"},   {1.5, "H++", "M++"}, {-2.5, "L++++", "A++++"},
        {0.2, ".", "."},     {0.435, ".", "."},  {150, ".", "."},     {-0.5, "(L)", "(A)"},
        {1.0, "H", "M"},     {1.645, "H++", "M++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        test::ProgramFixture f;
        f.program->Frame.UiEnglish = true;
        EXPECT_EQ(ProfileMark(*f.program, c.z), c.english);
        f.program->Frame.UiEnglish = false;
        EXPECT_EQ(ProfileMark(*f.program, c.z), c.hungarian);
    }
    test::ProgramFixture f;
    f.program->Frame.UiEnglish = true;
    EXPECT_EQ(ProfileMark(*f.program, 0.5, ".", true), "H");
}

}  // namespace
}  // namespace tesmora::rbridge
