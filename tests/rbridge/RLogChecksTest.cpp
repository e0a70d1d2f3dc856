/*
 * Checks how R's .Rout log is read after a module's R script: which code each log check returns
 * and which lines it writes to the report, in English and Hungarian. Other checks find the line
 * examined after the echoed commands, the error that stopped R, and whether an error line means R
 * ran out of memory. Each log case gets a fresh RRunProgram, whose work folder receives the log as
 * test.r.Rout before the check is called with that program and path. The file checks and
 * ProfileMark's high and low marks are tested with plain inputs.
 */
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

// The report's opening line in each language, and the missing-package error in straight and in
// typographic quotes. Both spellings must lead to the same advice.
const std::string kFailed = "The R script of the module did not run properly, the following message was obtained.";
const std::string kFailedHu = "A modul R-szkriptje nem futott le normálisan, az alábbi hibaüzenetet kaptuk.";
const std::string kJmvMissing = "Error in library(jmv) : there is no package called 'jmv'";
const std::string kJmvMissingTypographic = "Error in library(jmv) : there is no package called \u2018jmv\u2019";

// R's logs of the SPSS import: of a file whose header gives 0 cases, where haven's error stops R and
// a clean-up of haven's fails at R's exit; and of R held to 1.4 GB of memory.
const Lines kZeroCasesLog{"> d <- haven::read_sav(\"zero.sav\", user_na = TRUE, n_max = 1000001)",
                          "Error: Failed to parse /data/zero.sav: File did not contain the expected number of rows.",
                          "Execution halted", "Error in x$unload() : bad binding access",
                          "Calls: <Anonymous> -> <Anonymous>"};
// An allocation failure that R spreads over two lines. The words about memory are only on the
// indented second line.
const Lines kCallocLog{"> tesmora_sav_data(\"/data/big.zsav\", \"spsssav.bin\", \"spsssav.txt\", \"dd.txt\", 1000000, 1000)",
                       "Error in writeBin(tesmora_spss_units(values[start:min(cases, start + piece -  : ",
                       "  'R_Calloc' could not allocate memory (65536 of 8 bytes)", "Calls: tesmora_sav_data -> writeBin",
                       "Execution halted"};

// The two advice lines expected after a missing package: the sentence naming the package, then the
// install.packages command for it.
Lines Advice(const std::string& name) {
    return {"To run QEV-R properly, install the R package called " + name + " with the following command in Rgui:",
            "install.packages(\"" + name + "\", dependencies = TRUE)"};
}
// The Hungarian sentence takes its article from the caller. The package check expects "a(z) ",
// while the error check expects "a " before "jmv" and "az " before "olsrr".
Lines AdviceHu(const std::string& article, const std::string& name) {
    return {"Ahhoz, hogy QEV-R normálisan fusson, installálni kell " + article + name +
                " nevű R-csomagot az alábbi paranccsal Rgui-ben: ",
            "install.packages(\"" + name + "\", dependencies = TRUE)"};
}
// Concatenates the line lists in the given order, so one case can put echoed lines before its own.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each case names its check, language, log lines, expected code and expected report lines. The
// codes differ by check: 2 for a missing package or lack of memory, 22 and 222 for the MASS errors
// with no report lines, and 1 and 3 from the error check. A report can be written even when the
// code is 0, as the "Error in library" case shows.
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
        // A recorded log of the SPSS import's R held to 1.4 GB: R names the memory on the line it
        // continues its error on.
        {"memory on the error's second line", CheckRoutMemory, true, kCallocLog, 2,
         {"", kFailed, "  'R_Calloc' could not allocate memory (65536 of 8 bytes)",
          "This means the data file is to big to the analysis specified."}},
        {"haven's words for it", CheckRoutMemory, true, {"Error: Failed to parse a.sav: Unable to allocate memory."}, 2,
         {"", kFailed, "Error: Failed to parse a.sav: Unable to allocate memory.",
          "This means the data file is to big to the analysis specified."}},
        {"R's exit noise is no lack of memory", CheckRoutMemory, true, kZeroCasesLog, 0, {}},
        // The words in the echoed script, in what it printed, in a warning and in a quoted name of an
        // error are no lack of memory.
        {"memory words in names", CheckRoutMemory, true,
         {"> source(\"/opt/Working memory allocation study/R/own.R\")", "> d <- read.delim(\"tmpdat.txt\",",
          "+   check.names = FALSE) # not enough memory?", "> names(d)", "[1] \"out of memory\" \"b\"",
          "Warning message:", "In f(\"/opt/Working memory allocation study\") : cannot allocate a device",
          "> g(d)", "Error in g(d) : object 'not enough memory' not found", "Execution halted"},
         0, {}},
        {"clean log, memory check", CheckRoutMemory, true, echoed, 0, {}},
        {"first output is an error", CheckRoutError, true, Join({echoed, {"Error in f(x) : boom", "> y"}}), 1,
         {"", kFailed, "Error in f(x) : boom"}},
        {"missing jmv in Hungarian", CheckRoutError, false, Join({echoed, {kJmvMissing}}), 2,
         Join({{"", kFailedHu, kJmvMissing}, AdviceHu("a ", "jmv")})},
        {"missing olsrr in Hungarian", CheckRoutError, false,
         Join({echoed, {"Error in library(olsrr) : there is no package called 'olsrr'"}}), 2,
         Join({{"", kFailedHu, "Error in library(olsrr) : there is no package called 'olsrr'"},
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
    // A fresh program per case keeps one case's report out of the next. An empty log list writes
    // no file at all, so "missing log" meets an absent file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RRunProgram p(c.english);
        const fs::path log = p.WorkFolder() / "test.r.Rout";
        // R writes its log in UTF-8 with LF line ends.
        std::string bytes;
        for (const std::string& line : c.log) bytes += line + "\n";
        if (!c.log.empty()) test::ProgramFixture::WriteFile(log, bytes);
        // Both results are compared: the check's return code and every line the check wrote to the
        // report.
        EXPECT_EQ(c.check(*p.f.program, log), c.code);
        EXPECT_EQ(p.Report(), c.written);
    }
}

// The examined line is the first line after the first run of "> " lines. If the log ends inside
// that run, it is the run's last line. A blank line there is itself the line examined. Without any
// "> " line, it is empty.
TEST(RLogChecks, ExaminedLineIsTheFirstAfterTheFirstEchoedBlock) {
    EXPECT_EQ(ExaminedLogLine({"banner", "> a", "> b", "out", "> c", "later"}), "out");
    EXPECT_EQ(ExaminedLogLine({"> a", "", "x"}), "");
    EXPECT_EQ(ExaminedLogLine({"banner", "> a", "> b"}), "> b");
    EXPECT_EQ(ExaminedLogLine({"banner", "no commands"}), "");
}

// R's error is the one that stopped the run: the last "Error" line after a command and before R
// halted, whatever the script printed or caught before it and whatever R's exit printed after it,
// with the indented line R continues a long message on.
TEST(RLogChecks, RsErrorIsTheOneThatStoppedTheRun) {
    // Each case's expected lines are the error that stopped R. Errors printed before the last
    // command are ignored, and so are errors before any command or the noise after "Execution
    // halted". The indented continuation line is kept.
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
        {"after a caught one", {"> try(log(\"a\"))", "Error in log(\"a\") : non-numeric argument", "> stop(\"late\")",
                                "Error: late", "Execution halted"}, {"Error: late"}},
        {"before R's exit fails", kZeroCasesLog,
         {"Error: Failed to parse /data/zero.sav: File did not contain the expected number of rows."}},
        {"before any command", {"Error banner", "> x <- 1", "1"}, {}},
        {"none", {"> x <- 1", "Warning message:", "In f() : careful"}, {}},
        {"no command at all", {"Error: nothing ran"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RErrorLines(c.log), c.error) << c.what;
    // RErrorText joins the error's lines. The continuation loses its two leading spaces, so the
    // first line's ": " meets "'R_Calloc'" directly. With no error it is empty.
    EXPECT_EQ(RErrorText(kCallocLog), "Error in writeBin(tesmora_spss_units(values[start:min(cases, start + piece -  : "
                                      "'R_Calloc' could not allocate memory (65536 of 8 bytes)");
    EXPECT_EQ(RErrorText({"> x <- 1"}), "");
}

// Every wording in which R's message catalogue, haven and C++ say that memory could not be had,
// within any call; other errors, R's exit noise among them, are not.
TEST(RLogChecks, EveryWordingOfROutOfMemoryIsKnown) {
    // Every wording here must count as lack of memory when no paths are given. Each one stands
    // alone in its line, with or without a call named before it.
    const std::vector<std::string> outOfMemory{
        "Error: cannot allocate vector of size 1.5 Gb",
        "Error in unclass(x) : cannot allocate vector of size 128.0 Mb",
        "Error: cannot allocate vector of size 512 Kb",
        "Error: cannot allocate vector of length 3000000000",
        "Error in f() : cannot allocate memory block of size 16.0 Gb",
        "Error in f() : cannot allocate memory block of size 2 Tb",
        "Error in writeBin(x, con) : 'R_Calloc' could not allocate memory (65536 of 8 bytes)",
        "Error in f() : \u2018R_Calloc\u2019 could not allocate memory (10 of 8 bytes)",
        "Error in f() : 'Calloc' could not allocate memory (18446744072325953536 of 4 bytes)",
        "Error in f() : 'R_Realloc' could not re-allocate memory (1000000 bytes)",
        "Error: vector memory exhausted (limit reached?)",
        "Error: cons memory exhausted (limit reached?)",
        "Error: memory exhausted (limit reached?)",
        "Error in readBin(con) : out of memory",
        "Error in f() : out of memory reading binary string",
        "Error in dev.off() : processing of the plot ran out of memory",
        "Error: internal out-of-memory condition",
        "Error in pipe(cmd) : Insufficient memory (rpipeOpen)",
        "Error in f() : memory allocation error",
        "Error in f() : memory allocation problem in dist()",
        "Error in besselI(x, 1e9) : bessel_i allocation error",
        "Error in file(path) : allocation of file connection failed",
        "Error in f() : allocation failed in R_tmpnam2",
        "Error in readLines(con) : cannot allocate buffer in readLines",
        "Error in read.dcf(file) : could not allocate memory for 'read.dcf'",
        "Error in f() : unable to allocate memory (in GEregister)",
        "Error in f() : failed to allocate rasters",
        "Error in f() : not enough memory to allocate device (in GEcreateDevDesc)",
        "Error in system(cmd) : cannot popen 'ls', probable reason 'Cannot allocate memory'",
        "Error: Failed to parse /data/big.sav: Unable to allocate memory.",
        "Error: std::bad_alloc",
    };
    for (const std::string& line : outOfMemory) EXPECT_TRUE(IsROutOfMemory(line, {})) << line;
    // These errors must not count. They include R's exit noise and an object whose name holds
    // "memory".
    const std::vector<std::string> other{
        "Error in x$unload() : bad binding access",
        "Error: Failed to parse /data/zero.sav: File did not contain the expected number of rows.",
        "Error in library(haven) : there is no package called 'haven'",
        "Error in f(x) : object 'memory' not found",
        "Error: C stack usage  7971092 is too close to the limit",
        "Error in solve.default(m) : system is computationally singular",
    };
    for (const std::string& line : other) EXPECT_FALSE(IsROutOfMemory(line, {})) << line;
}

// Only what R and the packages say tells that R ran out of memory, never a name: the same words
// in a path the program gave R, between quotes (a file, a variable, a package) or in the call an
// error names are no lack of memory, and R's words beside such names still are.
TEST(RLogChecks, OutOfMemoryIsToldByRsWordsNeverByAName) {
    // Three paths are passed, as the program would give them. Their words, quoted names and the
    // text of the call are not read as R's words. "Unable to allocate memory" after the study path
    // and words after a closed quote still count. A quote never closed does not hide what follows
    // it.
    const std::string study = "/data/Working memory allocation study";
    const std::vector<std::string> paths{"/opt/out of memory", study + "/zero.sav", study};
    struct Case {
        const char* what;
        std::string error;
        bool outOfMemory;
    };
    const std::vector<Case> cases{
        {"haven's cause after the file's path",
         "Error: Failed to parse " + study + "/zero.sav: File did not contain the expected number of rows.", false},
        {"haven's words for it after the file's path",
         "Error: Failed to parse " + study + "/zero.sav: Unable to allocate memory.", true},
        {"the program folder's path", "Error: cannot source /opt/out of memory/R/own.R: syntax error", false},
        {"a path between quotes", "Error in file(file, \"rt\") : cannot open file '/tmp/not enough memory.txt': No such "
                                  "file or directory", false},
        {"R's words after a path between quotes", "Error in readBin('/tmp/out of memory.bin') : cannot allocate vector "
                                                  "of size 2.0 Gb", true},
        {"a variable's name", "Error in eval(predvars, data, env) : object 'memory allocation' not found", false},
        {"a name between typographic quotes", "Error in get(x) : object \u2018insufficient memory\u2019 not found",
         false},
        {"a name between back quotes", "Error in `out of memory` * 2 : non-numeric argument to binary operator", false},
        {"a variable's name in the call", "Error in model.frame.default(formula = bad_alloc ~ x) : variable lengths "
                                          "differ (found for 'x')", false},
        {"a name with an apostrophe", "Error: object 'Bob's out of memory' not found", false},
        {"an apostrophe in R's words", "Error in f() : can't go on, out of memory", true},
        {"the system's words between quotes", "Error in system(cmd) : cannot popen 'ls', probable reason 'Cannot "
                                              "allocate memory'", true},
        {"a quote never closed", "Error in f() : out of memory reading 'x", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsROutOfMemory(c.error, paths), c.outOfMemory) << c.what;
}

// FileReadable returns 0 for any readable file, even an empty one, and nonzero for a missing file
// or a folder. FileContains matches case-sensitively and is false for a missing file.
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

// Worked marks in English and Hungarian: 0.2 gives ".", 0.5 gives "(H)", 1.0 gives "H", 1.5 gives
// "H++", and −2.5 gives "L++++". Negative values use L in English and A in Hungarian.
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
    // With the further arguments "." and true, the same 0.5 gives "H" rather than "(H)".
    EXPECT_EQ(ProfileMark(*f.program, 0.5, ".", true), "H");
}

}  // namespace
}  // namespace tesmora::rbridge
