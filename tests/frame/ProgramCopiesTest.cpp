// Two copies of the program started from one program folder: each keeps its own last report, so
// that what either copy does with its report after the other has run (the viewer shown again, the
// word-processor and spreadsheet copies, Append) uses its own report.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "frame/WorkbookCells.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "support/ProgramFixture.hpp"
#include "table/TestTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using Lines = std::vector<std::string>;

// Starts a program as the user does, with one variable in its table.
void StartWithVariable(Program& program, const std::string& variable) {
    ASSERT_TRUE(program.Start({}));
    program.Window<app::MainWindow>().FormActivate();
    program.Frame.UiEnglish = true;
    test::FillTable(program, {{variable, {"1", "2", "4", "8"}}});
    tablewindows::ResetAnalysisDialogs(program);
}

// Runs DESCRIBE on the table's variable from the menu, as the user does; the copy's viewer shows
// the report.
void RunDescribe(Program& program, ui::HeadlessHost& host) {
    host.OnShowModal("TTyrnaDesForm", [](ui::Form& form) {
        auto& dialog = static_cast<pattern::PatternDialog&>(form);
        dialog.offeredVariables.SetSelected(0, true);
        dialog.offeredVariables.ItemIndex = 0;
        dialog.analysedArrow.Click();
        dialog.runButton.Click();
        return ui::ModalResult::Cancel;
    });
    program.Window<app::MainWindow>().patternDescriptionItem.Click();
}

bool Holds(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

Lines Read(const std::filesystem::path& path) { return io::ReadTextFile(path).value_or(Lines{"<none>"}); }

TEST(ProgramCopies, EachCopyKeepsItsOwnLastReportWhateverItDoesWithItLater) {
    ProgramFixture f;
    Program& first = *f.program;
    StartWithVariable(first, "alpha");
    RunDescribe(first, f.host);
    app::ReportViewer& viewer = first.Window<app::ReportViewer>();
    const Lines firstReport = viewer.lastReportText.Lines.Strings();
    ASSERT_TRUE(Holds(firstReport, "alpha"));
    EXPECT_EQ(first.Frame.LastOutputPath, first.Frame.OutputDir / "vemi_akt.txt") << "a copy alone keeps the name";

    // A second copy from the same program folder runs another analysis.
    ui::HeadlessHost secondHost;
    secondHost.SetUserDataDir(f.UserDataDir());
    secondHost.SetTempDir(f.Path("tmp"));
    auto second = std::make_unique<Program>(secondHost, f.ProgDir());
    StartWithVariable(*second, "omega");
    RunDescribe(*second, secondHost);
    const std::filesystem::path secondFile = second->Frame.LastOutputPath;
    EXPECT_EQ(secondFile, first.Frame.OutputDir / "vemi_akt_2.txt");
    const Lines secondReport = Read(secondFile);
    ASSERT_TRUE(Holds(secondReport, "omega"));
    EXPECT_EQ(second->Window<app::ReportViewer>().Caption, secondFile.string());

    // The file the first copy's viewer names still holds its report, and the viewer shown again
    // (View > "Current output file") shows it.
    EXPECT_EQ(viewer.Caption, first.Frame.LastOutputPath.string());
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    viewer.ShowCompleteOutput();
    viewer.pages.SelectPage(0);
    EXPECT_EQ(viewer.lastReportText.Lines, firstReport);

    // The word processor's copy and the spreadsheet's workbook hold the first copy's report; the
    // second copy's report stays as it was.
    viewer.lastReportWordButton.Click();
    const std::string page = ProgramFixture::ReadFile(f.host.OpenedDocuments().back());
    EXPECT_NE(page.find("alpha"), std::string::npos);
    EXPECT_EQ(page.find("omega"), std::string::npos);
    second->Window<app::ReportViewer>().lastReportWordButton.Click();
    EXPECT_NE(secondHost.OpenedDocuments().back(), f.host.OpenedDocuments().back()) << "a copy of its own";
    EXPECT_EQ(ProgramFixture::ReadFile(f.host.OpenedDocuments().back()), page);

    viewer.lastReportSpreadsheetButton.Click();
    const std::filesystem::path workbook = f.host.OpenedDocuments().back();
    ASSERT_EQ(workbook.extension(), ".xlsx");
    std::string cells;
    for (const auto& [address, cell] : test::ReadWorkbookCells(workbook, f.Path("unpacked"))) cells += cell.Value + "\n";
    EXPECT_NE(cells.find("alpha"), std::string::npos);
    EXPECT_EQ(cells.find("omega"), std::string::npos);
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    EXPECT_EQ(Read(secondFile), secondReport);

    // The second copy's spreadsheet button hands on its own report, and the first copy's report
    // file stays as it was.
    second->Window<app::ReportViewer>().lastReportSpreadsheetButton.Click();
    const std::filesystem::path secondWorkbook = secondHost.OpenedDocuments().back();
    ASSERT_EQ(secondWorkbook.extension(), ".xlsx");
    EXPECT_NE(secondWorkbook, workbook) << "a workbook of its own";
    std::string secondCells;
    for (const auto& [address, cell] : test::ReadWorkbookCells(secondWorkbook, f.Path("unpacked2")))
        secondCells += cell.Value + "\n";
    EXPECT_NE(secondCells.find("omega"), std::string::npos);
    EXPECT_EQ(secondCells.find("alpha"), std::string::npos);
    EXPECT_EQ(Read(first.Frame.LastOutputPath), firstReport);
    EXPECT_EQ(Read(secondFile), secondReport);

    // Append collects the first copy's report.
    viewer.AppendToCompleteOutput();
    EXPECT_EQ(viewer.completeOutputText.Lines, firstReport);

    // When the first copy has ended, a copy started then writes the designed file again; the
    // second copy keeps its own.
    f.Recreate();
    StartWithVariable(*f.program, "beta");
    EXPECT_EQ(f.Frame().LastOutputPath, f.Frame().OutputDir / "vemi_akt.txt");
    RunDescribe(*f.program, f.host);
    EXPECT_EQ(Read(secondFile), secondReport);
}

}  // namespace
}  // namespace tesmora::run
