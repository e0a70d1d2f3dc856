// The tables of the pattern, relationship and comparison reports, read from their HTML pages: every
// figure of a table stands in a column that its heading names.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/RoleMoves.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "pattern/impute/Impute.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "pattern/residue/Residue.hpp"
#include "qt/QtConvert.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

using Row = std::vector<QString>;
using Table = std::vector<Row>;

// Each table of an HTML page with its rows' cells. Fails the test when the page is not well-formed.
std::vector<Table> TablesOf(const std::filesystem::path& page) {
    // A failed open only records a failure and does not return: the reader still runs on the file,
    // and the tables gathered, if any, are returned.
    QFile file(QString::fromStdString(page.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    // The page is read as XML, so it must be well-formed. Element names are compared exactly with
    // upper-case TABLE, TR and TD, so tags written in lower case would be passed over.
    QXmlStreamReader xml(&file);
    std::vector<Table> tables;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only start tags count. Each TABLE opens a new table, each TR a new row of the latest
        // table, and each TD a cell of the latest row. A TR before any TABLE, or a TD before any
        // TR, is dropped. A TABLE nested in a cell starts a new table, and the rows after it go
        // there.
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"TABLE") tables.emplace_back();
        else if (xml.name() == u"TR" && !tables.empty()) tables.back().emplace_back();
        else if (xml.name() == u"TD" && !tables.empty() && !tables.back().empty())
            tables.back().back().push_back(xml.readElementText());
    }
    // The check comes after the loop, so a malformed page still returns the tables read up to the
    // error. readElementText in its default mode also sets an error when a cell holds child
    // elements, and that error is reported here too.
    EXPECT_FALSE(xml.hasError()) << ToUtf8(xml.errorString()) << " at line " << xml.lineNumber();
    return tables;
}

// A cell that shows a figure: a number with its sign and significance mark.
bool IsFigure(const QString& cell) {
    // Matches an optional sign and digits with an optional dot or comma part, or a bare fraction
    // such as ".5". A run of * or + marks may follow, with blanks around. So "-1.25 **", "3," and
    // " ,5" match, while "", "n.s." and "12a" do not. The static pattern is compiled once for all
    // calls.
    static const QRegularExpression figure(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*[*+]*\\s*$"));
    return figure.match(cell).hasMatch();
}

// A row of figures: one that begins with a figure, as a row under an "Index" or a count heading
// does. (A row that begins with a label is not told from a heading whose column labels are
// numbers, and is left alone.)
bool IsFigureRow(const Row& row) { return !row.empty() && IsFigure(row.front()); }

// The rows of figures of a table with a figure in a column that no row of its heading names, or
// with a filled cell beyond the heading's last column. The heading is the rows above the first row
// of figures; a table without one is left alone.
std::vector<std::string> RowsOutsideTheirHeading(const Table& table) {
    // The heading is every row above the first row of figures. A table whose very first row is
    // figures, or that has no figure row at all, has no heading and is skipped.
    const auto firstFigures = std::find_if(table.begin(), table.end(), IsFigureRow);
    if (firstFigures == table.begin() || firstFigures == table.end()) return {};
    // named[c] becomes true when any heading row has non-blank text in column c. Its size is the
    // widest heading row's. Example: heading rows {"", "Mean"} and {"", "", "SD"} give {false,
    // true, true}.
    std::vector<bool> named;
    for (auto heading = table.begin(); heading != firstFigures; ++heading) {
        if (heading->size() > named.size()) named.resize(heading->size(), false);
        for (std::size_t c = 0; c < heading->size(); ++c) named[c] = named[c] || !(*heading)[c].trimmed().isEmpty();
    }
    std::vector<std::string> outside;
    // Rows of labels between the figure rows are skipped. Column 0 is also skipped, since it holds
    // the row's own leading figure.
    for (auto row = firstFigures; row != table.end(); ++row) {
        if (!IsFigureRow(*row)) continue;
        bool misplaced = false;
        for (std::size_t c = 1; c < row->size(); ++c) {
            const QString& cell = (*row)[c];
            // Past the heading's width, any non-blank cell counts as misplaced. Inside it, only a
            // figure in an unnamed column does. With named {false, true, true}, the row {"1",
            // "2.5", "", "x"} is misplaced because of the "x" in column 3. {"1", "", "4"} is not
            // misplaced.
            if (c >= named.size() ? !cell.trimmed().isEmpty() : IsFigure(cell) && !named[c]) misplaced = true;
        }
        // The row is joined with TABs so that a failing expectation prints the whole row.
        if (misplaced) outside.push_back(ToUtf8(QStringList(row->begin(), row->end()).join(u'\t')));
    }
    return outside;
}

// Twenty-four cases: three measures (the third with a missing value), two discrete variables,
// two grouping variables and a clustering variable.
const std::vector<test::TestVariable> kFamilyVariables = {
    {"y1", {"2.1", "3.4", "1.9", "5.6", "4.4", "3.3", "2.8", "6.2", "5.1", "7.7", "4.9", "6.6",
            "8.1", "5.5", "6.0", "7.2", "1.2", "9.8", "4.4", "0.5", "7.7", "3.1", "5.0", "6.3"}},
    {"y2", {"1.1", "2.9", "2.5", "4.8", "4.0", "3.9", "1.7", "5.5", "6.1", "6.9", "5.2", "7.3",
            "7.7", "4.6", "6.8", "8.0", "2.2", "8.8", "3.5", "1.4", "6.4", "2.6", "4.1", "7.0"}},
    {"y3", {"12", "15", "11", "19", "", "14", "13", "21", "18", "24", "17", "20",
            "25", "16", "19", "22", "10", "27", "15", "9", "23", "12", "18", "20"}},
    {"d1", {"1", "2", "1", "3", "2", "2", "1", "3", "2", "3", "2", "3", "3", "2", "2", "3", "1", "3", "2", "1", "3", "1", "2", "3"}},
    {"d2", {"1", "1", "2", "3", "2", "1", "1", "3", "3", "3", "2", "2", "3", "2", "3", "3", "1", "3", "1", "1", "2", "2", "2", "3"}},
    {"g", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"},
     "1=first;/2=second;/", "codes"},
    {"h", {"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3", "1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3"},
     "1=low;/2=middle;/3=high;/", "codes"},
    {"c", {"1", "1", "1", "2", "2", "1", "1", "2", "2", "3", "2", "3", "3", "2", "3", "3", "1", "3", "2", "1", "3", "1", "2", "3"}},
};

// Copies the program folder's stattab tree into the test table's program folder, recursively,
// overwriting files already there. ComparisonRun does this before it opens its dialog.
void CopyCriticalTables(test::TestTable& t) {
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", t.f.ProgDir() / "stattab",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// One run of a family's analysis, its report written as a page: the page's tables.
struct FamilyRun {
    // Labels the run in the scoped trace.
    std::string Name;
    // Builds a fresh table in the language given, runs the analysis, and returns the tables of its
    // HTML report.
    std::function<std::vector<Table>(bool english)> Run;
};

// code and arrange are captured by value, because the FamilyRun is stored and called after this
// function returns.
FamilyRun PatternRun(int code, std::function<void(test::PatternTable&)> arrange) {
    return {"pattern " + std::to_string(code), [code, arrange](bool english) {
                test::PatternTable t(code, kFamilyVariables, english);
                // HTML output is set before arrange and Run, so the report is written as a page to
                // ReportPath.
                t.Frame().OutputFormat = run::ReportFormat::Html;
                arrange(t);
                t.Run();
                return TablesOf(t.Frame().ReportPath);
            }};
}

FamilyRun RelationshipRun(int code, std::function<void(test::RelationshipTable&)> arrange) {
    return {"relationship " + std::to_string(code), [code, arrange](bool english) {
                test::RelationshipTable t(kFamilyVariables, english);
                t.Frame().OutputFormat = run::ReportFormat::Html;
                // The dialog is activated for the analysis before arrange moves variables into its
                // roles. The run then starts by clicking the run button, as a user would.
                t.Activate(code);
                arrange(t);
                t.Dialog.runButton.Click();
                return TablesOf(t.Frame().ReportPath);
            }};
}

FamilyRun ComparisonRun(int code, std::vector<std::string> dependent, std::vector<std::string> grouping) {
    // dependent and grouping are copied into the lambda, so the vectors passed in need not outlive
    // the call.
    return {"comparison " + std::to_string(code), [code, dependent, grouping](bool english) {
                test::TestTable t(kFamilyVariables, english);
                CopyCriticalTables(t);
                auto& dialog = t.Program().Window<comparisons::ComparisonDialog>();
                // The steps run in this order: reset the dialogs, set the analysis code, activate
                // the form, set the output format, then assign roles. The grouping arrow is used
                // only when grouping names were given; the one-way repeated run has none.
                tablewindows::ResetAnalysisDialogs(t.Program());
                t.Frame().AnalysisCode = code;
                dialog.FormActivate();
                t.Frame().OutputFormat = run::ReportFormat::Html;
                comparisons::MoveToRole(dialog, dependent, dialog.dependentArrow);
                if (!grouping.empty()) comparisons::MoveToRole(dialog, grouping, dialog.groupingArrow);
                dialog.runButton.Click();
                return TablesOf(t.Frame().ReportPath);
            }};
}

TEST(ReportTables, EveryFigureOfTheFamiliesTablesStandsUnderItsHeading) {
    // Builds an arrange step that only moves the given names to the analysed role, for runs that
    // need nothing else.
    const auto analysed = [](std::vector<std::string> names) {
        return [names](test::PatternTable& t) { t.Move(names, t.Dialog.analysedArrow); };
    };
    // Ten pattern runs, five relationship runs and six comparison runs. Each is made once in
    // English and once in Hungarian.
    const std::vector<FamilyRun> runs = {
        PatternRun(pattern::DescribeCode,
                   [](test::PatternTable& t) {
                       t.Move({"y1", "y2", "y3"}, t.Dialog.analysedArrow);
                       t.Move({"g"}, t.Dialog.conditionArrow);
                       t.Dialog.correlationMatrix.SetChecked(true);
                       t.Dialog.compareGroupCorrelations.SetChecked(true);
                   }),
        PatternRun(pattern::ImputeCode, analysed({"y1", "y2", "y3"})),
        PatternRun(pattern::ResidueCode, analysed({"y1", "y2"})),
        PatternRun(pattern::ClusterCode,
                   [](test::PatternTable& t) {
                       t.Move({"y1", "y2"}, t.Dialog.analysedArrow);
                       t.Dialog.smallestReportedSize.Text = "2";
                       t.Dialog.largestReportedSize.Text = "3";
                       t.Dialog.relocateAfterHierarchy.SetChecked(true);
                   }),
        PatternRun(pattern::RelocateCode,
                   [](test::PatternTable& t) {
                       t.Move({"y1", "y2"}, t.Dialog.analysedArrow);
                       t.Dialog.clusterCount.Text = "3";
                   }),
        PatternRun(pattern::CfaCode, analysed({"d1", "d2"})),
        PatternRun(pattern::ExaconCode, analysed({"d1", "d2"})),
        PatternRun(pattern::CentroidCode,
                   [](test::PatternTable& t) {
                       t.Move({"y1", "y2"}, t.Dialog.analysedArrow);
                       t.Move({"c"}, t.Dialog.selectedArrow);
                       t.Move({"h"}, t.Dialog.groupingArrow);
                   }),
        PatternRun(pattern::DensePointCode, analysed({"y1", "y2"})),
        PatternRun(pattern::ValidationCode,
                   [](test::PatternTable& t) {
                       t.Move({"y1", "y2"}, t.Dialog.analysedArrow);
                       t.Move({"c"}, t.Dialog.startingArrow);
                       t.Dialog.repetitions.Text = "3";
                   }),
        RelationshipRun(relations::CorrelationRegressionCode,
                        [](test::RelationshipTable& t) {
                            t.Move({"y1"}, t.Dialog.xArrow);
                            t.Move({"y2"}, t.Dialog.yArrow);
                        }),
        RelationshipRun(relations::CorrelationMatrixCode,
                        [](test::RelationshipTable& t) { t.Move({"y1", "y2", "y3"}, t.Dialog.xArrow); }),
        RelationshipRun(relations::MultipleRegressionCode,
                        [](test::RelationshipTable& t) {
                            t.Move({"y1", "y2"}, t.Dialog.xArrow);
                            t.Move({"y3"}, t.Dialog.yArrow);
                            t.Dialog.basicStatistics.Checked = true;
                            t.Dialog.listCoefficients.Checked = true;
                            t.Dialog.listPartialCorrelations.Checked = true;
                        }),
        RelationshipRun(relations::CrosstabCode,
                        [](test::RelationshipTable& t) {
                            t.Move({"d1"}, t.Dialog.xArrow);
                            t.Move({"d2"}, t.Dialog.yArrow);
                        }),
        RelationshipRun(relations::ItemAnalysisCode,
                        [](test::RelationshipTable& t) {
                            t.Move({"y1", "y2", "y3"}, t.Dialog.xArrow);
                            t.Dialog.basicStatistics.Checked = true;
                        }),
        ComparisonRun(comparisons::OneWayIndependentCode, {"y1"}, {"h"}),
        ComparisonRun(comparisons::OneWayRepeatedCode, {"y1", "y2", "y3"}, {}),
        ComparisonRun(comparisons::TwoWayIndependentCode, {"y1"}, {"g", "h"}),
        ComparisonRun(comparisons::TwoWayMixedCode, {"y1", "y2"}, {"g"}),
        ComparisonRun(comparisons::TwoWayRankCode, {"y1"}, {"g", "h"}),
        ComparisonRun(comparisons::InterRaterCode, {"y1"}, {"c"}),
    };
    for (const FamilyRun& run : runs) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(run.Name + (english ? " English" : " Hungarian"));
            // Each call builds its own table and program, so the two languages share no state.
            const std::vector<Table> tables = run.Run(english);
            // Every report must hold at least one table. The comparison with an empty vector
            // prints the misplaced rows of each table that fails.
            EXPECT_FALSE(tables.empty());
            for (const Table& table : tables) EXPECT_EQ(RowsOutsideTheirHeading(table), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
