/*
 * Checks the About box and the built-in browser window of a started program. The About box's
 * version line is built from the settings file, uses the month names tested first, and is rebuilt
 * on a language switch while the box is open. Local pages and anchors stay inside the browser
 * window. Web and mail addresses go to the host's list of opened links, and other schemes, like
 * missing files, only draw a message. The browser tests share a fixture that starts the program
 * and then writes a help page with one anchor.
 */
#include <gtest/gtest.h>

#include "app/AboutBox.hpp"
#include "app/BrowserWindow.hpp"
#include "app/Language.hpp"
#include "run/Config.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;

TEST(MonthName, TwoDigitMonthsNameTheMonthInEitherLanguageAndAnythingElseNothing) {
    EXPECT_EQ(app::MonthName("07", true), "July");
    EXPECT_EQ(app::MonthName("07", false), "július");
    EXPECT_EQ(app::MonthName("01", true), "January");
    EXPECT_EQ(app::MonthName("12", false), "december");
    // Only exact two-digit codes from 01 to 12 name a month: a single digit, 00, 13, a letter, a
    // leading blank, three digits and the empty string all give an empty name.
    for (const char* other : {"7", "13", "00", "", "1a", " 7", "007"}) EXPECT_EQ(app::MonthName(other, true), "") << other;
}

TEST(AboutBox, VersionLineAndFoldersFollowTheConfigurationAndTheLanguage) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / TesmoraCfgName,
                              "nyelv=angol;\r\nLastModEv=2026;\r\nLastModHo=07;\r\nLastModNap=7;\r\nVerNum=3.2;\r\n");
    ASSERT_TRUE(f.Start());
    app::AboutBox& about = f.program->Window<app::AboutBox>();
    f.host.ShowModal(about);
    // LastModNap=7 shows as "7", and in English the date part reads month, day, year.
    EXPECT_EQ(about.versionLine.Caption, "Tesmora version: 3.2, last modified: July 7, 2026");
    EXPECT_EQ(about.programFolder.Caption, f.Frame().ProgDir.string());
    EXPECT_EQ(about.dataFolder.Caption, f.Frame().DataDir.string());
    EXPECT_EQ(about.outputFolder.Caption, (f.Frame().BaseDir / "output" / "").string());
    EXPECT_EQ(about.Caption, "About Tesmora");

    // A language switch while the box is open rewrites the line.
    about.Visible = true;
    f.Main().SwitchToHungarian();
    // Only the date part takes the Hungarian order "year. month day."; the "Tesmora version:"
    // prefix is expected unchanged.
    EXPECT_EQ(about.versionLine.Caption, "Tesmora version: 3.2, utolsó módosítás: 2026. július 7.");
    EXPECT_EQ(about.pathsLabel.Caption, "Elérési utak:");
}

TEST(AboutBox, EmptyValuesLeaveTheSeparators) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / TesmoraCfgName, "nyelv=angol;\r\n");
    ASSERT_TRUE(f.Start());
    f.program->Window<app::AboutBox>().FormActivate();
    // FormActivate alone builds the line here. With no date or version values, the commas and
    // blanks of the pattern stay: an empty version, then an empty month, day and year.
    EXPECT_EQ(f.program->Window<app::AboutBox>().versionLine.Caption, "Tesmora version: , last modified:  , ");
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        ProgramFixture::WriteFile(manual, "<html><a name=\"newvar\"></a></html>");
    }
    ProgramFixture f;
    // f is declared before manual, so the fixture exists when its Path call initialises manual;
    // the page itself is written in SetUp, after Start.
    std::filesystem::path manual = f.Path("help/manual.html");
};

TEST_F(Browser, ShowsLocalPagesAndAnchorsWithoutTheNetwork) {
    app::BrowserWindow& browser = f.program->Window<app::BrowserWindow>();
    EXPECT_TRUE(browser.pageView.Source.empty()) << "nothing is loaded at start";
    app::ShowWebPage(*f.program, manual, "#newvar");
    EXPECT_EQ(browser.addressField.Text, manual.string());
    EXPECT_EQ(browser.pageView.Source, manual);
    // The anchor is kept without its leading '#'.
    EXPECT_EQ(browser.pageView.Anchor, "newvar");

    browser.pageView.OnLinkClicked("#newproj");
    EXPECT_EQ(browser.pageView.Source, manual) << "an anchor of the same page";
    EXPECT_EQ(browser.pageView.Anchor, "newproj");
    browser.addressField.Text = "file://" + manual.string();
    browser.goButton.Click();
    EXPECT_EQ(browser.pageView.Anchor, "");
    EXPECT_TRUE(f.host.OpenedLinks().empty());
    EXPECT_TRUE(f.host.Messages().empty());
}

TEST_F(Browser, WebAddressesGoToTheDesktopOnlyWhenAskedAndOtherSchemesAreRefused) {
    app::BrowserWindow& browser = f.program->Window<app::BrowserWindow>();
    app::ShowWebPage(*f.program, manual, "");
    browser.pageView.OnLinkClicked("https://example.org/page.html");
    browser.addressField.Text = "mailto:someone@example.org";
    browser.GoToAddress();
    EXPECT_EQ(f.host.OpenedLinks(),
              (std::vector<std::string>{"https://example.org/page.html", "mailto:someone@example.org"}));
    EXPECT_EQ(browser.pageView.Source, manual) << "the page shown stays";

    for (const char* refused : {"javascript:alert(1)", "ftp://example.org/x"}) {
        f.host.ClearMessages();
        browser.Navigate(refused);
        // Each refused scheme gets its own message, so the messages are cleared before each try.
        EXPECT_TRUE(f.host.MessageShown("Ez a cím nem jeleníthető meg")) << refused;
    }
    f.host.ClearMessages();
    // A missing local file is reported, leaves the shown page in place and adds nothing to the
    // opened links.
    browser.Navigate(f.Path("missing.html").string());
    EXPECT_TRUE(f.host.MessageShown("Az oldal nem található"));
    EXPECT_EQ(browser.pageView.Source, manual);
    EXPECT_EQ(f.host.OpenedLinks().size(), 2u);
}

}  // namespace
}  // namespace tesmora::run
