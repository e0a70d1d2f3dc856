#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/tablewindows/RecentFiles.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "rbridge/RRunWindow.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using ui::QuestionKind;

std::vector<std::string> RPathCfg(ProgramFixture& f) { return io::ReadTextFile(f.ProgDir() / "r_path.cfg").value(); }

// The bytes this process has read so far, as the system counts them.
long long BytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long long value = 0;
        io >> value;
        if (key == "rchar:") return value;
    }
    return -1;
}

// A start reads a settings file's first lines only, so that a huge file costs it nothing: what they
// hold counts, a line far beyond them does not.
TEST(Settings, AStartReadsOnlyTheBeginningOfAHugeSettingsFile) {
    struct Case {
        const char* file;
        std::function<std::string(ProgramFixture&)> beginning;
        std::function<std::string(ProgramFixture&)> farLine;
        std::function<void(ProgramFixture&)> check;
    };
    const auto existingFile = [](ProgramFixture& f, const std::string& name) {
        ProgramFixture::WriteFile(f.Path(name), "");
        return f.Path(name).string();
    };
    const Case cases[] = {
        {"r_path.cfg", [](ProgramFixture&) { return "font_size=17;\r\nR_prog_path=;\r\n"; },
         [](ProgramFixture&) { return "font_size=30;\r\n"; },
         [](ProgramFixture& f) { EXPECT_EQ(f.Frame().FontSize, 17); }},
        {"last.mod", [&](ProgramFixture& f) { return existingFile(f, "first.kvd") + "\r\n"; },
         [&](ProgramFixture& f) { return existingFile(f, "far.kvd") + "\r\n"; },
         [](ProgramFixture& f) {
             EXPECT_EQ(f.program->Window<tablewindows::RecentFilesWindow>().recentFiles.Items,
                       std::vector<std::string>{f.Path("first.kvd").string()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramFixture f;
        const std::filesystem::path file = f.ProgDir() / c.file;
        ProgramFixture::WriteFile(file, c.beginning(f));
        const std::string farLine = "\r\n" + c.farLine(f);
        constexpr std::uintmax_t kHuge = std::uintmax_t{256} << 20;
        std::filesystem::resize_file(file, kHuge - farLine.size());  // a hole, which takes no room on the disk
        std::ofstream(file, std::ios::binary | std::ios::app) << farLine;
        const long long before = BytesReadByThisProcess();
        EXPECT_GE(before, 0);
        if (!f.Start()) {
            ADD_FAILURE() << "expected f.Start()";
            continue;
        }
        EXPECT_LT(BytesReadByThisProcess() - before, static_cast<long long>(kHuge / 4));
        c.check(f);
    }
}

// A start rewrites both settings files. Where r_path.cfg leads to no regular file (a link to a
// FIFO, a loop of links, a chain of more links than the system follows), what stands there stays
// and the user is told which file was not saved and why, wholly in the user's language but for
// the system's own words.
TEST(Settings, ASettingsFileThatLeadsToNoRegularFileIsNotReplaced) {
    struct Case {
        const char* What;
        std::function<std::filesystem::path(ProgramFixture&)> Make;  // the file the message names
        const char* English;
        const char* Hungarian;
    };
    const std::string cfg = "r_path.cfg";
    const std::vector<Case> cases{
        {"a link to a FIFO",
         [&](ProgramFixture& f) {
             const std::filesystem::path fifo = f.Path("settings-fifo");
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             std::filesystem::create_symlink(fifo, f.ProgDir() / cfg);
             return fifo;
         },
         ": it is not a regular file (it is a device, a FIFO, a socket or a folder), so it is not replaced.",
         ": nem közönséges fájl (hanem eszköz, FIFO, socket vagy mappa), ezért nem cserélhető le."},
        {"a loop of links",
         [&](ProgramFixture& f) {
             std::filesystem::create_symlink("other.cfg", f.ProgDir() / cfg);
             std::filesystem::create_symlink(cfg, f.ProgDir() / "other.cfg");
             return f.ProgDir() / cfg;
         },
         ": it is a symbolic link in a loop of links, which leads to no file, so it is not replaced. System message: "
         "Too many levels of symbolic links",
         ": linkek körébe tartozó szimbolikus link, amely nem vezet fájlhoz, ezért nem cserélhető le. A rendszer "
         "üzenete: Too many levels of symbolic links"},
        {"a chain of 41 links",
         [&](ProgramFixture& f) {
             ProgramFixture::WriteFile(f.Path("kept.cfg"), "font_size=17;\r\n");
             std::filesystem::path next = f.Path("kept.cfg");
             for (int i = 40; i >= 1; --i) {
                 const std::filesystem::path link = f.Path("link" + std::to_string(i));
                 std::filesystem::create_symlink(next, link);
                 next = link;
             }
             std::filesystem::create_symlink(next, f.ProgDir() / cfg);
             return f.ProgDir() / cfg;
         },
         ": it is the first of a chain of more symbolic links than the system follows (40), so it is not replaced. "
         "System message: Too many levels of symbolic links",
         ": szimbolikus linkekből álló lánc első tagja, és a lánc hosszabb annál, amennyit a rendszer követ (40 link), "
         "ezért nem cserélhető le. A rendszer üzenete: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.What) + (english ? ", English" : ", Hungarian"));
            ProgramFixture f;
            if (english) ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg", "nyelv=angol;\r\n");
            const std::filesystem::path named = c.Make(f);
            if (!f.Start()) {
                ADD_FAILURE() << "expected f.Start()";
                continue;
            }
            EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(f.ProgDir() / cfg)));
            EXPECT_TRUE(
                f.host.MessageShown(english ? "The settings could not be saved:\n" + named.string() + c.English
                                            : "A beállítások mentése nem sikerült:\n" + named.string() + c.Hungarian));
            if (std::filesystem::exists(f.Path("kept.cfg"))) {
                EXPECT_EQ(io::ReadFileBytes(f.Path("kept.cfg")), "font_size=17;\r\n") << "the file at the chain's end";
            }
        }
    }
}

TEST(Settings, TheFontCommandTakesOnlyAPositiveInteger) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.host.ExpectQuestion(QuestionKind::Input, "Adja meg az új betűméretet", "14");
    f.Main().fontSizeItem.Click();
    EXPECT_EQ(f.Frame().FontSize, 14);
    EXPECT_EQ(RPathCfg(f), (std::vector<std::string>{"font_size=14;", "R_prog_path=;"}));

    for (const char* typed : {"abc", "0", "-3", "12.5"}) {
        f.host.ClearMessages();
        f.host.ExpectQuestion(QuestionKind::Input, "Betűméret módosítása", typed);
        f.Main().fontSizeItem.Click();
        EXPECT_TRUE(f.host.MessageShown("Csak pozitív egész számot írhat be.")) << typed;
        EXPECT_EQ(f.Frame().FontSize, 14);
    }

    std::filesystem::remove(f.ProgDir() / "r_path.cfg");
    f.host.ExpectQuestion(QuestionKind::Input, "", ui::kCancelled);
    f.Main().fontSizeItem.Click();
    EXPECT_EQ(RPathCfg(f), (std::vector<std::string>{"font_size=14;", "R_prog_path=;"})) << "cancel applies the old size again";

    f.Recreate();
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Frame().FontSize, 14);
}

// Beyond the largest size the windows would not fit the screen: the Font command refuses such a size
// and says why and what stays, and a larger size found in r_path.cfg (an earlier version's, or typed
// there by hand) starts the program at the largest.
TEST(Settings, TheFontSizeIsAtMostTheLargestTheWindowsFit) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    const struct {
        bool English;
        const char* Typed;
        const char* Message;
    } refused[] = {
        {false, "21",
         "A betűméret legfeljebb 20 lehet: nagyobb betűkkel az ablakok nem férnek el a képernyőn. A "
         "betűméret 10 marad."},
        {true, "200",
         "The font size can be at most 20: with larger letters the windows do not fit the screen. The "
         "font size stays 10."},
    };
    for (const auto& typed : refused) {
        (typed.English ? f.Main().englishButton : f.Main().hungarianButton).Click();
        f.host.ClearMessages();
        f.host.ExpectQuestion(QuestionKind::Input, "", typed.Typed);
        f.Main().fontSizeItem.Click();
        EXPECT_TRUE(f.host.MessageShown(typed.Message)) << typed.Typed;
        EXPECT_EQ(f.Frame().FontSize, DesignedFontSize);
        EXPECT_EQ(f.Main().FontSize, DesignedFontSize);
        EXPECT_EQ(RPathCfg(f), (std::vector<std::string>{"font_size=10;", "R_prog_path=;"}));
    }

    f.host.ExpectQuestion(QuestionKind::Input, "Enter a new font size", std::to_string(LargestFontSize));
    f.Main().fontSizeItem.Click();
    EXPECT_EQ(f.Frame().FontSize, LargestFontSize);

    for (const char* written : {"21", "1000"}) {
        ProgramFixture::WriteFile(f.ProgDir() / "r_path.cfg",
                                  std::string("font_size=") + written + ";\r\nR_prog_path=;\r\n");
        f.Recreate();
        ASSERT_TRUE(f.Start());
        EXPECT_EQ(f.Frame().FontSize, LargestFontSize) << written;
        EXPECT_EQ(f.Main().FontSize, LargestFontSize) << written;
    }
}

TEST(Settings, ANewFontSizeIsAppliedAtOnceAndTheColumnsFitTheirTexts) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    EXPECT_EQ(main.FontSize, DesignedFontSize);
    main.dataGrid.SetCell(1, 1, "a longer text");
    f.host.ExpectQuestion(QuestionKind::Input, "Adja meg az új betűméretet", "20");
    main.fontSizeItem.Click();
    EXPECT_EQ(main.FontSize, 20);
    EXPECT_EQ(main.dataGrid.ColWidth(1), f.host.TextWidth("a longer text", 20) + 4);

    f.Recreate();
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Main().FontSize, 20) << "the size read at start-up is applied too";
    EXPECT_EQ(f.Main().dataGrid.ColWidth(1), f.host.TextWidth("var_1", 20) + 4) << "the new table's column fits it";
    EXPECT_EQ(f.Main().variableGrid.ColWidth(table::VarShortName), f.host.TextWidth("Rövid név", 20) + 4);
}

// A program in the test's folder that answers the version check as R does, or as `body` says.
std::string WriteTestR(const std::filesystem::path& path,
                       const std::string& body = "echo 'R version 4.9.9 (test)' > rversion.txt\n") {
    ProgramFixture::WriteFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

// The PATH of the test's program for the time of the test.
class SearchPath {
public:
    explicit SearchPath(const std::string& path) : saved_(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~SearchPath() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST(Settings, TheRPathCommandKeepsTheChosenProgram) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    const std::string r = WriteTestR(f.Path("R 4.2") / "bin" / "R");
    f.host.ExpectQuestion(QuestionKind::OpenFile, "", ui::kCancelled);
    f.Main().rPathItem.Click();
    EXPECT_EQ(f.Frame().RProgPath, "");

    f.host.ExpectQuestion(QuestionKind::OpenFile, "\"R\"", r);
    f.Main().rPathItem.Click();
    EXPECT_EQ(f.Frame().RProgPath, r);
    EXPECT_EQ(f.program->Window<rbridge::RRunWindow>().rProgramPath.Text, r);
    EXPECT_EQ(RPathCfg(f), (std::vector<std::string>{"font_size=10;", "R_prog_path=" + r + ";"}));
}

// Only an executable file that r_path.cfg can hold becomes the R program; anything else is
// refused in both languages and changes nothing.
TEST(Settings, TheRPathCommandRefusesWhatCannotBeTheRProgram) {
    struct Case {
        std::string file;
        bool executable;
        std::string english;
        std::string hungarian;
    };
    const std::vector<Case> cases{
        {"R;x", true, "The path of the R program cannot hold \";\" or a line break:",
         "Az R program elérési útvonalában nem lehet \";\" vagy sortörés:"},
        {"R\nR_prog_path=x", true, "The path of the R program cannot hold \";\" or a line break:",
         "Az R program elérési útvonalában nem lehet \";\" vagy sortörés:"},
        {"notes.txt", false, "This is not a program that can be run:", "Ez nem futtatható program:"},
        {"", false, "This is not a program that can be run:", "Ez nem futtatható program:"},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.file);
            ProgramFixture f;
            if (!f.Start()) {
                ADD_FAILURE() << "expected f.Start()";
                continue;
            }
            f.Frame().UiEnglish = english;
            const std::filesystem::path chosen = f.Path("chosen") / c.file;
            std::filesystem::create_directories(f.Path("chosen"));
            if (!c.file.empty()) ProgramFixture::WriteFile(chosen, "#!/bin/sh\n");
            if (c.executable) std::filesystem::permissions(chosen, std::filesystem::perms::owner_all);
            const std::filesystem::path cfg = f.ProgDir() / "r_path.cfg";
            const std::optional<std::string> cfgBefore = io::ReadFileBytes(cfg);
            f.host.ExpectQuestion(QuestionKind::OpenFile, "", chosen.string());

            f.Main().rPathItem.Click();

            if (f.host.Messages().empty()) {
                ADD_FAILURE() << "expected !f.host.Messages().empty()";
                continue;
            }
            EXPECT_EQ(f.host.Messages().back().Text, (english ? c.english : c.hungarian) + "\n" + chosen.string());
            EXPECT_EQ(f.Frame().RProgPath, "");
            EXPECT_EQ(io::ReadFileBytes(cfg), cfgBefore);
        }
    }
}

// Without R every R analysis of the menu says that R is missing and shows how to set R up; a
// program chosen as R runs once for its version, which is told, and the items start their
// analyses at once. A program that does not answer as R is refused and changes nothing.
TEST(Settings, WithoutRTheMenuSaysSoAndTheChosenRWorksAtOnce) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        ProgramFixture f;
        const SearchPath noR(f.Path("no-R-here").string());
        ASSERT_TRUE(f.Start());
        app::MainWindow& main = f.Main();
        if (english) main.switchLanguageKey.Click();
        ASSERT_EQ(f.Frame().UiEnglish, english);
        const std::string missing = english ? " \u2013 R not found" : " \u2013 az R nem található";
        EXPECT_TRUE(main.rAnalysesMenu.Visible);
        const std::vector<ui::MenuItem*> items{&main.hierarchicalRegressionItem, &main.principalComponentsItem,
                                               &main.modelClusteringItem, &main.statisticsKCentresClusteringItem};
        std::vector<std::string> plainCaptions;
        for (ui::MenuItem* item : items) {
            ASSERT_TRUE(item->Caption.ends_with(missing)) << item->Caption;
            plainCaptions.push_back(item->Caption.substr(0, item->Caption.size() - missing.size()));
        }
        f.host.ClearMessages();
        main.principalComponentsItem.Click();
        EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"TRtelepForm"});
        EXPECT_TRUE(f.host.Messages().empty());
        EXPECT_TRUE(f.program->Window<rbridge::RInstallWindow>().instructions.Caption.starts_with(
            english ? "R was not found on this computer." : "Az R program nem található ezen a gépen."));

        const std::string notR = WriteTestR(f.Path("other") / "R", "exit 0\n");
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", notR);
        main.rPathItem.Click();
        ASSERT_FALSE(f.host.Messages().empty());
        EXPECT_EQ(f.host.Messages().back().Text,
                  (english ? "This program did not run as R does (it gave no R version):\n"
                           : "Ez a program nem úgy futott, ahogy az R (nem adta meg az R verzióját):\n") +
                      notR);
        EXPECT_EQ(f.Frame().RProgPath, "");
        EXPECT_TRUE(main.principalComponentsItem.Caption.ends_with(missing));

        const std::string r = WriteTestR(f.Path("R") / "bin" / "R");
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", r);
        main.rPathItem.Click();
        EXPECT_EQ(f.Frame().RProgPath, r);
        ASSERT_FALSE(f.host.Messages().empty());
        EXPECT_EQ(f.host.Messages().back().Text,
                  english ? "R was found: R version 4.9.9 (test)\n" + r + "\nThe R analyses can be run."
                          : "Az R program megvan: R version 4.9.9 (test)\n" + r + "\nAz R-elemzések futtathatók.");
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->Caption, plainCaptions[i]);
        main.principalComponentsItem.Click();
        EXPECT_EQ(f.host.ShownForms().back(), "TR_rutForm");
        EXPECT_EQ(f.Frame().AnalysisCode, 75);
    }
}

// While the chosen program runs as R for its version, the main window's busy line says that the R
// program is being checked, the program is busy (the wait cursor) and the please-wait window
// shows; afterwards the status bar is as it was.
TEST(Settings, TheCheckOfTheRProgramShowsThatItRuns) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        ProgramFixture f;
        ASSERT_TRUE(f.Start());
        f.Frame().UiEnglish = english;
        app::MainWindow& main = f.Main();
        const std::string statusBefore = main.statusBar.SimpleText;
        // The program answers once the test has seen the wait.
        const std::filesystem::path seen = f.Path("seen");
        const std::string r = WriteTestR(f.Path("R") / "bin" / "R",
                                         "while [ ! -e '" + seen.string() + "' ]; do sleep 0.01; done\n"
                                         "echo 'R version 4.9.9 (test)' > rversion.txt\n");
        std::string busyLine;
        bool busy = false;
        f.host.WhileWaiting([&] {
            if (std::filesystem::exists(seen)) return;
            busyLine = main.statusBar.SimpleText;
            busy = f.host.Busy();
            ProgramFixture::WriteFile(seen, "");
        });
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", r);
        main.rPathItem.Click();
        EXPECT_TRUE(busyLine.starts_with(english ? "R is running . . .  checking the R program, 0:"
                                                 : "Az R fut . . .  az R program ellenőrzése, 0:"))
            << busyLine;
        EXPECT_TRUE(busy) << "the wait cursor";
        EXPECT_EQ(f.host.WaitWindowsShown(), std::vector<std::string>{"TWaitForm"});
        EXPECT_FALSE(f.host.Busy());
        EXPECT_EQ(main.statusBar.SimpleText, statusBefore);
        EXPECT_EQ(f.Frame().RProgPath, r);
    }
}

// Cancel in the please-wait window ends the check and changes nothing, without a word.
TEST(Settings, ACancelledCheckOfTheRProgramChangesNothing) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    const std::string r = WriteTestR(f.Path("R") / "bin" / "R", "sleep 600\n");
    f.host.WhileWaiting([&] { f.program->Window<run::RunWaitWindow>().cancelButton.Click(); });
    f.host.ExpectQuestion(QuestionKind::OpenFile, "", r);
    f.host.ClearMessages();
    f.Main().rPathItem.Click();
    EXPECT_EQ(f.host.Messages().size(), 1U) << "only the question of the file";
    EXPECT_EQ(f.Frame().RProgPath, "");
    EXPECT_FALSE(f.host.Busy());
}

// An R whose start script fails says why on its error output: the refusal shows its last line.
TEST(Settings, AnRThatCannotStartIsRefusedWithItsLastError) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        ProgramFixture f;
        ASSERT_TRUE(f.Start());
        f.Frame().UiEnglish = english;
        const std::string r = WriteTestR(f.Path("R") / "bin" / "R",
                                         "echo 'R: starting' >&2\n"
                                         "echo \"Error: R_HOME ('/nowhere') not found\" >&2\n"
                                         "echo >&2\n"
                                         "exit 1\n");
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", r);
        f.Main().rPathItem.Click();
        ASSERT_FALSE(f.host.Messages().empty());
        EXPECT_EQ(f.host.Messages().back().Text,
                  english ? "This program did not run as R does (it gave no R version):\n" + r +
                                "\nIts last error message: Error: R_HOME ('/nowhere') not found"
                          : "Ez a program nem úgy futott, ahogy az R (nem adta meg az R verzióját):\n" + r +
                                "\nUtolsó hibaüzenete: Error: R_HOME ('/nowhere') not found");
        EXPECT_EQ(f.Frame().RProgPath, "");
    }
}

// Whatever stops the check, the refusal says why, in both languages: a program that cannot start
// (its interpreter missing or no program, or a file of no kind the system runs: the cause in the
// user's language, then the system's own words), one that runs past the check's time limit, an R
// that cannot make its temporary folder (as R's log says it), and no folder for the check at all.
// Of a program that floods its error output only the end of the last line is told, however long
// it is.
TEST(Settings, TheCheckOfTheRProgramSaysWhyItFoundNoR) {
    const std::string flood = "head -c 33554432 /dev/zero | tr '\\0' x >&2\n";
    struct Case {
        std::string name;
        std::string program;  // the whole file chosen as R
        std::string english;   // the line after the program's path
        std::string hungarian;
    };
    const std::vector<Case> cases{
        {"interpreter missing", "#!/nonexistent/interpreter\n",
         "It could not be started: the program that its first line names to run it (/nonexistent/interpreter) is not "
         "there. System message: No such file or directory",
         "Nem sikerült elindítani: az első sorában a futtatására megnevezett program (/nonexistent/interpreter) nem "
         "található. A rendszer üzenete: No such file or directory"},
        {"interpreter not a program", "#!/dev/null\n",
         "It could not be started: there is no permission to run it or the program that its first line names to run "
         "it (/dev/null). System message: Permission denied",
         "Nem sikerült elindítani: nincs jogosultság a futtatásához vagy az első sorában a futtatására megnevezett "
         "program (/dev/null) futtatásához. A rendszer üzenete: Permission denied"},
        {"neither a program nor a script", "just text\n",
         "It could not be started: the system cannot run a file of its kind. System message: Exec format error",
         "Nem sikerült elindítani: a rendszer nem tud ilyen fajta fájlt futtatni. A rendszer üzenete: Exec format "
         "error"},
        {"time limit", "#!/bin/sh\nsleep 600\n",
         "It did not end within the check's time limit of 0.02 minutes and was stopped.",
         "Nem fejeződött be az ellenőrzés 0.02 perces időkorlátján belül, ezért leállítottuk."},
        {"no temporary folder", "#!/bin/sh\necho \"Fatal error: cannot create 'R_TempDir'\" > rversion.R.Rout\nexit 2\n",
         "R could not make its temporary folder. R makes it in the folder that TMPDIR names, else in /tmp.",
         "Az R nem tudta létrehozni az ideiglenes mappáját. Az R ezt a TMPDIR által megadott mappában, különben a /tmp "
         "mappában hozza létre."},
        {"flood, then a line", "#!/bin/sh\n" + flood + "printf '\\nthe last words\\n\\n' >&2\nexit 1\n",
         "Its last error message: the last words", "Utolsó hibaüzenete: the last words"},
        {"flood of one line", "#!/bin/sh\n" + flood + "exit 1\n", "Its last error message: \u2026x",
         "Utolsó hibaüzenete: \u2026x"},
        {"no folder for the check", "#!/bin/sh\n", "No folder for the check could be made in ",
         "Nem sikerült mappát létrehozni az ellenőrzéshez itt: "},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(c.name + (english ? ", English" : ", Hungarian"));
            ProgramFixture f;
            if (!f.Start()) {
                ADD_FAILURE() << "expected f.Start()";
                continue;
            }
            f.Frame().UiEnglish = english;
            // Only the program that never ends meets the limit; the others, a flood of 32 MB
            // included, end far within it however busy the machine.
            f.program->RBridge.RVersionTimeLimit = std::chrono::seconds(c.name == "time limit" ? 1 : 3600);
            const std::filesystem::path r = f.Path("R") / "bin" / "R";
            ProgramFixture::WriteFile(r, c.program);
            std::filesystem::permissions(r, std::filesystem::perms::owner_all);
            std::string expected = english ? c.english : c.hungarian;
            if (c.name == "no folder for the check") {
                const std::filesystem::path notAFolder = f.Path("not-a-folder");
                ProgramFixture::WriteFile(notAFolder, "");
                f.host.SetTempDir(notAFolder / "tmp");
                expected += (notAFolder / "tmp").string() +
                            (english ? ": a part of its path is not a folder. System message: Not a directory"
                                     : ": az elérési útjának egy része nem mappa. A rendszer üzenete: Not a directory");
            }
            f.host.ExpectQuestion(QuestionKind::OpenFile, "", r.string());
            f.Main().rPathItem.Click();
            if (f.host.Messages().empty()) {
                ADD_FAILURE() << "expected !f.host.Messages().empty()";
                continue;
            }
            const std::string& message = f.host.Messages().back().Text;
            const std::string headline = english ? "This program did not run as R does (it gave no R version):\n"
                                                 : "Ez a program nem úgy futott, ahogy az R (nem adta meg az R verzióját):\n";
            if (c.name == "flood of one line") {
                const std::string start = headline + r.string() + "\n" + expected;
                EXPECT_TRUE(message.starts_with(start)) << message.substr(0, 200);
                EXPECT_LT(message.size(), start.size() + 2000) << "only the end of the line";
                EXPECT_EQ(message.find_first_not_of('x', start.size()), std::string::npos);
            } else {
                EXPECT_EQ(message, headline + r.string() + "\n" + expected);
            }
            EXPECT_EQ(f.Frame().RProgPath, "");
        }
    }
}

// The R path in r_path.cfg reads back at the next start as it was chosen: in Windows-1250 when
// that holds it, else in UTF-8 with its byte-order mark (letters Windows-1250 lacks, or
// Windows-1250 bytes that would read as UTF-8).
TEST(Settings, TheRPathReadsBackAsItWasChosen) {
    const std::vector<std::pair<std::string, bool>> folders{
        {"Árvíztűrő tükörfúrógép", false}, {"dir-ñ-ø-å-è", true}, {"Ελληνικά", true},
        {"Кириллица", true},               {"中文", true},        {"Ă©", true},
    };
    for (const auto& [folder, utf8] : folders) {
        SCOPED_TRACE(folder);
        ProgramFixture f;
        const SearchPath noR(f.Path("no-R-here").string());
        if (!f.Start()) {
            ADD_FAILURE() << "expected f.Start()";
            continue;
        }
        const std::string r = WriteTestR(f.Path(folder) / "R");
        f.host.ExpectQuestion(QuestionKind::OpenFile, "", r);
        f.Main().rPathItem.Click();
        EXPECT_EQ(f.Frame().RProgPath, r);
        const std::string bytes = io::ReadFileBytes(f.ProgDir() / "r_path.cfg").value();
        EXPECT_EQ(bytes.starts_with(io::kUtf8Bom), utf8);

        // The start writes the file again, and the start after it reads that.
        for (int start = 1; start <= 2; ++start) {
            f.Recreate();
            ASSERT_TRUE(f.Start());
            EXPECT_EQ(f.Frame().RProgPath, r) << "start " << start;
            EXPECT_EQ(rbridge::FindRProgram(f.Frame().RProgPath), std::filesystem::path(r));
        }
    }
}

TEST(Settings, RIsFoundAtTheConfiguredPathOrOnThePath) {
    test::TempDir dir;
    std::filesystem::path r = dir / "bin" / "R";
    ProgramFixture::WriteFile(r, "#!/bin/sh\n");
    std::filesystem::permissions(r, std::filesystem::perms::owner_all);
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    ::setenv("PATH", (dir / "nothing-here").c_str(), 1);
    EXPECT_EQ(rbridge::FindRProgram(r.string()), r);
    EXPECT_EQ(rbridge::FindRProgram(""), std::nullopt);
    EXPECT_EQ(rbridge::FindRProgram((dir / "bin").string()), std::nullopt) << "a folder is not a program";
    ::setenv("PATH", ("/nonexistent:" + (dir / "bin").string()).c_str(), 1);
    EXPECT_EQ(rbridge::FindRProgram(""), r);
    ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace tesmora::run
