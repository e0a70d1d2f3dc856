// The web questionnaire: the form of the chosen variables, its collecting script run by PHP's
// own web server, the scale scores of the program's questionnaires and the joining of
// questionnaire parts.

#include <gtest/gtest.h>

#include <future>

#include "PhpServer.hpp"
#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "datamgmt/ArrivedDataDialog.hpp"
#include "datamgmt/CaseSorting.hpp"
#include "datamgmt/CollectForm.hpp"
#include "datamgmt/PuzzleMerge.hpp"
#include "datamgmt/ScaleScores.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "support/TestSupport.hpp"
#include "table/KvdFile.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestVariable;

// Variable 1 coded, 2 numeric, 3 a string whose long name needs escaping.
struct FormTable : test::TestTable {
    // Gives the three variables long names after construction; the third holds angle brackets, an
    // ampersand and double quotes so the form test can check that each is written as an HTML
    // entity.
    FormTable()
        : TestTable({{"sex", {"1"}, "1=Male/2=Female/", "codes"},
                     {"age", {"30"}, "", "none", "", "num=0_100;"},
                     {"remark", {"x"}, "", "none", "", "string=20;"}}) {
        Vars().SetCell(table::VarLongName, 1, "Sex");
        Vars().SetCell(table::VarLongName, 2, "Age");
        Vars().SetCell(table::VarLongName, 3, "<b>&\"x\"");
    }
};

TEST(CollectForm, TheFormHoldsTheTickedVariablesEscapedAndTheSelectionString) {
    FormTable t;
    // Ticks variables 1 and 3 only. Flags is x followed by one digit per variable, 1 for each
    // variable the form shows and 0 otherwise, so {true, false, true} gives x101, the value the
    // form carries in its hidden szuro field.
    const CollectPlan plan = PlanCollectForm(t.Dictionary(), {true, false, true});
    EXPECT_EQ(plan.Flags, "x101");
    // The braced fields fill, in order, the proj, tart and ertesitendo hidden values of the form;
    // the fourth is the data folder, which the form itself never shows.
    const CollectNames names{"q1", "q1_t", "me@x.hu", "../q1_data/"};
    // Only the ticked variables get a numbered paragraph, and each keeps its column number (1 and
    // 3, not 1 and 2). The coded variable becomes a SELECT with its first code preselected, and
    // the string of width 20 becomes a text field of that size and length.
    const std::vector<std::string> lines = CollectHtmlFormLines(plan, "http://w.hu/q/q1.php", names, true);
    const std::vector<std::string> expected = {
        "<HTML><HEAD><!-- Created with Tesmora -->",
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">",
        "<TITLE></TITLE>",
        "</HEAD><BODY>",
        "<FORM enctype=\"multipart/form-data\" accept-charset=\"windows-1250\" ACTION=\"http://w.hu/q/q1.php\" "
        "METHOD=\"POST\">",
        "Megadhatja nevét (nem kötelező, a vizsgálat anonim): <INPUT TYPE=\"text\" NAME=\"felado_neve\" SIZE=\"40\" "
        "MAXLENGTH=\"40\"><P>",
        "Email címét (ez sem kötelező): <INPUT TYPE=\"text\" NAME=\"felado_mail\" SIZE=\"40\"><P>",
        "<P>",
        "<P>1. Sex",
        "<SELECT NAME=\"d_1\">",
        "<OPTION SELECTED>1=Male",
        "<OPTION>2=Female",
        "</SELECT>",
        "<P>3. &lt;b&gt;&amp;&quot;x&quot;",
        "<INPUT TYPE=\"text\" NAME=\"d_3\" SIZE=\"20\" MAXLENGTH=\"20\">",
        "<P><INPUT TYPE=\"hidden\" NAME=\"szuro\" SIZE=\"4\" VALUE=\"x101\">",
        "<P><INPUT TYPE=\"hidden\" NAME=\"ertesitendo\" VALUE=\"me@x.hu\">",
        "<P><INPUT TYPE=\"hidden\" NAME=\"proj\" VALUE=\"q1\">",
        "<P><INPUT TYPE=\"hidden\" NAME=\"tart\" VALUE=\"q1_t\">",
        "<P><INPUT TYPE=\"submit\" VALUE=\"Send\">",
        "</FORM><P></BODY></HTML>"};
    EXPECT_EQ(lines, expected);
    // Index 19 is the submit line in the 21 lines above, counting from 0; the last argument
    // changes only its caption here.
    EXPECT_EQ(CollectHtmlFormLines(plan, "a", names, false)[19], "<P><INPUT TYPE=\"submit\" VALUE=\"Elküldöm\">");
}

// Each type string maps to one field: the range 0 to 100 gets width 3, num=0_0 falls back to width
// 8, string=20 gets width 20, and string=0 gets a four-row text area instead of a text field.
TEST(CollectForm, FieldWidthsFollowTheTypes) {
    struct Case {
        std::string Type;
        std::string Field;
    };
    for (const Case& c : {Case{"num=0_100;", "<INPUT TYPE=\"text\" NAME=\"d_1\" SIZE=\"3\" MAXLENGTH=\"3\">"},
                          Case{"num=0_0;", "<INPUT TYPE=\"text\" NAME=\"d_1\" SIZE=\"8\" MAXLENGTH=\"8\">"},
                          Case{"string=20;", "<INPUT TYPE=\"text\" NAME=\"d_1\" SIZE=\"20\" MAXLENGTH=\"20\">"},
                          Case{"string=0;", "<BR><TEXTAREA NAME=\"d_1\" COLS=50 ROWS=4></TEXTAREA>"}}) {
        test::TestTable t({{"v", {""}, "", "none", "", c.Type}});
        t.Vars().SetCell(table::VarLongName, 1, "V");
        const std::vector<std::string> lines =
            CollectHtmlFormLines(PlanCollectForm(t.Dictionary(), {true}), "a.php", {"a", "b", "", "../"}, true);
        EXPECT_EQ(lines[9], c.Field) << c.Type;
    }
    // A heading: its long name with "|" as blanks and no field; an empty one is left out.
    test::TestTable t({{"sep_1", {""}}, {"sep_2", {""}}});
    t.Vars().SetCell(table::VarLongName, 1, "Part|one");
    // Both variables are ticked, yet Flags is x10 because the heading with the empty long name is
    // dropped. SIZE follows the length of Flags: 3 here, against 4 for x101.
    const CollectPlan plan = PlanCollectForm(t.Dictionary(), {true, true});
    EXPECT_EQ(plan.Flags, "x10");
    const std::vector<std::string> lines = CollectHtmlFormLines(plan, "a.php", {"a", "b", "", "../"}, true);
    EXPECT_EQ(lines[8], "<P>Part one");
    EXPECT_EQ(lines[9], "<P><INPUT TYPE=\"hidden\" NAME=\"szuro\" SIZE=\"3\" VALUE=\"x10\">");
}

// The accepted cases hold letters, digits, underscores and hyphens up to 64 characters. An empty
// name, 65 characters, dots, slashes, blanks, quotes and accented letters are refused.
TEST(CollectForm, NamesFoldersAndAddressesAreChecked) {
    for (const auto& [name, valid] : std::vector<std::pair<std::string, bool>>{
             {"q1", true}, {"Q_1-b", true}, {std::string(64, 'a'), true}, {std::string(65, 'a'), false},
             {"", false}, {"../x", false}, {"a b", false}, {"a.php", false}, {"a'b", false}, {"árvíz", false}})
        EXPECT_EQ(IsCollectionName(name), valid) << name;
    // DataFolderPath keeps relative paths and adds a missing final slash. It gives no value for an
    // absolute path, a ./ start, a doubled slash, an empty string or a quote, and value_or turns
    // that into the empty string compared here.
    for (const auto& [folder, path] : std::vector<std::pair<std::string, std::string>>{
             {"../q1_data/", "../q1_data/"}, {"../q1_data", "../q1_data/"}, {"data", "data/"},
             {"../../d/e", "../../d/e/"}, {"/tmp/d", ""}, {"./d", ""}, {"d//e", ""}, {"", ""}, {"d/'.php", ""}})
        EXPECT_EQ(DataFolderPath(folder).value_or(""), path) << folder;
    // The default folder sits one level above the script and is named after the collection,
    // followed by _data.
    EXPECT_EQ(DefaultDataFolder("q1"), "../q1_data/");
    EXPECT_EQ(WithFinalSlash("http://w.hu/q"), "http://w.hu/q/");
    EXPECT_EQ(WithFinalSlash("http://w.hu/q/"), "http://w.hu/q/");
    EXPECT_EQ(WithFinalSlash(""), "");
    // Only the text between = and ; of each entry that has both is kept, and a comma follows every
    // kept address. The entry Sex has neither, so it adds nothing.
    EXPECT_EQ(AgentMailText({"Anna=anna@x.hu;", "Sex", "Bela=bela@y.hu;"}), "anna@x.hu,bela@y.hu,");
    // Quotes and backslashes cannot end a literal of the script.
    EXPECT_EQ(PhpLiteral("a'b\\c"), "'a\\'b\\\\c'");
}

// The generated script in web/, its data folder beside it, and PHP's server on web/.
struct CollectSite {
    // Builds the site in a fresh temporary folder: the script in web, then in q1_data the two data
    // files holding only the data-matrix line, a count of 0 and a log header. The PHP server,
    // rooted at web, starts last, so the data folder lies outside what it serves; workers and
    // settings go straight to PhpServer.
    explicit CollectSite(int workers = 1, const std::vector<std::string>& settings = {}) {
        FormTable t;
        plan = PlanCollectForm(t.Dictionary(), {true, false, true});
        names = {"q1", "q1_t", "", "../q1_data/"};
        std::filesystem::create_directories(dir / "web");
        std::filesystem::create_directories(dir / "q1_data");
        EXPECT_TRUE(io::WriteTextFile(dir / "web" / "q1.php", CollectPhpScriptLines(plan, names, true)));
        for (const char* file : {"q1.kvd", "q1_t.kvd"})
            EXPECT_TRUE(io::WriteFileAtomically(dir / "q1_data" / file, "<datamatrix>=;\r\n"));
        EXPECT_TRUE(io::WriteTextFile(dir / "q1_data" / "q1.szam", {"0"}));
        EXPECT_TRUE(io::WriteTextFile(dir / "q1_data" / "q1_log.html", {"<HTML><HEAD><TITLE>q1</TITLE></HEAD><BODY>"}));
        server = std::make_unique<test::PhpServer>(dir.Path() / "web", workers, settings);
    }
    // A missing file reads as ? so that it cannot match an expected empty string.
    std::string File(const std::string& name) const { return io::ReadFileBytes(dir / "q1_data" / name).value_or("?"); }
    // The case lines below the data-matrix line.
    std::string Cases(const std::string& name = "q1.kvd") const { return File(name).substr(16); }

    // dir is declared first, so it is destroyed after the server object, which is declared last.
    test::TempDir dir;
    CollectPlan plan;
    CollectNames names;
    std::unique_ptr<test::PhpServer> server;
};

TEST(CollectScript, AFormBecomesOneCaseLineInBothFilesAndIsCountedAndLogged) {
    CollectSite site;
    // Every later post would fail without PHP's built-in server, so the test stops here.
    ASSERT_TRUE(site.server->Running()) << "php -S could not be started";
    // The body is url-encoded. d_2 is absent because variable 2 was not ticked, and the sender's
    // name holds a script tag.
    const test::PhpServer::Answer answer =
        site.server->Post("/q1.php", "d_1=2%3DFemale&d_3=abc&szuro=x101&proj=q1&tart=q1_t&felado_neve=%3Cscript%3E&"
                                     "felado_mail=a%40b.hu");
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, "Data processing is successful.<br>Thank you for your cooperation!");
    // The stored line keeps only the code before =, leaves the unticked column empty between two
    // tabs and ends in CRLF; the backlog file gets the same line.
    EXPECT_EQ(site.Cases(), "2\t\tabc\r\n");
    EXPECT_EQ(site.Cases("q1_t.kvd"), "2\t\tabc\r\n");
    EXPECT_EQ(site.File("q1.szam"), "1\r\n");
    // The log escapes the sender's name as HTML and ends with the running count, here 1.
    EXPECT_EQ(site.File("q1_log.html"),
              "<HTML><HEAD><TITLE>q1</TITLE></HEAD><BODY>\r\n&lt;script&gt; -> a@b.hu -> 1.<br>\r\n");
    // The form's own encoding.
    const std::string multipart =
        "--B\r\nContent-Disposition: form-data; name=\"d_1\"\r\n\r\n1=Male\r\n"
        "--B\r\nContent-Disposition: form-data; name=\"d_3\"\r\n\r\na\r\nb\r\n--B--\r\n";
    // The multipart body sends d_3 with a CRLF inside it, and the stored cell shows that line
    // break as a full stop and a blank: a. b.
    EXPECT_EQ(site.server->Post("/q1.php", multipart, "multipart/form-data; boundary=B").Status, 200);
    EXPECT_EQ(site.Cases(), "2\t\tabc\r\n1\t\ta. b\r\n");
    EXPECT_EQ(site.File("q1.szam"), "2\r\n");
    // Without its data folder the script stores nothing and says so.
    std::filesystem::remove_all(site.dir / "q1_data");
    // With its folder gone, the script answers with the failure text and does not create the
    // folder again.
    EXPECT_EQ(site.server->Post("/q1.php", "d_1=1").Body,
              "Data processing fail!\r\n Click the \"prew\" button and try again to send!");
    EXPECT_FALSE(std::filesystem::exists(site.dir / "q1_data"));
}

TEST(CollectScript, ForgedPostsWriteOnlyTheBakedInCellsAndFiles) {
    struct Case {
        std::string Body;
        std::string Line;
    };
    CollectSite site;
    ASSERT_TRUE(site.server->Running()) << "php -S could not be started";
    // Each body is paired with the one line it must add. proj and tart pointing elsewhere are
    // ignored, and d_2, d_9 and a long szuro add no columns. Tab and control bytes become blanks,
    // and a line break becomes a full stop and a blank. A code not in the list and a d_1 sent as
    // an array leave the cell empty. d_3 is cut to its width of 20 and keeps only the text before
    // =.
    const std::vector<Case> cases = {
        {"d_1=1&d_3=a&proj=..%2Fx&tart=%2Ftmp%2Fy", "1\t\ta\r\n"},
        {"d_1=1&d_2=9&d_3=a&szuro=x111111&d_9=z", "1\t\ta\r\n"},
        {"d_1=1&d_3=a%09b%0Ac%01d", "1\t\ta b. c d\r\n"},
        {"d_1=3%3DOther&d_3=" + std::string(30, 'w'), "\t\t" + std::string(20, 'w') + "\r\n"},
        {"d_1%5B%5D=1&d_3=x%3Dy", "\t\tx\r\n"},
        {"d_1=%3C%3Fphp+echo+1%3B&d_3=%3C%3Fphp", "\t\t<?php\r\n"},
    };
    std::string lines;
    for (const Case& c : cases) {
        EXPECT_EQ(site.server->Post("/q1.php", c.Body).Status, 200) << c.Body;
        lines += c.Line;
        // Checking everything stored after each post shows at once a post that added no line or
        // more than one.
        EXPECT_EQ(site.Cases(), lines) << c.Body;
    }
    EXPECT_EQ(site.Cases("q1_t.kvd"), lines);
    // Afterwards the data folder holds exactly its four starting files, and nothing appears beside
    // the site or in /tmp.
    const std::set<std::string> expectedFiles = {"q1.kvd", "q1_t.kvd", "q1.szam", "q1_log.html"};
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(site.dir / "q1_data"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, expectedFiles);
    EXPECT_FALSE(std::filesystem::exists(site.dir / "x.kvd"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/y.kvd"));
    // The web folder still holds only the script.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(site.dir / "web"), {}), 1);
    // A plain fetch stores nothing; the data folder is not served.
    EXPECT_EQ(site.server->Get("/q1.php").Status, 405);
    EXPECT_EQ(site.Cases(), lines);
    // Paths that climb above the served root, plain or percent-encoded, must get 404 and must not
    // return any stored case.
    for (const char* path : {"/../q1_data/q1.kvd", "/q1_data/q1_log.html", "/..%2Fq1_data%2Fq1.kvd"}) {
        const test::PhpServer::Answer answer = site.server->Get(path);
        EXPECT_EQ(answer.Status, 404) << path;
        EXPECT_EQ(answer.Body.find("1\t\ta"), std::string::npos) << path;
    }
}

// The form posts in Windows-1250 whatever charset its server names; a post that arrives in
// UTF-8 all the same is stored in Windows-1250, so the arrived file reads back with every
// character, through File > Open and through the arrived-data window.
TEST(CollectScript, AnswersPostedInEitherEncodingAreStoredInWindows1250AndTheArrivedFileOpensWhole) {
    CollectSite site;
    ASSERT_TRUE(site.server->Running()) << "php -S could not be started";
    // The collection's data file as the generator saves it, with its one case.
    FormTable t;
    const std::filesystem::path data = site.dir / "q1_data" / "q1.kvd";
    // The data file is replaced by a full table file with FormTable's one case, so the posts
    // append below its data matrix while its header still counts 1.
    ASSERT_TRUE(table::WriteDataFile(data, t.Data().Store(), t.Vars().Store()));
    // The same remark is sent as Windows-1250 bytes and as UTF-8; the third post holds one
    // character with no Windows-1250 form and one that has one.
    const std::vector<std::pair<std::string, std::string>> posts = {
        {"Windows-1250", "d_1=2%3DFemale&d_3=Gy%F5r+%D5rs"},
        {"UTF-8", "d_1=1%3DMale&d_3=Gy%C5%91r+%C5%90rs"},
        {"UTF-8 beyond Windows-1250", "d_1=1&d_3=Espa%C3%B1a+%E2%82%AC"},
    };
    for (const auto& [encoding, body] : posts) {
        EXPECT_EQ(site.server->Post("/q1.php", body).Body, "Data processing is successful.<br>Thank you for your cooperation!")
            << encoding;
    }
    const std::string file = site.File("q1.kvd");
    // Both encodings end as the same Windows-1250 bytes, and the character Windows-1250 lacks is
    // stored as ?.
    EXPECT_TRUE(file.ends_with("2\t\tGy\xF5r \xD5rs\r\n1\t\tGy\xF5r \xD5rs\r\n1\t\tEspa?a \x80\r\n")) << file;

    const std::vector<std::string> remarks{"x", "Győr Őrs", "Győr Őrs", "Espa?a €"};
    // RowCount of 5 counts row 0 as well as the four cases. Row 2, the first post, keeps its code
    // 2.
    const auto expectArrived = [&](const char* how) {
        ASSERT_EQ(t.Data().RowCount(), 5) << how;
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(t.Data().Cell(3, row), remarks[static_cast<std::size_t>(row - 1)]) << how;
        EXPECT_EQ(t.Data().Cell(1, 2), "2") << how;
    };
    t.f.Data().MarkUnchanged();
    ASSERT_TRUE(tablewindows::OpenDataFile(t.Program(), data));
    expectArrived("File > Open");
    // The header counts 1 case, but the matrix holds 4 lines; the open reads all 4 and reports the
    // difference.
    EXPECT_TRUE(t.Host().MessageShown("Cases counted in the header of the file: 1; case lines in its data matrix: 4. "
                                      "All 4 cases are read."));

    ArrivedDataDialog& dialog = t.Program().Window<ArrivedDataDialog>();
    // The link's open-file question is answered with the data path, so the same file is loaded
    // into the window's list.
    t.Host().ExpectQuestion(ui::QuestionKind::OpenFile, "", data.string());
    dialog.met.link.OnClick();
    // Clicking the data-matrix line makes linesBelow count the 4 case lines under it, and
    // writeCountButton writes that count into the header.
    const auto matrix = std::find(dialog.lines.Items.begin(), dialog.lines.Items.end(), "<datamatrix>=;");
    ASSERT_NE(matrix, dialog.lines.Items.end());
    dialog.lines.ItemIndex = static_cast<int>(matrix - dialog.lines.Items.begin());
    ui::Fire(dialog.lines.OnClick);
    EXPECT_EQ(dialog.linesBelow.Text, "4");
    dialog.writeCountButton.Click();
    const std::filesystem::path repaired = site.dir / "repaired.kvd";
    // The repaired lines are saved under a new name, and openButton then reads that file into the
    // table.
    t.Host().ExpectQuestion(ui::QuestionKind::SaveFile, "", repaired.string());
    dialog.met.saveButton.Click();
    t.Host().ClearMessages();
    dialog.met.openButton.Click();
    expectArrived("the arrived-data window");
    // With the count repaired, opening shows no message about the header's count.
    EXPECT_FALSE(t.Host().MessageShown("Cases counted in the header")) << "the repaired count holds every case";
}

// A post larger than the server takes reaches the script without fields: nothing is stored, and
// the answer is the failure in both languages.
TEST(CollectScript, APostTheServerDidNotReadStoresNothingAndFails) {
    // post_max_size=1K makes PHP drop the 4096-byte bodies before the script sees any field, and
    // display_errors=0 keeps PHP's own messages out of the compared body.
    CollectSite site(1, {"post_max_size=1K", "display_errors=0"});
    ASSERT_TRUE(site.server->Running()) << "php -S could not be started";
    const std::string large = "d_1=1&d_3=" + std::string(4096, 'w');
    const std::string multipart = "--B\r\nContent-Disposition: form-data; name=\"d_3\"\r\n\r\n" + std::string(4096, 'w') +
                                  "\r\n--B--\r\n";
    for (const auto& [body, type] : {std::pair<std::string, std::string>{large, "application/x-www-form-urlencoded"},
                                     {multipart, "multipart/form-data; boundary=B"}}) {
        // The failure answer is the English text, a CRLF, then the second text converted to
        // Windows-1250 bytes.
        EXPECT_EQ(site.server->Post("/q1.php", body, type).Body,
                  "Data processing fail!\r\n Click the \"prew\" button and try again to send!\r\n"
                  + io::Utf8ToCp1250("Az űrlap feldolgozása nem sikerült!\r\n Kattintson a \"vissza\" gombra, majd "
                                     "próbálja újra!"))
            << type;
    }
    EXPECT_EQ(site.Cases(), "");
    EXPECT_EQ(site.Cases("q1_t.kvd"), "");
    // Neither data file gained a line, and the count stays at 0.
    EXPECT_EQ(site.File("q1.szam"), "0\r\n");
    // A post within the limit is stored as ever.
    EXPECT_EQ(site.server->Post("/q1.php", "d_1=1&d_3=w").Body,
              "Data processing is successful.<br>Thank you for your cooperation!");
    EXPECT_EQ(site.Cases(), "1\t\tw\r\n");
}

TEST(CollectScript, ConcurrentPostsAreAllStoredAndCounted) {
    // Four server workers let the 20 posts overlap. Each post carries its own marker, p0 to p19,
    // and every one must appear once, with the count and the log reaching 20.
    CollectSite site(4);
    ASSERT_TRUE(site.server->Running()) << "php -S could not be started";
    std::vector<std::future<int>> posts;
    for (int i = 0; i < 20; ++i)
        posts.push_back(std::async(std::launch::async, [&site, i] {
            return site.server->Post("/q1.php", "d_1=1&d_3=p" + std::to_string(i)).Status;
        }));
    for (auto& post : posts) EXPECT_EQ(post.get(), 200);
    const std::string cases = site.Cases();
    // Cases drops the header line, so counting newlines counts only case lines.
    EXPECT_EQ(std::count(cases.begin(), cases.end(), '\n'), 20);
    for (int i = 0; i < 20; ++i) EXPECT_NE(cases.find("\tp" + std::to_string(i) + "\r\n"), std::string::npos) << i;
    EXPECT_EQ(site.File("q1.szam"), "20\r\n");
    const std::string log = site.File("q1_log.html");
    EXPECT_NE(log.find(" -> 20.<br>"), std::string::npos);
}

// Rows of a puzzle table: primary key, secondary key, part A item, part B item.
std::vector<std::vector<std::string>> Merged(const std::vector<std::vector<std::string>>& rows,
                                             std::vector<int> secondary = {2}) {
    // Builds the table column by column from the given rows, with the key and item columns
    // numbered 1 to 4.
    std::vector<TestVariable> variables = {{"pk", {}}, {"sk", {}}, {"a", {}}, {"b", {}}};
    for (const auto& row : rows)
        for (std::size_t c = 0; c < 4; ++c) variables[c].Cells.push_back(row[c]);
    test::TestTable t(variables);
    // Column 1 is the primary key; the secondary list names columns, in the order they are tried.
    PuzzleMerge(t.Cases(), t.Dictionary(), 1, secondary);
    std::vector<std::vector<std::string>> result;
    // Row 0 is not a case. After merging, column 0 must number the remaining rows from 1 again
    // with no gaps.
    for (int row = 1; row < t.Data().RowCount(); ++row) {
        EXPECT_EQ(t.Data().Cell(0, row), std::to_string(row));
        result.push_back({t.Data().Cell(1, row), t.Data().Cell(2, row), t.Data().Cell(3, row), t.Data().Cell(4, row)});
    }
    return result;
}

// Each row is listed as pk, sk, a, b. A row whose sk matches a primary key supplies the empty
// cells of that primary row, including its sk.
TEST(PuzzleMerge, RowsWithAPrimaryKeyTakeTheCellsOfTheirSecondaryRows) {
    using Rows = std::vector<std::vector<std::string>>;
    // The parts of one respondent become one row; the secondary row is dropped.
    EXPECT_EQ(Merged({{"7", "", "A", ""}, {"", "7", "", "B"}}), (Rows{{"7", "7", "A", "B"}}));
    // Two rows with primary key 7 both stay, each filled; earlier sources win.
    EXPECT_EQ(Merged({{"7", "", "A", ""}, {"", "7", "", "B"}, {"7", "", "", ""}, {"", "7", "C", "D"}}),
              (Rows{{"7", "7", "A", "B"}, {"7", "7", "C", "B"}}));
    // A row is never filled from itself; keys match as text.
    EXPECT_EQ(Merged({{"7", "7", "", ""}, {"", "7.0", "A", "B"}, {"", "07", "A", "B"}}), (Rows{{"7", "7", "", ""}}));
    // Without secondary keys only the rows without a primary key go.
    EXPECT_EQ(Merged({{"1", "1", "A", ""}, {"", "1", "", "B"}, {"2", "", "", "C"}}, {}),
              (Rows{{"1", "1", "A", ""}, {"2", "", "", "C"}}));
    // The secondary key columns in list order (row 3 through "a" before row 2 through "sk"), a name
    // that names no variable skipped.
    EXPECT_EQ(Merged({{"5", "", "", ""}, {"", "5", "S", ""}, {"", "", "5", "T"}}, {0, 3, 2}),
              (Rows{{"5", "5", "5", "T"}}));
}

TEST(PuzzleMerge, TheMergedTableSortsWithEveryCase) {
    // After merging, the rows with keys 3, 1 and 2 remain. Key 3 keeps x over the y of its
    // secondary row, key 1 keeps z over w, and key 2 has no secondary row and keeps its empty
    // cell.
    test::TestTable t({{"pk", {"3", "", "1", "2", ""}}, {"sk", {"", "3", "", "", "1"}}, {"a", {"x", "y", "z", "", "w"}}});
    PuzzleMerge(t.Cases(), t.Dictionary(), 1, {2});
    ASSERT_EQ(t.Data().RowCount(), 4);
    // The sort is numeric on column 1 and must report nothing. Every cell moves with its row, and
    // column 0 is numbered again from 1.
    EXPECT_FALSE(SortCases(t.Cases(), t.Dictionary(), {{1, SortKind::Numeric, false}}, '.', true));
    std::vector<std::string> keys, items;
    for (int row = 1; row < 4; ++row) {
        keys.push_back(t.Data().Cell(1, row));
        items.push_back(t.Data().Cell(3, row));
        EXPECT_EQ(t.Data().Cell(0, row), std::to_string(row));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(items, (std::vector<std::string>{"z", "", "x"}));
}

// A table of `count` variables whose long names carry the item codes given, one case.
struct ScaleTable : test::TestTable {
    // Item i goes into column i: the long name is its code, a closing parenthesis and item with
    // the code, and the value goes into case row 1. The loop's row counter serves as that column
    // number. Columns beyond the items keep an empty name and cell.
    ScaleTable(int count, const std::vector<std::pair<std::string, std::string>>& items)
        : TestTable(std::vector<TestVariable>(static_cast<std::size_t>(count), TestVariable{"v", {""}})) {
        int row = 1;
        for (const auto& [code, value] : items) {
            Vars().SetCell(table::VarLongName, row, code + ") item " + code);
            Data().SetCell(row, 1, value);
            ++row;
        }
    }
};

// Gives the 21 codes M01 to M21 in order, each with the value 3 unless the map names another. The
// map is taken by value because operator[] is used on it.
std::vector<std::pair<std::string, std::string>> MetItems(std::map<std::string, std::string> values) {
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 1; i <= 21; ++i) {
        const std::string code = (i < 10 ? "M0" : "M") + std::to_string(i);
        items.push_back({code, values.contains(code) ? values[code] : "3"});
    }
    return items;
}

TEST(ScaleScores, MetScoresAreMeansWithReversedItems) {
    ScaleTable t(38, MetItems({{"M01", "4"}, {"M15", "5"}, {"M21", "6"}, {"M02", "1"}, {"M08", "1"}, {"M17", "1"}}));
    // A false result means no error message, so every score was written.
    ASSERT_FALSE(ComputeScaleScores(t.Cases(), t.Dictionary(), 1, Questionnaire::Met));
    EXPECT_EQ(t.Data().Cell(32, 1), "5.00");  // mean(c(4, 5, 6))
    EXPECT_EQ(t.Data().Cell(33, 1), "3.00");
    EXPECT_EQ(t.Data().Cell(34, 1), "3.50");  // mean(c(3, 3, 7 - 3, 7 - 3))
    EXPECT_EQ(t.Data().Cell(35, 1), "6.00");  // mean(c(7 - 1, 7 - 1, 7 - 1))
    EXPECT_EQ(t.Data().Cell(37, 1), "3.33");  // mean(c(3, 3, 7 - 3))
    EXPECT_EQ(t.Data().Cell(38, 1), "4.10");  // mean(c(5, 3, 3.5, 6, 3))
}

// Each failing case must leave every result column, from 32 to the table's last, empty; nothing is
// written unless all items read as whole numbers.
TEST(ScaleScores, AMissingItemAShortTableOrATextCellWritesNothing) {
    struct Case {
        int Variables;
        std::map<std::string, std::string> Values;
        std::string Message;
    };
    auto withoutM15 = MetItems({});
    // Index 14 is the 15th item, so after the rename no long name begins with M15).
    withoutM15[14].first = "M99";
    for (const Case& c :
         {Case{38, {{"M07", "2.5"}}, "'2.5' is not a valid integer value"},
          Case{38, {{"M21", ""}}, "'' is not a valid integer value"},
          Case{37, {}, "A skálák a(z) 38. oszlopig íródnak, de a táblában csak 37 változó van."}}) {
        ScaleTable t(c.Variables, MetItems(c.Values));
        EXPECT_EQ(ComputeScaleScores(t.Cases(), t.Dictionary(), 1, Questionnaire::Met).value_or(""), c.Message);
        for (int column = 32; column <= c.Variables; ++column) EXPECT_EQ(t.Data().Cell(column, 1), "") << column;
    }
    ScaleTable t(38, withoutM15);
    EXPECT_EQ(ComputeScaleScores(t.Cases(), t.Dictionary(), 1, Questionnaire::Met).value_or(""),
              "A(z) M15 tétel nem található: az első 71 változó egyikének hosszú neve sem kezdődik így: \"M15)\".");
    for (int column = 32; column <= 38; ++column) EXPECT_EQ(t.Data().Cell(column, 1), "") << column;
}

TEST(ScaleScores, WellBeingScoresAndProfileDistances) {
    const double centre5[4] = {5.211, 5.346, 5.415, 5.586};
    // The first argument picks a centre, and the second is the profile to measure. Centre 5 equals
    // centre5, so the distance is 0. Centre 1 is the vector in the comment below, so the result is
    // its mean squared difference from all ones.
    EXPECT_EQ(ProfileDistance(5, centre5), 0.0);
    const double ones[4] = {1, 1, 1, 1};
    // sum((c(2.392, 2.65, 2.246, 2.461) - 1)^2) / 4
    EXPECT_NEAR(ProfileDistance(1, ones), 2.08680025, 1e-12);
    std::vector<std::pair<std::string, std::string>> items;
    // G01 to G08 get 5, and G09 to G17 get 2.
    for (int i = 1; i <= 17; ++i) items.push_back({(i < 10 ? "G0" : "G") + std::to_string(i), i <= 8 ? "5" : "2"});
    ScaleTable t(37, items);
    ASSERT_FALSE(ComputeScaleScores(t.Cases(), t.Dictionary(), 1, Questionnaire::WellBeing));
    std::vector<std::string> scores;
    // Columns 28 to 31 hold the four subscale means and 32 their mean, 13.25 / 4 = 3.31. Then
    // follow the distances to the five centres, in order; centre 1 gives (2.608² + 1.6² + 0.246² +
    // 0.461²) / 4 ≈ 2.41.
    for (int column = 28; column <= 37; ++column) scores.push_back(t.Data().Cell(column, 1));
    // s <- c(5, mean(c(5, 5, 5, 2)), 2, 2); sprintf("%.2f", mean(s)); and with the centres as rows of C:
    // sprintf("%.2f", apply(C, 1, function(k) sum((k - s)^2) / 4))
    EXPECT_EQ(scores, (std::vector<std::string>{"5.00", "4.25", "2.00", "2.00", "3.31", "2.41", "0.99", "2.98",
                                                "3.22", "6.44"}));
}

}  // namespace
}  // namespace tesmora::datamgmt
