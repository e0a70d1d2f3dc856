/*
 * Checks that an HtmlView renders as a QTextBrowser that shows a local file as static text and
 * reports link clicks to the form's OnLinkClicked handler instead of following them. A second test
 * checks that the browser window's page view and address field each get a widget.
 */
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <QUrl>
#include <fstream>

#include "app/BrowserWindow.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::qt {
namespace {

// The view under test is this form's only control. Every address the view reports is appended to
// clicked, so the test can compare the exact sequence.
class ViewerForm : public ui::Form {
public:
    ViewerForm() : Form("TViewerForm") {
        WebBrowser1.OnLinkClicked = [this](const std::string& address) { clicked.push_back(address); };
    }
    ui::HtmlView WebBrowser1{*this, "WebBrowser1"};
    std::vector<std::string> clicked;
};

TEST(HtmlView, ShowsALocalPageWithoutRunningScriptsAndLeavesLinksToTheModel) {
    test::TempDir dir;
    const std::filesystem::path page = dir / "manual.html";
    // The page mixes plain text with a script, a remote image and a named anchor, so the checks
    // can tell text that is shown from script output.
    std::ofstream(page) << "<html><body><p>Manual text</p>"
                           "<script>document.write('INJECTED')</script>"
                           "<img src=\"http://127.0.0.1:9/remote.png\">"
                           "<a name=\"part2\">Part two</a></body></html>";
    ViewerForm form;
    QWidget surface;
    FormRenderer renderer(form, surface);
    auto* browser = qobject_cast<QTextBrowser*>(renderer.WidgetOf(form.WebBrowser1));
    ASSERT_NE(browser, nullptr);
    // Both link switches must be off; otherwise QTextBrowser would navigate by itself instead of
    // leaving the link to the model's handler.
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(browser->openExternalLinks());

    // Source and Anchor are set inside RunEvent, and the checks right after it expect the widget
    // to show the page already.
    renderer.RunEvent([&] {
        form.WebBrowser1.Source = page;
        form.WebBrowser1.Anchor = "part2";
    });
    const QString shown = browser->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Manual text"))) << ToUtf8(shown);
    // QTextBrowser does not run scripts, so the text written by document.write must not appear.
    EXPECT_FALSE(shown.contains(QStringLiteral("INJECTED"))) << ToUtf8(shown);
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(ToQString(page.string())));

    // A bare fragment is reported joined to the page's file path, and a URL containing a space is
    // reported percent-encoded, as the expected vector shows.
    emit browser->anchorClicked(QUrl(QStringLiteral("#part2")));
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/a b")));
    EXPECT_EQ(form.clicked, (std::vector<std::string>{page.string() + "#part2", "https://example.org/a%20b"}));
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(ToQString(page.string()))) << "the view follows no link itself";
}

TEST(HtmlView, TheBrowserWindowRendersWithItsViewer) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::BrowserWindow& browser = f.program->Window<app::BrowserWindow>();
    QWidget surface;
    FormRenderer renderer(browser, surface);
    EXPECT_NE(qobject_cast<QTextBrowser*>(renderer.WidgetOf(browser.pageView)), nullptr);
    EXPECT_NE(renderer.WidgetOf(browser.addressField), nullptr);
}

}  // namespace
}  // namespace tesmora::qt
