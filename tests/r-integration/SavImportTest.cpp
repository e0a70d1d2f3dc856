// File > Open of SPSS system files through the installed R and haven.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "support/ProgramFixture.hpp"
#include "support/Pspp.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

namespace fs = std::filesystem;
using test::ProgramFixture;
using Cells = std::vector<std::string>;

const fs::path kFixtures = fs::path(TESMORA_FIXTURES) / "sav";

class SavImport : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", f.ProgDir() / "R", fs::copy_options::recursive);
        ASSERT_TRUE(f.Start());
        f.Frame().UiEnglish = true;
    }

    bool Open(const fs::path& file) {
        f.host.ClearMessages();
        const bool opened = tablewindows::OpenDataFile(*f.program, file);
        f.Data().MarkUnchanged();
        if (!opened) {
            for (const ui::RecordedMessage& message : f.host.Messages()) ADD_FAILURE() << message.Text;
        }
        return opened;
    }
    fs::path Fixture(const std::string& name, const std::string& as = "") {
        const fs::path copy = f.Path(as.empty() ? name : as);
        fs::copy_file(kFixtures / name, copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    // Writes a .sav file with R: the script's lines get the path as `path`.
    fs::path WriteSav(const std::string& name, const std::string& frame) {
        const fs::path file = f.Path(name);
        const fs::path script = f.Frame().RWorkFolder / "make.r";
        fs::create_directories(script.parent_path());
        EXPECT_TRUE(rbridge::WriteRFile(
            script, {"path <- " + rbridge::RString(file.string()).value(), "haven::write_sav(" + frame + ", path)"}));
        const rbridge::RRun run = rbridge::RunRScript(*f.program, {.Script = script});
        EXPECT_EQ(run.ExitStatus, 0) << ProgramFixture::ReadFile(run.Log);
        return file;
    }
    Cells Column(int col) {
        Cells cells;
        for (int row = 1; row < f.Main().dataGrid.RowCount(); ++row) cells.push_back(f.Main().dataGrid.Cell(col, row));
        return cells;
    }
    std::string Var(int col, int row) { return f.Main().variableGrid.Cell(col, row); }
    // R runs under a limit of its address space, so that a read of more than the table holds
    // fails at once instead of filling the machine's memory.
    void LimitRMemory(const std::string& kilobytes) {
        const fs::path wrapper = f.Path("bin/R");
        ProgramFixture::WriteFile(wrapper, "#!/bin/sh\nulimit -v " + kilobytes + "\nexec R \"$@\"\n");
        ::chmod(wrapper.c_str(), 0755);
        f.Frame().RProgPath = wrapper.string();
    }
    // A copy of the file whose header gives this case count.
    fs::path WithHeaderCases(const fs::path& file, std::int32_t cases, const std::string& name) {
        std::string bytes = ProgramFixture::ReadFile(file);
        std::memcpy(bytes.data() + 80, &cases, sizeof cases);
        ProgramFixture::WriteFile(f.Path(name), bytes);
        return f.Path(name);
    }
    fs::path Work(const std::string& name) { return f.Frame().RWorkFolder / name; }

    ProgramFixture f;
};

// The expected cells are those of
//   haven::read_sav("survey.sav", user_na = TRUE)
// (and of survey-zsav.sav, the same table compressed)
// with numbers printed by format(x, digits = 17) trimmed to their shortest exact form.
TEST_F(SavImport, AFileLoadsWithNamesLabelsValueLabelsAndMissingCodes) {
    struct Case {
        const char* file;
        char separator;
        Cells visited;
        std::string visitedType;
    };
    const std::vector<Case> cases{
        {"survey.sav", ',', {"2024-01-15", "2023-12-31", "", "2000-02-29", "1999-01-01"}, "string=10;"},
        // The same table compressed with zlib ("$FL3"), which haven reads as well.
        {"survey-zsav.sav", '.', {"2024-01-15", "2023-12-31", "", "2000-02-29", "1999-01-01"}, "string=10;"},
        // readstat writes the dates as SPSS seconds without their format:
        //   as.numeric(haven::read_sav("survey-readstat.sav")$visited)
        {"survey-readstat.sav", '.', {"13924656000", "13923360000", "", "13171161600", "13134528000"},
         "num=13134528000_13924656000;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        f.Frame().DecimalSep = c.separator;
        if (!Open(Fixture(c.file))) {
            ADD_FAILURE() << "expected Open(Fixture(c.file))";
            continue;
        }
        const std::string point(1, c.separator);
        EXPECT_EQ(f.Main().dataGrid.ColCount(), 9);
        EXPECT_EQ(Column(1), (Cells{"1", "2", "8", "9", "1"}));
        EXPECT_EQ(Var(1, 1), "sex");
        EXPECT_EQ(Var(2, 1), "Sex of the respondent");
        EXPECT_EQ(Var(4, 1), "1=Male;/2=Female;/");
        EXPECT_EQ(Var(5, 1), "codes");
        EXPECT_EQ(Var(6, 1), "8/9");
        EXPECT_EQ(Var(3, 2), "num=1" + point + "5_7;");
        EXPECT_EQ(Column(2), (Cells{"1" + point + "5", "7", "2", "3", "4"}));
        EXPECT_EQ(Column(3), (Cells{"0" + point + "30000000000000004", "1e-12", "-2" + point + "5",
                                    "0" + point + "3333333333333333", ""}));
        EXPECT_EQ(Var(6, 4), "90_99");
        EXPECT_EQ(Column(4), (Cells{"10", "95", "20", "30", "99"}));
        EXPECT_EQ(Var(3, 5), "string=12;");
        EXPECT_EQ(Column(6), c.visited);
        EXPECT_EQ(Var(3, 6), c.visitedType);
        EXPECT_EQ(Var(1, 7), "V1001***");
        EXPECT_EQ(Var(2, 7), "longname10***Quote ' double \" back \\");
        EXPECT_EQ(Var(4, 7), "1=It's;/2=say \"hi\" \\ ok, a,b;/");
        EXPECT_EQ(Column(8), (Cells{"a", "b", "a", "b", "a"}));
        EXPECT_TRUE(f.host.MessageShown(
            "WARNING! If a short variable name ends with ***, it indicates that the original SPSS name is longer "
            "than 8 characters. The SPSS name stands then in the beginning of the long variable name."));
        EXPECT_TRUE(f.host.MessageShown(
            "WARNING! For 1 variables at least one group label is longer than 12 characters: V1001*** (\"say \"hi\" \\ "
            "ok, a,b\").\nThe table keeps the labels whole; most report tables show only the first 10 or 15 "
            "characters of a group label."));
        EXPECT_TRUE(f.host.MessageShown("WARNING! The table holds these variables as text, without\n- their value "
                                        "labels: city"));
        EXPECT_TRUE(fs::exists(fs::path(f.Path(c.file)).replace_extension(".kvd")));

        // The scripts name the file only; the logs and the dimensions are deleted, the rest stays.
        for (const char* script : {"savin.r", "savin2.r"}) {
            const std::string text = ProgramFixture::ReadFile(Work(script));
            for (const char* word : {"sex", "Male", "longname10", "Quote", "city", "Alpha"}) {
                EXPECT_EQ(text.find(word), std::string::npos) << script << " holds " << word;
            }
        }
        for (const char* gone : {"savin.r.Rout", "savin2.r.Rout", "dd.txt", "spsssav.bin"}) EXPECT_FALSE(fs::exists(Work(gone))) << gone;
        for (const char* kept : {"spsssav.txt", "varfeatures.txt"}) EXPECT_TRUE(fs::exists(Work(kept))) << kept;
    }
}

// The doubles R holds reach the cells whole: each as the shortest text that reads back as the
// same double (the digits of format(x, digits = 17) trimmed to that form), -0 as 0, a missing
// value and a column of them empty; a text's TAB is a blank and its "," stays.
TEST_F(SavImport, NumbersComeAsRHoldsThemAndTextsBesideThem) {
    f.Frame().DecimalSep = ',';
    ASSERT_TRUE(Open(WriteSav("numbers.sav", "data.frame(x = c(-0, 1e308, 5e-324, 0.1 + 0.2, 123456789012345678, NA, "
                                             "-1/3), none = NA_real_, s = c('a\\tb', '1,5', '', ' x ', 'e', 'f', 'g'))")));
    EXPECT_EQ(Column(1), (Cells{"0", "1e+308", "5e-324", "0,30000000000000004", "123456789012345680", "",
                                "-0,3333333333333333"}));
    EXPECT_EQ(Column(2), (Cells(7, "")));
    EXPECT_EQ(Var(3, 2), "num=0_0;");
    EXPECT_EQ(Column(3), (Cells{"a b", "1,5", "", "x", "e", "f", "g"}));
}

TEST_F(SavImport, NamesAndLabelsOfTheFileNeverRunAsR) {
    // The word R's errors begin with, in the path that R's log echoes, is no error.
    fs::create_directories(f.Path("Error in"));
    const fs::path file = Fixture("hostile.sav", "Error in/x'); file.create('pwned'); ('.sav");
    ASSERT_TRUE(Open(file));
    EXPECT_EQ(Var(2, 1), "\"); file.create(\"pwned\"); (\"");
    EXPECT_EQ(Var(4, 1), "1='), file.create('pwned'), (';/");
    EXPECT_EQ(Column(2), (Cells{"tab here", "line break"}));
    for (const fs::path& folder : {f.Frame().RWorkFolder, f.Path(""), f.Path("Error in"), fs::current_path()}) {
        EXPECT_FALSE(fs::exists(folder / "pwned")) << folder;
    }
}

TEST_F(SavImport, TheTableTakesAtMostItsLimitsAndTellsWhatItLeftOut) {
    ASSERT_TRUE(Open(WriteSav("wide.sav", "as.data.frame(matrix(1:2400, 2, 1200))")));
    EXPECT_TRUE(f.host.MessageShown("Number of variables: 1200 > 1000. Only the first 1000 variables will be loaded."));
    EXPECT_EQ(f.Main().dataGrid.ColCount(), table::MaxVariables + 1);
    EXPECT_EQ(f.Main().dataGrid.Cell(1000, 2), "2000");

    ASSERT_TRUE(Open(WriteSav("long.sav", "data.frame(n = 1:150000)")));
    EXPECT_EQ(f.Main().dataGrid.RowCount(), 150001);
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 150000), "150000");
    EXPECT_FALSE(f.host.MessageShown("Number of cases: 150000 > 1000000. Only the first 1000000 cases will be loaded."));

    ASSERT_TRUE(Open(WriteSav("longest.sav", "data.frame(n = seq_len(1000001))")));
    EXPECT_TRUE(f.host.MessageShown("Number of cases: 1000001 > 1000000. Only the first 1000000 cases will be loaded."));
    EXPECT_EQ(f.Main().dataGrid.RowCount(), table::MaxCases + 1);
    EXPECT_EQ(f.Main().dataGrid.Cell(1, table::MaxCases), "1000000");
}

// R reads one case past the table's and no more, whatever the file holds, and the count told is
// the header's. PSPP writes 2,000,000 cases compressed (the code of a small whole number takes a
// byte, and zlib packs such bytes a thousandfold); a header that leaves the count open (-1) says
// "more than". A header that claims 2^31 - 1 cases of a file of two asks R for no more than the
// table's cases, and haven says what is wrong:
//   haven::read_sav("claims.sav", n_max = 1000001)
//   # Error: Failed to parse claims.sav: File did not contain the expected number of rows.
// R runs within 3 GB of address space: reading all the header claims would take 16 GB.
TEST_F(SavImport, RReadsNoMoreCasesThanTheTableHoldsAndTheHeaderGivesTheCount) {
    LimitRMemory("3000000");
    ProgramFixture::WriteFile(f.Path("many.sps"), "INPUT PROGRAM.\nLOOP #i = 1 TO 2000000.\nCOMPUTE n = MOD(#i, 100).\n"
                                                  "END CASE.\nEND LOOP.\nEND FILE.\nEND INPUT PROGRAM.\n"
                                                  "SAVE OUTFILE='many.zsav' /ZCOMPRESSED.\n");
    const test::PsppRun pspp = test::RunPspp(f.Path("many.sps"));
    ASSERT_TRUE(pspp.Clean()) << pspp.Output;
    const struct {
        fs::path File;
        std::string Told;
    } cases[] = {
        {f.Path("many.zsav"), "Number of cases: 2000000 > 1000000. Only the first 1000000 cases will be loaded."},
        {WithHeaderCases(f.Path("many.zsav"), -1, "open-count.zsav"),
         "Number of cases: more than 1000000. Only the first 1000000 cases will be loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        if (!Open(c.File)) {
            ADD_FAILURE() << "expected Open(c.File)";
            continue;
        }
        EXPECT_TRUE(f.host.MessageShown(c.Told));
        if (f.Main().dataGrid.RowCount() != table::MaxCases + 1) {
            ADD_FAILURE() << "expected f.Main().dataGrid.RowCount() == table::MaxCases + 1, got "
                          << ::testing::PrintToString(f.Main().dataGrid.RowCount());
            continue;
        }
        EXPECT_EQ(f.Main().dataGrid.Cell(1, table::MaxCases - 1), "99");
        EXPECT_EQ(f.Main().dataGrid.Cell(1, table::MaxCases), "0");
    }
    f.Frame().UiEnglish = false;
    ASSERT_TRUE(Open(WithHeaderCases(f.Path("many.zsav"), -1, "open-count-hu.zsav")));
    EXPECT_TRUE(
        f.host.MessageShown("Az esetek száma: több mint 1000000. Csak az első 1000000 esetet (adatsort) olvassuk be."));
    f.Frame().UiEnglish = true;

    const fs::path claims = WithHeaderCases(WriteSav("two.sav", "data.frame(x = 1:2)"), 2147483647, "claims.sav");
    f.host.ClearMessages();
    EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, claims));
    EXPECT_TRUE(f.host.MessageShown("The SPSS file cannot be opened: " + claims.string() +
                                    "\nReading the SPSS sav file the following message was obtained: Error: Failed to "
                                    "parse " + fs::canonical(claims).string() +
                                    ": File did not contain the expected number of rows."));
    EXPECT_EQ(f.Main().dataGrid.RowCount(), table::MaxCases + 1) << "the open table stays";
}

// A compressed file whose header gives 0 cases (tests/fixtures/sav/make_zero_cases.py) is refused
// with its name and the cause the program finds in it, then R's words, whatever words of memory
// its folder's name holds. Of three cases R gives haven's words, which name the file and the cause,
// not those it prints at its exit:
//   haven::read_sav("zero-cases.zsav", user_na = TRUE, n_max = 1000001)
//   # Error: Failed to parse zero-cases.zsav: File did not contain the expected number of rows.
//   # Execution halted
//   # Error in x$unload() : bad binding access
// of twelve, read after library(haven) as the import reads it, words that name no cause:
//   # Error in df_parse_sav_file(spec, encoding, user_na, cols_skip, n_max,  :
//   #   bad binding access
// R's logs of the failed import are removed.
TEST_F(SavImport, ACompressedFileWhoseHeaderGivesNoCasesIsRefusedWithItsNameAndTheCause) {
    const std::string folder = "Working memory allocation study/";
    fs::create_directories(f.Path(folder));
    for (const bool english : {true, false}) {
        f.Frame().UiEnglish = english;
        const std::string told =
            english ? "The file's header gives 0 cases, but data follow the variables' definitions: the header's case "
                      "count and the data disagree.\nReading the SPSS sav file the following message was obtained: "
                    : "A fájl fejléce szerint 0 esete van, de a változók leírása után adatok következnek: a fejlécben "
                      "megadott esetszám és az adatok ellentmondanak egymásnak.\nAz SPSS sav fájl beolvasásakor ezt a "
                      "hibaüzenetet kaptuk: ";
        for (const char* name : {"zero-cases.sav", "zero-cases.zsav", "zero-cases-12.sav", "zero-cases-12.zsav"}) {
            SCOPED_TRACE(std::string(name) + (english ? " English" : " Hungarian"));
            const fs::path file = Fixture(name, folder + name);
            const std::string start = (english ? "The SPSS file cannot be opened: " : "Az SPSS-fájl nem nyitható meg: ") +
                                      file.string() + "\n" + told;
            f.host.ClearMessages();
            EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, file));
            if (std::string(name).starts_with("zero-cases-12")) {
                const auto refusal = [&](const ui::RecordedMessage& message) { return message.Text.starts_with(start); };
                EXPECT_TRUE(std::any_of(f.host.Messages().begin(), f.host.Messages().end(), refusal));
            } else {
                EXPECT_TRUE(f.host.MessageShown(start + "Error: Failed to parse " + fs::canonical(file).string() +
                                                ": File did not contain the expected number of rows."));
            }
            for (const char* gone : {"savin.r.Rout", "savin2.r.Rout"}) EXPECT_FALSE(fs::exists(Work(gone))) << gone;
        }
    }
}

// PSPP wrote eleven variables with group labels longer than 12 characters
// (tests/fixtures/pspp/write_import_fixtures.sps): the warning names the first ten, each with its
// first such label, and their count, and says what becomes of the labels; exact's label of 12
// characters is not named. The table keeps them whole:
//   attr(haven::read_sav("group-labels.sav")$region, "labels")
//   # North = 1, "Észak-Alföld régió" = 2, "Central Transdanubia" = 3
TEST_F(SavImport, TheGroupLabelsLongerThanTwelveCharactersAreNamed) {
    std::string named = "region (\"Észak-Alföld régió\")";
    for (int q = 1; q <= 9; ++q) named += ", q0" + std::to_string(q) + " (\"Strongly disagree\")";
    ASSERT_TRUE(Open(Fixture("group-labels.sav")));
    EXPECT_EQ(Var(4, 2), "1=Twelve chars;/");
    EXPECT_EQ(Var(4, 3), "1=North;/2=Észak-Alföld régió;/3=Central Transdanubia;/");
    EXPECT_EQ(Var(4, 13), "1=Strongly disagree;/5=Strongly agree;/");
    EXPECT_TRUE(f.host.MessageShown("WARNING! For 11 variables at least one group label is longer than 12 characters: " +
                                    named + ", ... (11 in all).\nThe table keeps the labels whole; most report tables "
                                    "show only the first 10 or 15 characters of a group label."));
    f.Frame().UiEnglish = false;
    ASSERT_TRUE(Open(Fixture("group-labels.sav", "hungarian.sav")));
    EXPECT_TRUE(f.host.MessageShown("FIGYELEM! 11 változó esetén van olyan csoportcímke, amely 12-nél több karakterből "
                                    "áll: " + named + ", ... (összesen 11).\nA táblázat a címkéket teljes egészükben "
                                    "megőrzi; a legtöbb eredménytáblázat egy csoportcímkének csak az első 10 vagy 15 "
                                    "karakterét mutatja."));
}

// hostile-dictionary.sav (tests/fixtures/sav/make_hostile_dictionary.py): its file label holds a
// line feed and a line separator, a set's name a carriage return, and its weight index names the
// text variable city, by which SPSS weights no case. Each text stays on its own line, and the
// twelve sets are named by the first ten and their count. R reads the label as the file has it:
//   attr(haven::read_sav("hostile-dictionary.sav"), "label")
//   # "Spring survey\nWARNING! A forged line\u2028and another"
TEST_F(SavImport, TheWarningKeepsTheFilesTextsOnTheirLinesAndBoundsItsLists) {
    ASSERT_TRUE(Open(Fixture("hostile-dictionary.sav")));
    EXPECT_EQ(Column(1), (Cells{"Szeged", "Pecs"}));
    EXPECT_EQ(Column(4), (Cells{"1.5", "2"}));
    const std::string sets = "$s01, $s02, $s03, $s04, $s 5, $s06, $s07, $s08, $s09, $s10, ... ";
    EXPECT_TRUE(f.host.MessageShown(
        "WARNING! The table does not keep these parts of the SPSS file:\n"
        "- the case weights: the file names the text variable city as its weight variable, but SPSS never weights "
        "by a text variable; the weight is ignored, and city is kept as a variable\n"
        "- the file label: Spring survey WARNING! A forged line and another\n"
        "- the multiple-response sets: " + sets + "(12 in all)"));
    f.Frame().UiEnglish = false;
    ASSERT_TRUE(Open(Fixture("hostile-dictionary.sav", "hungarian.sav")));
    EXPECT_TRUE(f.host.MessageShown(
        "FIGYELEM! A táblázat nem őrzi meg az SPSS-fájl alábbi részeit:\n"
        "- az esetek súlyozását: a fájl a(z) city szöveges változót adja meg súlyváltozóként, de az SPSS szöveges "
        "változóval sosem súlyoz; a súlyozást figyelmen kívül hagyjuk, a(z) city változóként megmarad\n"
        "- a fájl címkéjét: Spring survey WARNING! A forged line and another\n"
        "- a többszörös válaszú halmazokat: " + sets + "(összesen 12)"));
}

// Files PSPP wrote for the import's repairs (tests/fixtures/pspp/write_import_fixtures.sps). A time
// below zero keeps its sign before its hours, as R prints it:
//   d <- haven::read_sav("negative-times.sav"); format(d$clock); format(d$span)
TEST_F(SavImport, NegativeTimesShowTheirSignBeforeTheirHours) {
    ASSERT_TRUE(Open(Fixture("negative-times.sav")));
    EXPECT_EQ(Column(2), (Cells{"-01:30:00", "00:00:30", "25:01:01"}));
    EXPECT_EQ(Column(3), (Cells{"-25:01:01", "00:00:01", "-00:00:01"}));
}

// PSPP wrote one table as a system file and as a portable file
// (tests/fixtures/pspp/write_import_fixtures.sps); both open with the cells PSPP lists of them,
//   GET FILE='dates.sav'. LIST.  IMPORT FILE='dates.por'. LIST.
// as ISO dates: a variable with a missing code as one without, a time and a date-time with the
// hundredths their formats show (PSPP's column of 11 characters has no room for the 0 of
// -00:00:00.50). The table holds dates and times as text, so their missing codes are left out and
// the variables named.
TEST_F(SavImport, DatesAndTimesReadAsFromThePortableFileOfTheSameTable) {
    fs::copy_file(fs::path(TESMORA_FIXTURES) / "por/dates.por", f.Path("dates-portable.por"));
    const struct {
        fs::path File;
        std::string Named;
    } files[] = {{Fixture("dates.sav"), "day, clock, stamp"}, {f.Path("dates-portable.por"), "DAY, CLOCK, STAMP"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.File.filename());
        if (!Open(file.File)) {
            ADD_FAILURE() << "expected Open(file.File)";
            continue;
        }
        EXPECT_EQ(Column(2), (Cells{"2020-01-31", "2021-03-15"}));
        EXPECT_EQ(Column(3), (Cells{"01:30:00", "02:00:00"}));
        EXPECT_EQ(Column(4), (Cells{"2020-01-31 10:20:30", "2021-03-15 00:00:00"}));
        EXPECT_EQ(Column(5), (Cells{"12:34:56.78", "-00:00:00.50"}));
        EXPECT_EQ(Column(6), (Cells{"2020-01-31 10:20:30.25", "1583-01-01 23:59:59.99"}));
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(Var(6, row), "") << row;
        EXPECT_TRUE(f.host.MessageShown("WARNING! The table holds these variables as text, without\n- their "
                                        "missing-value codes: " + file.Named));
    }
}

// Missing codes beyond the room of four decimals stay the variables' missing values:
//   d <- haven::read_sav("missing-1e20.sav", user_na = TRUE)
//   attr(d$big, "na_values")  # 1e+20;  attr(d$low, "na_values")  # -1e+20 2
TEST_F(SavImport, MissingCodesOfEveryMagnitudeStayMissingValues) {
    ASSERT_TRUE(Open(Fixture("missing-1e20.sav")));
    table::LoadMissingSpecs(*f.program);
    EXPECT_EQ(Var(6, 2), "100000000000000000000");
    EXPECT_EQ(Var(6, 3), "-100000000000000000000/2");
    EXPECT_EQ(table::GetCaseValue(*f.program, 2, 2).Missing, 1) << "1e20 is missing";
    EXPECT_EQ(table::GetCaseValue(*f.program, 2, 3).Missing, 1) << "-1e20 is missing";
    EXPECT_EQ(table::GetCaseValue(*f.program, 1, 3).Missing, 1) << "2 is missing";
    EXPECT_EQ(table::GetCaseValue(*f.program, 3, 3).Missing, 0);
}

// A weighted file with a file label, documents and a multiple-response set opens with them named;
// its compressed copy opens by its signature, whatever its name. R reads both the same:
//   all.equal(haven::read_sav("weighted.sav"), haven::read_sav("weighted.zsav"))  # TRUE
//   attr(d, "label")  # "Survey of 2024";  attr(d, "notes")  # 2 lines
// and PSPP names what haven does not read: SHOW WEIGHT (w) and MRSETS /DISPLAY ($likes).
TEST_F(SavImport, WhatTheTableDoesNotKeepIsNamedAndACompressedFileOpens) {
    for (const char* file : {"weighted.sav", "weighted.zsav"}) {
        SCOPED_TRACE(file);
        // Each under a name of its own, as each saves its table beside it.
        ASSERT_TRUE(Open(Fixture(file, std::string(file) == "weighted.sav" ? "" : "compressed.zsav")));
        EXPECT_EQ(Column(3), (Cells{"1.5", "2", "1"}));
        EXPECT_TRUE(f.host.MessageShown(
            "WARNING! The table does not keep these parts of the SPSS file:\n"
            "- the case weights: the weight variable w is kept as a variable, and the cases are not weighted (the "
            "program has no case weights)\n"
            "- the file label: Survey of 2024\n"
            "- the documents (2 lines)\n"
            "- the multiple-response sets: $likes"));
    }
    ASSERT_TRUE(Open(Fixture("survey.sav")));
    for (const ui::RecordedMessage& message : f.host.Messages()) {
        EXPECT_EQ(message.Text.find("does not keep"), std::string::npos) << message.Text;
    }
}

// PSPP writes a portable and a system file of one table (tests/fixtures/pspp/write_peer_files.sps);
// both open whole, and the open missing ranges stay open through the native file. The portable
// format keeps about 15 digits, the system file every bit.
TEST_F(SavImport, FilesPsppWroteOpenWholeAndKeepTheirOpenRangesInTheNativeFile) {
    fs::copy_file(fs::path(TESMORA_FIXTURES) / "pspp/write_peer_files.sps", f.Path("write.sps"));
    const test::PsppRun run = test::RunPspp(f.Path("write.sps"));
    ASSERT_TRUE(run.Clean()) << run.Output;
    f.Frame().DecimalSep = '.';
    const std::vector<std::vector<double>> numbers{
        {1e308, -1.5e300, NAN},
        {2.2250738585072014e-308, 1e-300, 5},
        {-50, 0, 0.5},
        {7, 5, 1e300},
        {0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2},
    };
    const int numberColumns[] = {1, 2, 3, 4, 6};
    const struct {
        const char* File;
        double Tolerance;
        Cells Names;
        const char* BonusMissing;
    } cases[] = {
        {"peer.por", 1e-14, {"BIG", "SMALL", "DEBT", "BONUS", "CITY", "SUM"},
         // PSPP writes 5 THRU HI into a portable file as HIGHEST THRU HI.
         "HI_HI"},
        {"peer.sav", 0, {"big", "small", "debt", "bonus", "city", "sum"}, "5_HI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        if (!Open(f.Path(c.File))) {
            ADD_FAILURE() << "expected Open(f.Path(c.File))";
            continue;
        }
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(f.Main().dataGrid.ColCount(), 7);
            for (int col = 1; col <= 6; ++col) EXPECT_EQ(Var(1, col), c.Names[static_cast<std::size_t>(col - 1)]);
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                const Cells cells = Column(numberColumns[k]);
                ASSERT_EQ(cells.size(), 3u);
                for (std::size_t row = 0; row < 3; ++row) {
                    const double expected = numbers[k][row];
                    if (std::isnan(expected)) {
                        EXPECT_EQ(cells[row], "");
                        continue;
                    }
                    const double read = std::strtod(cells[row].c_str(), nullptr);
                    EXPECT_LE(std::fabs(read - expected), c.Tolerance * std::fabs(expected)) << cells[row];
                }
            }
            EXPECT_EQ(Column(5), (Cells{"Szőlős 'kert'", "Győr", ""}));
            EXPECT_EQ(Var(2, 3), "Tartozás: árvíztűrő tükörfúrógép, ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP; a label long enough to need "
                                 "two lines of a portable file, and then some more words up to about two hundred bytes");
            EXPECT_EQ(Var(2, 5), "Város ő ű");
            EXPECT_EQ(Var(4, 4), "1=egy ő;/7=hét: a value label of some sixty characters, accents áéíóöőúüű;/");
            EXPECT_EQ(Var(6, 3), "LO_0");
            EXPECT_EQ(Var(6, 4), c.BonusMissing);
            // A value entered later beyond the open end is missing too.
            table::LoadMissingSpecs(*f.program);
            EXPECT_TRUE(table::IsUserMissing(f.program->Table, 3, -1e301));
            EXPECT_EQ(table::IsUserMissing(f.program->Table, 4, 1e301), c.BonusMissing == std::string("5_HI"));
            // The imported table was saved as a native file; the second pass reads that.
            if (pass == 0) {
                ASSERT_TRUE(Open(f.Path("peer.kvd")));
            }
        }
        fs::remove(f.Path("peer.kvd"));
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
