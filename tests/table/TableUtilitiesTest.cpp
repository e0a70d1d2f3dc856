/*
 * Runs the grid and dialog helpers against a started program that TestTable builds from a list of
 * variables. Each test fills the data grid (names in row 0, case numbers in column 0) and the
 * variable grid (one row per variable from row 1), calls one routine, and then checks the grids,
 * dialog lists, host messages or column widths. The cases cover refilling the analysis dialogs,
 * the group definition caption, turning text columns into codes, reading column values, sizing
 * columns and the smaller grid helpers.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/DataFiles.hpp"
#include "run/VariableHoverText.hpp"
#include "table/Coding.hpp"
#include "table/GridRows.hpp"
#include "table/GroupKinds.hpp"
#include "table/ListBoxTexts.hpp"
#include "table/NumberTexts.hpp"
#include "table/TestTable.hpp"
#include "table/TextToCodes.hpp"

namespace tesmora::table {
namespace {

using test::TestTable;
using test::TestVariable;
using Texts = std::vector<std::string>;

// Reads one data column from row 1 to the last row, skipping row 0, which FillTable fills with the
// variable's name. Index i is therefore case i + 1, so coded[99] is case 100.
Texts Column(TestTable& t, int col) {
    Texts cells;
    for (int row = 1; row < t.Data().RowCount(); ++row) cells.push_back(t.Data().Cell(col, row));
    return cells;
}

// Three variables: a number, a string (type "string=8;") and a date (type "date=;"). The dialogs
// differ in which of these they may offer.
TEST(ResetAnalysisDialogs, EveryDialogRefillsItsListsAndDropsItsChoices) {
    TestTable t(
        {{"num", {"1"}}, {"name", {"a"}, "", "none", "", "string=8;"}, {"when", {""}, "", "none", "", "date=;"}});
    run::Program& p = t.Program();
    // Every list in which a dialog keeps the variables already chosen. Each gets a "stale" item so
    // that an empty list afterwards shows the reset cleared it.
    std::vector<ui::ListBox*> chosen = {&p.Window<comparisons::ComparisonDialog>().dependentVariables,
                                        &p.Window<relations::RelationshipDialog>().conditionVariable,
                                        &p.Window<pattern::PatternDialog>().variableWeights,
                                        &p.Window<datamgmt::StatisticalFunctionDialog>().chosenVariables,
                                        &p.Window<datamgmt::UnivariateFunctionDialog>().chosenVariables,
                                        &p.Window<datamgmt::BivariateFunctionDialog>().yVariable,
                                        &p.Window<datamgmt::CountValuesDialog>().countedVariables,
                                        &p.Window<datamgmt::RecodeDialog>().recodedVariables,
                                        &p.Window<rbridge::RAnalysisDialog>().controlClusteringVariable};
    for (ui::ListBox* list : chosen) list->Add("stale");
    // A text field that is not a list, which the reset is expected to empty as well.
    p.Window<pattern::PatternDialog>().imputedDataFile.Text = "out_imp.kvd";

    tablewindows::ResetAnalysisDialogs(p);

    // The analysis dialogs offer the text variable greyed.
    for (const ui::ListBox* offered : {&p.Window<comparisons::ComparisonDialog>().offeredVariables,
                                       &p.Window<relations::RelationshipDialog>().offeredVariables,
                                       &p.Window<pattern::PatternDialog>().offeredVariables,
                                       &p.Window<rbridge::RAnalysisDialog>().offeredVariables}) {
        // Item 1 is "name", the string variable: these dialogs still list it but disable it.
        EXPECT_EQ(offered->Items, (Texts{"num", "name", "when"}));
        EXPECT_FALSE(offered->ItemEnabled(1));
    }
    // The data management dialogs leave the string out entirely, and the count dialog also drops
    // the date.
    const Texts notString{"num", "when"};
    EXPECT_EQ(p.Window<datamgmt::UnivariateFunctionDialog>().offeredVariables.Items, notString);
    EXPECT_EQ(p.Window<datamgmt::BivariateFunctionDialog>().offeredVariables.Items, notString);
    EXPECT_EQ(p.Window<datamgmt::RecodeDialog>().offeredVariables.Items, notString);
    EXPECT_EQ(p.Window<datamgmt::StatisticalFunctionDialog>().offeredVariables.Items, notString);
    EXPECT_EQ(p.Window<datamgmt::CountValuesDialog>().offeredVariables.Items, Texts{"num"});
    // Name() in the failure message tells which of the nine lists kept an item.
    for (ui::ListBox* list : chosen) EXPECT_EQ(list->Count(), 0) << list->Name();
    EXPECT_EQ(p.Window<pattern::PatternDialog>().imputedDataFile.Text, "");
}

// The narrower reset refills the offered lists but leaves the recode choices and the imputed file
// name alone.
TEST(ResetAnalysisDialogs, TheStatisticalDialogsAloneKeepTheOthersAsTheyAre) {
    TestTable t({TestVariable{"v", {"1"}}});
    run::Program& p = t.Program();
    p.Window<datamgmt::RecodeDialog>().recodedVariables.Add("kept");
    p.Window<pattern::PatternDialog>().imputedDataFile.Text = "kept";
    tablewindows::ResetStatisticalDialogs(p);
    EXPECT_EQ(p.Window<relations::RelationshipDialog>().offeredVariables.Items, Texts{"v"});
    EXPECT_EQ(p.Window<datamgmt::RecodeDialog>().recodedVariables.Items, Texts{"kept"});
    EXPECT_EQ(p.Window<pattern::PatternDialog>().imputedDataFile.Text, "kept");
}

// Word is written into the group kind cell, and English picks the interface language. "none" and
// "nincs" give the same colour in either language, and "kódokkal" still gives the English text, so
// a kind is recognised by its word in both languages. An empty word and "Codes" give only the "1:
// " prefix on the plain colour, so the match is case-sensitive.
TEST(GroupDefinitionCaption, DescribesTheKindInTheLanguageOnItsColour) {
    struct Case {
        std::string Word;
        bool English;
        std::string Text;
        ui::Color Colour;
    };
    const ui::Color plain = ui::clBtnFace;
    const Case cases[] = {
        {"none", true, "1: Group def.: none", ui::RgbColor(249, 249, 249)},
        {"nincs", false, "1: Csoportdef.: nincs", ui::RgbColor(249, 249, 249)},
        {"kódokkal", true, "1: Group def. with codes", ui::RgbColor(185, 255, 255)},
        {"intervals", false, "1: Csoportdef. övezetekkel", ui::RgbColor(255, 164, 209)},
        {"", true, "1: ", plain},
        {"Codes", true, "1: ", plain},
    };
    for (const Case& c : cases) {
        TestTable t({{"v", {"1"}, "", c.Word}}, c.English);
        const run::GroupDefinitionCaption caption = run::DescribeGroupDefinition(t.Program(), 1);
        EXPECT_EQ(caption.Text, c.Text);
        EXPECT_EQ(caption.Colour, c.Colour) << c.Word;
    }
}

// Codes follow the order in which texts first appear. " female" is trimmed, "MALE" joins "Male",
// and "árvíz" joins "ÁRVÍZ", so case is ignored for accented letters too. Each label keeps its
// first spelling, and the empty cell stays empty. The type becomes 1 to the number of codes, and
// no label exceeds 10 characters, so no warning is shown.
TEST(MakeCodesFromStrings, TextsBecomeCodesWithTheirLabels) {
    TestTable t({{"sex", {"Male", " female", "MALE", "", "ÁRVÍZ", "árvíz"}, "", "none", "", "string=8;"}});
    MakeCodesFromStrings(t.Program(), 1);
    EXPECT_EQ(Column(t, 1), (Texts{"1", "2", "1", "", "3", "3"}));
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), "1=Male;/2=female;/3=ÁRVÍZ;/");
    EXPECT_EQ(t.Vars().Cell(VarType, 1), "num=1_3;");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 1), "codes");
    EXPECT_TRUE(t.Host().Messages().empty());
}

// Labels are kept as "code=name;" separated by "/". In a label, ';' becomes ',' and '/' becomes
// '|', so "a;b", "A;B" and "a,b" all turn into "a,b" and share code 1.
TEST(MakeCodesFromStrings, TextsHoldingSemicolonsOrSlashesKeepTheirGroupsThroughSaveAndReload) {
    TestTable t({{"answer", {"a;b", "yes/no", "A;B", "x", "a,b"}, "", "none", "", "string=8;"}});
    MakeCodesFromStrings(t.Program(), 1);
    EXPECT_EQ(Column(t, 1), (Texts{"1", "2", "1", "3", "1"})) << "texts that make the same label share its code";
    const std::string labels = "1=a,b;/2=yes|no;/3=x;/";
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), labels);

    // The labels and codes must come back unchanged after saving and reading the file again, and
    // the parsed coding must still be recognised as codes with three entries.
    const std::filesystem::path file = t.f.Path("coded.kvd");
    ASSERT_TRUE(run::SaveDataFile(t.Program(), file));
    ASSERT_TRUE(run::ReadDataFile(t.Program(), file));
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), labels);
    EXPECT_EQ(Column(t, 1), (Texts{"1", "2", "1", "3", "1"}));
    GroupDefinition groups = ParseCoding(t.Program(), 1);
    EXPECT_EQ(groups.Kind, CodingKind::Codes) << "grouped analyses can use the variable";
    ASSERT_EQ(groups.Labels.Entries.size(), 3u);
    EXPECT_EQ(groups.Labels.Entries[1].Name, "yes|no");
}

// 107 cells: t1 to t105, a second t1 and "a long label". Codes run out at 100, so t101 to t105 and
// "a long label" stay as text, which makes six uncoded cells. The later t1 is still coded 1. Only
// the uncoded-cell warning appears, because "a long label" got no code and the longest coded
// label, "t100", is 4 characters.
TEST(MakeCodesFromStrings, TextsBeyondTheLimitAreCountedAndLongLabelsWarnedAbout) {
    Texts cells;
    for (int i = 1; i <= 105; ++i) cells.push_back("t" + std::to_string(i));
    cells.push_back("t1");
    cells.push_back("a long label");
    for (bool english : {true, false}) {
        TestTable t({{"v", cells}}, english);
        MakeCodesFromStrings(t.Program(), 1);
        Texts coded = Column(t, 1);
        EXPECT_EQ(coded[99], "100");
        EXPECT_EQ(coded[100], "t101") << "a text beyond the limit keeps its cell";
        EXPECT_EQ(coded[105], "1") << "a known text after the limit is still coded";
        EXPECT_EQ(coded[106], "a long label");
        EXPECT_EQ(t.Vars().Cell(VarType, 1), "num=1_100;");
        ASSERT_EQ(t.Host().Messages().size(), 1u) << "no coded label is longer than reports show";
        EXPECT_EQ(t.Host().Messages()[0].Text,
                  english ? "Warning! 6 cells were not coded: the new numeric variable has room for 100 different "
                            "texts. These cells keep their text."
                          : "Figyelem! 6 cella nem kapott kódot: az új numerikus változó legfeljebb 100 különböző "
                            "szöveget kódolhat. Ezek a cellák megtartják a szövegüket.");
    }
    // Two of the three labels exceed 10 characters. The warning lists each one with the first 10
    // characters that report headings keep, e.g. "a long label" becomes "a long lab".
    TestTable t({{"v", {"short", "a long label", "another long one"}}});
    MakeCodesFromStrings(t.Program(), 1);
    EXPECT_TRUE(t.Host().MessageShown(
        "Warning! 2 group names of the new numeric variable v are longer than 10 characters. The headings of report "
        "tables show only the first 10 characters:\n"
        "a long label \u2192 a long lab\nanother long one \u2192 another lo\n"
        "Groups whose names begin with the same 10 characters cannot be told apart there. Shorter names can be given "
        "with the \"...\" button of the variable's \"Group labels\" cell on the \"Variables\" page."));
}

// The warning names the group names that the headings of report tables cut, with what is left of
// them, and says where shorter names are given; names that fit say nothing.
TEST(MakeCodesFromStrings, AWarningNamesTheGroupNamesReportsCutAndWhereToShortenThem) {
    // Twelve names of at least 12 characters each. The warning lists only the first ten and then
    // "... and 2 more".
    Texts many;
    for (int i = 1; i <= 12; ++i) many.push_back("Department " + std::to_string(i));
    struct Case {
        Texts Cells;
        bool English;
        std::string Message;  // empty: no warning
    };
    // "Könyvelés1" is 10 characters but more than 10 bytes in UTF-8, and it raises no warning, so
    // length is counted in characters. "Értékesítés" has 11 and is cut to "Értékesíté". With one
    // long name the message uses the singular form.
    const Case cases[] = {
        {{"Könyvelés", "Könyvelés1", "Titkárság"}, false, ""},
        {{"Könyvelés", "Értékesítés", "Titkárság"},
         false,
         "Figyelem! Az osztaly új numerikus változó 1 csoportneve hosszabb 10 karakternél. Az eredménytáblázatok "
         "fejlécében csak az első 10 karakterük látszik:\nÉrtékesítés \u2192 Értékesíté\nAz ugyanazzal a 10 "
         "karakterrel kezdődő csoportok ott nem különböztethetők meg. Rövidebb neveket a \"Változók deklarációi\" "
         "lapon, a változó \"Csoportnevek\" cellájának \"...\" gombjával adhat meg."},
        {{"Sales", "Értékesítés"},
         true,
         "Warning! 1 group name of the new numeric variable osztaly is longer than 10 characters. The headings of "
         "report tables show only the first 10 characters:\nÉrtékesítés \u2192 Értékesíté\nGroups whose names begin "
         "with the same 10 characters cannot be told apart there. Shorter names can be given with the \"...\" button "
         "of the variable's \"Group labels\" cell on the \"Variables\" page."},
        {many, true,
         "Warning! 12 group names of the new numeric variable osztaly are longer than 10 characters. The headings of "
         "report tables show only the first 10 characters:\nDepartment 1 \u2192 Department\nDepartment 2 \u2192 "
         "Department\nDepartment 3 \u2192 Department\nDepartment 4 \u2192 Department\nDepartment 5 \u2192 "
         "Department\nDepartment 6 \u2192 Department\nDepartment 7 \u2192 Department\nDepartment 8 \u2192 "
         "Department\nDepartment 9 \u2192 Department\nDepartment 10 \u2192 Department\n... and 2 more\nGroups whose "
         "names begin with the same 10 characters cannot be told apart there. Shorter names can be given with the "
         "\"...\" button of the variable's \"Group labels\" cell on the \"Variables\" page."},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's second cell.
        SCOPED_TRACE(c.Cells[1]);
        TestTable t({{"osztaly", c.Cells, "", "none", "", "string=20;"}}, c.English);
        MakeCodesFromStrings(t.Program(), 1);
        if (c.Message.empty()) {
            EXPECT_TRUE(t.Host().Messages().empty());
            continue;
        }
        // Checks the count first so that reading Messages()[0] never indexes an empty vector.
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_EQ(t.Host().Messages()[0].Text, c.Message);
    }
}

// Numbers counts the cells read as numbers, and ErrorEntries lists the others as "column=row;".
// With '.', "3,5" becomes "3.5", " 4 " is trimmed to "4", and "x" (row 5) and "1.2.3" (row 6) stay
// unchanged as errors. The empty cell is neither a number nor an error. With ',', all five cells
// count, including exponent forms, and "3.5" is rewritten as "3,5".
TEST(CollectColumnValues, CellsAreReadAsWrittenBeforeTheSeparatorIsSwapped) {
    struct Case {
        char Separator;
        Texts Cells, After;
        int Numbers;
        Texts Errors;
    };
    const Case cases[] = {
        {'.', {"3.5", "3,5", " 4 ", "", "x", "1.2.3"}, {"3.5", "3.5", "4", "", "x", "1.2.3"}, 3, {"1=5;", "1=6;"}},
        {',', {"3.5", "3,5", "-2", "1e3", "1,5e1"}, {"3,5", "3,5", "-2", "1e3", "1,5e1"}, 5, {}},
    };
    for (const Case& c : cases) {
        TestTable t({{"v", c.Cells, "", "none", "", "string=8;"}}, true, c.Separator);
        ColumnConversion conversion = CollectColumnValues(t.Program(), 1);
        EXPECT_EQ(conversion.Numbers, c.Numbers) << c.Separator;
        EXPECT_EQ(conversion.ErrorEntries, c.Errors) << c.Separator;
        EXPECT_EQ(Column(t, 1), c.After) << c.Separator;
    }
}

// A width is characters × 7 + 4 at 10 points. There are three widths: the case number column plus
// the two variables.
TEST(ColumnWidths, ColumnsFitTheirNamesOrTheirTexts) {
    // At 10 points every character is 7 pixels wide.
    TestTable t({{"ab", {"1", "123456", "1", "1"}}, {"abcdef", {"1", "1", "1", "1"}}});
    t.Frame().FontSize = 10;
    tablewindows::FitColumnsToNames(t.Program());
    ASSERT_EQ(t.Data().ColWidths.size(), 3u);
    // FitColumnsToNames uses the names only, so "ab" gives 18 even though a cell holds "123456".
    EXPECT_EQ(t.Data().ColWidth(1), 2 * 7 + 4);
    EXPECT_EQ(t.Data().ColWidth(2), 6 * 7 + 4);

    t.Data().SetRowCount(30);
    t.Data().SetCell(2, 15, "a text in the middle");
    t.Data().SetCell(2, 29, "the last case");
    t.Data().SetCell(0, 29, "29");
    // Column 0 fits "29", and column 1 fits "123456" (6 characters). Column 2 fits "the last case"
    // (13 characters, 95 pixels), while the 20-character text in row 15 leaves no mark, so not
    // every row is measured.
    tablewindows::AutoSizeDataColumns(t.Program());
    EXPECT_EQ(t.Data().ColWidth(0), 2 * 7 + 4);
    EXPECT_EQ(t.Data().ColWidth(1), 6 * 7 + 4);
    EXPECT_EQ(t.Data().ColWidth(2), 13 * 7 + 4);

    // A text written in the middle widens its column; a shorter one narrows none.
    t.Data().SetCell(1, 14, "a number: 12345");
    t.Data().SetCell(2, 14, "short");
    // The longer text widens column 1 to 15 characters. "short" is narrower than column 2's 13
    // characters, so column 2 keeps its width.
    tablewindows::WidenDataColumnsToCells(t.Program(), {2, 14, 1, 14});
    EXPECT_EQ(t.Data().ColWidth(1), 15 * 7 + 4);
    EXPECT_EQ(t.Data().ColWidth(2), 13 * 7 + 4);
}

// The definitions' shown columns are as wide as designed, or as their heading or widest text in
// the font (7 pixels a character at 10 points, 14 at 20); the analyses' columns stay hidden.
TEST(ColumnWidths, TheDefinitionColumnsFitTheirHeadingsAndTextsAndKeepTheirDesignedWidths) {
    // Each shown width is the larger of the designed width and the heading or widest text. At 10
    // points, the 18-character labels cell gives 130, and the 11-character heading "Csop. típus"
    // (81) stays at the designed 100. At 20 points that heading gives 11 × 14 + 4 = 158. Columns 0
    // and 2 keep 50 and 150 at both sizes, and the last four stay 0 even with a help text.
    TestTable t({{"ab", {"1"}}, {"abcdef", {"1"}, "1=male;/2=female;/", "codes"}});
    ASSERT_EQ(t.Vars().Cell(table::VarGroupKind, 0), "Csop. típus");
    t.Vars().SetCell(table::VarHelp, 2, "a help text that stays hidden");
    t.Frame().FontSize = 10;
    tablewindows::FitVariableGridColumns(t.Program());
    EXPECT_EQ(t.Vars().ColWidths, (std::vector<int>{50, 100, 150, 100, 18 * 7 + 4, 100, 100, 0, 0, 0, 0}));
    t.Frame().FontSize = 20;
    tablewindows::FitVariableGridColumns(t.Program());
    EXPECT_EQ(t.Vars().ColWidths, (std::vector<int>{50, 9 * 14 + 4, 150, 8 * 14 + 4, 18 * 14 + 4, 11 * 14 + 4,
                                                    7 * 14 + 4, 0, 0, 0, 0}));
}

// Case 2's "9" is renumbered to "2", and the variable number "1." becomes "1".
TEST(TableUtilities, GridRoutines) {
    TestTable t({{"a", {"1", "2"}, "1=x;/", "codes"}, {"b", {"3", "4"}, "", "codes"}});
    t.Data().SetCell(0, 2, "9");
    t.Vars().SetCell(VarNumber, 1, "1.");
    RenumberRows(t.Cases(), t.Dictionary());
    EXPECT_EQ(t.Data().Cell(0, 2), "2");
    EXPECT_EQ(t.Vars().Cell(VarNumber, 1), "1");
    // A second pass finds every number already right and leaves the revision unchanged, so only
    // cells that differ are written.
    std::uint64_t revision = t.Data().Revision();
    RenumberRows(t.Cases(), t.Dictionary());
    EXPECT_EQ(t.Data().Revision(), revision) << "numbers that stand are no change";

    // Variable 1 has labels and keeps "codes". Variable 2 has none and, called with false, gets
    // the word "nincs".
    SetGroupKindNoneIfNoLabels(t.Dictionary(), 1, true);
    SetGroupKindNoneIfNoLabels(t.Dictionary(), 2, false);
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 1), "codes");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 2), "nincs");

    t.Vars().SetCell(VarHelp, 1, "help");
    // Every column of the row is emptied, including the help text set just before.
    ClearVariableRow(t.Dictionary(), 1);
    for (int col = 0; col < VarColumnCount; ++col) EXPECT_EQ(t.Vars().Cell(col, 1), "") << col;

    // The lookup is case-sensitive: "Codes" is not recognised and gives None.
    EXPECT_EQ(GroupTypeOf("Codes"), GroupKind::None);
}

// The list is refilled on each call, so the "old" item added before it disappears. Empty pieces
// between slashes are kept, a trailing slash adds nothing, "/" gives one empty item, and "" gives
// an empty list.
TEST(TableUtilities, SplitSlashListKeepsEmptyPieces) {
    TestTable t({});
    ui::ListBox& list = t.Program().Window<comparisons::ComparisonDialog>().measurementLevels;
    const std::pair<std::string, Texts> cases[] = {
        {"a//b", {"a", "", "b"}}, {"a/b/", {"a", "b"}}, {"", {}}, {"/", {""}}, {"1/2/3", {"1", "2", "3"}},
    };
    for (const auto& [text, items] : cases) {
        list.Add("old");
        SplitSlashList(text, list);
        EXPECT_EQ(list.Items, items) << text;
    }
}

// The filter runs on every change. The inputs build on one another, so a rejected keystroke leaves
// the edit at the last accepted text: "1-,5." and "1-,5a" both end as "1-,5". Unfinished numbers
// such as "1-" and "1-," are accepted.
TEST(TableUtilities, FilterNumericEditUndoesAKeystrokeThatMakesNoNumber) {
    TestTable t({});
    ui::Edit& edit = t.Program().Window<pattern::PatternDialog>().imputedDataFile;
    edit.OnChange = [&] { FilterNumericEdit(edit); };
    const std::pair<std::string, std::string> typed[] = {
        {"1", "1"},        {"1-", "1-"},      {"1-,", "1-,"},   {"1-,5", "1-,5"},
        {"1-,5.", "1-,5"}, {"1-,5a", "1-,5"}, {"-2.5", "-2.5"},
    };
    for (const auto& [text, kept] : typed) {
        edit.SetText(text);
        EXPECT_EQ(edit.Text, kept) << text;
    }
}

}  // namespace
}  // namespace tesmora::table
