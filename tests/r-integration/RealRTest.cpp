// These tests run the installed R.
#include <gtest/gtest.h>

#include <limits>

#include "rbridge/RLogChecks.hpp"
#include "rbridge/RProbe.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;

// Writes the script into the work folder and runs R on it; R's printed result goes to oo1.txt.
RRun RunScript(RRunProgram& p, const Lines& script) {
    EXPECT_TRUE(WriteRFile(p.Script(), script));
    return p.Run({.Script = p.Script(), .Outputs = {"oo1.txt"}});
}

Lines Result(RRunProgram& p) { return io::ReadTextFile(p.WorkFolder() / "oo1.txt").value_or(Lines{"<none>"}); }

TEST(RealR, ACleanRunEndsWithStatusZeroAndItsLogInTheRunReport) {
    RRunProgram p;
    const RRun run = RunScript(p, {"cat(\"ok\\n\")", "writeLines(\"done\", \"oo1.txt\")"});
    EXPECT_EQ(run.Failed, RFailure::None);
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_TRUE(RRunComplete(*p.f.program, run));
    EXPECT_EQ(Result(p), Lines{"done"});
    const Lines runReport = p.RReport();
    EXPECT_EQ(runReport[0], "R run report");
    EXPECT_NE(std::find(runReport.begin(), runReport.end(), "> cat(\"ok\\n\")"), runReport.end());
    EXPECT_NE(std::find(runReport.begin(), runReport.end(), "ok"), runReport.end());
    EXPECT_TRUE(p.Report().empty());
}

// A probe's script reads the probe's own table, by either reader the checks use, from R's work
// folder; its log lies in the probe's folder, which goes with the probe.
TEST(RealR, AProbeReadsItsOwnTableAndLeavesNothing) {
    RRunProgram p;
    fs::path log;
    {
        RProbe probe(*p.f.program);
        const std::string table = RString(probe.DataPath()).value();
        ASSERT_TRUE(probe.Write({"a <- read.delim(" + table + ", header = TRUE)",
                                 "b <- " + RDataWriter::ReadCall(probe.DataPath()), "cat(\"sums\", sum(a$Y1), sum(b$X2), \"\\n\")"},
                                RProbe::Data::Table));
        const RRun run = probe.Run();
        ASSERT_EQ(run.ExitStatus, 0) << test::ProgramFixture::ReadFile(run.Log);
        log = run.Log;
        // sum((1:10)^2 * (0:9)) = 2640; sum((1:10) * (0:9)) = 330
        EXPECT_TRUE(FileContains(log, "sums 2640 330")) << test::ProgramFixture::ReadFile(log);
        EXPECT_FALSE(RRefusedAccents(run));
    }
    EXPECT_FALSE(fs::exists(log.parent_path()));
    EXPECT_EQ(p.RReport(), Lines{"R run report"});
}

// The report names R's own error, also when the script printed before it failed (as every
// module does while its packages load), with the line R continues a long message on.
TEST(RealR, AnErrorOfTheScriptIsToldAndNothingIsRead) {
    struct Case {
        const char* what;
        Lines script;
        Lines error;
    };
    const std::string longMessage =
        "a message long enough that R puts it on a line of its own below the call that raised it";
    const std::vector<Case> cases{
        {"first command", {"stop(\"boom\")"}, {"Error: boom"}},
        {"printing first", {"cat(\"loading\\n\")", "x <- 1", "stop(\"boom\")"}, {"Error: boom"}},
        {"continued message",
         {"cat(\"loading\\n\")", "fail <- function(x) stop(\"" + longMessage + "\")", "fail(1)"},
         {"Error in fail(1) : ", "  " + longMessage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RRunProgram p;
        Lines script = c.script;
        script.push_back("writeLines(\"done\", \"oo1.txt\")");
        const RRun run = RunScript(p, script);
        EXPECT_NE(run.ExitStatus, 0);
        EXPECT_FALSE(RRunComplete(*p.f.program, run));
        Lines expected{"", "The R script of the module did not run properly, the following message was obtained."};
        expected.insert(expected.end(), c.error.begin(), c.error.end());
        expected.push_back("Some details about the found error can also be seen in file " +
                           (fs::canonical(p.WorkFolder()) / "Rreport.txt").string());
        EXPECT_EQ(p.Report(), expected);
    }
}

TEST(RealR, AMissingPackageIsNamedInTheAdvice) {
    RRunProgram p;
    const RRun run = RunScript(p, {"library(notapkg)", "writeLines(\"done\", \"oo1.txt\")"});
    EXPECT_EQ(CheckRoutPackage(*p.f.program, run.Log), 2);
    const Lines report = p.Report();
    ASSERT_EQ(report.size(), 4U);
    EXPECT_EQ(report[2], "To run QEV-R properly, install the R package called notapkg with the following command in Rgui:");
    EXPECT_EQ(report[3], "install.packages(\"notapkg\", dependencies = TRUE)");
}

TEST(RealR, RunsInAFolderWithABlankAndAnAccentedLetter) {
    RRunProgram p;
    p.f.Frame().RWorkFolder = p.f.Path("work folder á") / "aktualis";
    fs::create_directories(p.f.Path("work folder á"));
    ASSERT_TRUE(UseRWorkFolder(*p.f.program));
    const RRun run = RunScript(p, {"writeLines(getwd(), \"oo1.txt\")"});
    EXPECT_TRUE(RRunComplete(*p.f.program, run));
    EXPECT_EQ(Result(p), Lines{fs::canonical(p.WorkFolder()).string()});
}

// Texts written as R string literals come back from R's parser unchanged.
TEST(RealR, StringLiteralsRoundTripThroughRsParser) {
    const Lines labels{"plain", "with \"quotes\"", "back\\slash", "it's", "á és ő", "$(x); `y`", "\\\"", ""};
    Lines script{"labels <- character(0)"};
    for (const std::string& label : labels) script.push_back("labels <- c(labels, " + RString(label).value() + ")");
    script.push_back("writeLines(labels, \"oo1.txt\", useBytes = TRUE)");
    RRunProgram p;
    const RRun run = RunScript(p, script);
    ASSERT_TRUE(RRunComplete(*p.f.program, run)) << test::ProgramFixture::ReadFile(run.Log);
    EXPECT_EQ(Result(p), labels);

    for (const char* refused : {"line\nbreak", "tab\there", "bell\a", "\x1b[0m", "\xC2\x85", "\xFF"}) {
        EXPECT_EQ(RString(refused), std::nullopt) << refused;
    }
}

// Numbers written into a script and into a data file read back in R as the very same doubles,
// compared by their hexadecimal texts: through R's parser and through the modules' reader of a
// small file (read.delim) and of a large one (data.table's fread). Among them values R misreads
// in their shortest text (the parser and read.delim 6.793921531704187, 43.10232127026811 and
// 200048.8162275871, fread 30.27878046656833 and 3.02445786265083e-12), the ends of the ranges and
// a table's two decimals, which go out as short as they were typed.
TEST(RealR, NumbersReadBackExactlyInAScriptAndThroughTheDataReaders) {
    struct Case {
        double value;
        const char* hex;  // sprintf("%a", value) in R
    };
    const std::vector<Case> cases{
        {1.0 / 3.0, "0x1.5555555555555p-2"},
        {0.1 + 0.2, "0x1.3333333333334p-2"},
        {0.1, "0x1.999999999999ap-4"},
        {50.48, "0x1.93d70a3d70a3dp+5"},
        {1e-300, "0x1.56e1fc2f8f359p-997"},
        {std::numeric_limits<double>::denorm_min(), "0x0.0000000000001p-1022"},
        {0x0.fffffffffffffp-1022, "0x0.fffffffffffffp-1022"},
        {std::numeric_limits<double>::min(), "0x1p-1022"},
        {std::numeric_limits<double>::max(), "0x1.fffffffffffffp+1023"},
        {9007199254740993.0, "0x1p+53"},  // 2^53 + 1 is 2^53 as a double
        {-2.5e17, "-0x1.bc16d674ec8p+57"},
        {-0.0, "-0x0p+0"},
        {0x1.b2cf9c41909f1p+2, "0x1.b2cf9c41909f1p+2"},
        {0x1.58d18dd06be4dp+5, "0x1.58d18dd06be4dp+5"},
        {0x1.86b8687a25445p+17, "0x1.86b8687a25445p+17"},
        {0x1.e475e281aacb3p+4, "0x1.e475e281aacb3p+4"},
        {0x1.a9a79413b7883p-39, "0x1.a9a79413b7883p-39"},
        {0.23491403200585179, "0x1.e11a9ba6b16b7p-3"},
        {12345.0, "0x1.81c8p+13"},
        {-9.8765432109876e-9, "-0x1.535afe29902cbp-27"},
        {4503599627370495.5, "0x1.fffffffffffffp+51"},
    };
    RRunProgram p;
    p.f.Frame().DecimalSep = ',';
    Lines script;
    RDataWriter data(p.WorkFolder() / "tmpdat.txt", {"v", "w"});
    for (const Case& c : cases) {
        const std::string text = RNumber(c.value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        script.push_back("s <- c(" + (script.empty() ? std::string() : "s, ") + text + ")");
        const double row[] = {c.value, -c.value};
        data.Row(row);
    }
    const double missing[] = {0.0, 1.0};
    const std::uint8_t flags[] = {0, 1};
    data.Row(missing, flags);
    ASSERT_TRUE(data.Commit());
    script.push_back("d <- " + RDataWriter::ReadCall("tmpdat.txt"));
    script.push_back("e <- " + RDataWriter::ReadCall("tmpdat.txt", 0));
    script.push_back("n <- nrow(d) - 1");
    script.push_back("writeLines(c(sprintf(\"%a\", s), sprintf(\"%a\", d$v[1:n]), sprintf(\"%a\", -d$w[1:n]), "
                     "sprintf(\"%a\", e$v[1:n]), sprintf(\"%a\", -e$w[1:n]), d$w[n + 1], e$w[n + 1]), \"oo1.txt\")");

    const RRun run = RunScript(p, script);

    ASSERT_TRUE(RRunComplete(*p.f.program, run)) << test::ProgramFixture::ReadFile(run.Log);
    Lines hex;
    for (const Case& c : cases) hex.push_back(c.hex);
    Lines expected;
    for (int reading = 0; reading < 5; ++reading) expected.insert(expected.end(), hex.begin(), hex.end());
    // The missing value reads as NA in both readers.
    expected.insert(expected.end(), {"NA", "NA"});
    EXPECT_EQ(Result(p), expected);
    const std::string file = test::ProgramFixture::ReadFile(p.WorkFolder() / "tmpdat.txt");
    EXPECT_EQ(file.substr(0, 5), "v\tw\r\n");
    EXPECT_NE(file.find("\r\n50.48\t-50.48\r\n"), std::string::npos);
}

// R reads the data file's column names as the program wrote them, also those R would rewrite:
// not syntactic (a blank, a leading digit, an accented letter, a reserved word) or repeated; so do
// both readers, of a small file and of a large one.
TEST(RealR, DataFileColumnNamesReadBackUnchanged) {
    const Lines names{"a b", "1st", "\xC3\xA1rbev\xC3\xA9tel", "if", "x.y", "_z", "dup", "dup"};
    for (const std::uintmax_t freadFrom : {RDataWriter::kFreadFrom, std::uintmax_t{0}}) {
        SCOPED_TRACE(freadFrom);
        RRunProgram p;
        RDataWriter data(p.WorkFolder() / "tmpdat.txt", names);
        const std::vector<double> row(names.size(), 1.0);
        data.Row(row);
        ASSERT_TRUE(data.Commit());

        const RRun run = RunScript(p, {"d <- " + RDataWriter::ReadCall("tmpdat.txt", freadFrom),
                                       "writeLines(c(names(d), ncol(d), nrow(d), class(d), sapply(d, class)), "
                                       "\"oo1.txt\", useBytes = TRUE)"});

        ASSERT_TRUE(RRunComplete(*p.f.program, run)) << test::ProgramFixture::ReadFile(run.Log);
        Lines expected = names;
        expected.insert(expected.end(), {std::to_string(names.size()), "1", "data.frame"});
        expected.insert(expected.end(), names.size(), "numeric");
        EXPECT_EQ(Result(p), expected);
    }
}

TEST(RealR, ScriptsSourceTheProgramsOwnRCode) {
    RRunProgram p;
    test::ProgramFixture::WriteFile(p.f.ProgDir() / "R" / "greeting.R", "greeting <- function() \"hello\"\n");
    const std::optional<std::string> source = SourceOwnRCode(*p.f.program, "greeting.R");
    ASSERT_TRUE(source);
    const RRun run = RunScript(p, {*source, "writeLines(greeting(), \"oo1.txt\")"});
    EXPECT_TRUE(RRunComplete(*p.f.program, run));
    EXPECT_EQ(Result(p), Lines{"hello"});
}

}  // namespace
}  // namespace tesmora::rbridge
