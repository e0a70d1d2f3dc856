/*
 * Writes the design part of a two-way report: the factor names with the table of sample sizes, the
 * design check that decides whether a group can be analysed, the head of each dependent variable,
 * and the refusal and note of an incomplete design. Every frequency table goes through
 * WriteTwoWayTable, which lays the chosen columns out in blocks and repeats the rows under each
 * block heading; CountTableHeading is written above each one. Each text is picked by the run's
 * interface language through Program::Text, and all lines go to the FilteredReport given.
 */
#include "comparisons/TwoWayTables.hpp"

#include <algorithm>
#include <vector>

#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// Counts the total column too: 15 columns with cases plus the total make 16, printed as one block
// of 11 and one of 5.
constexpr std::size_t kTableColumnsPerBlock = 11;

// A column label of more than five letters, all in lower case (ASCII letters).
std::string ColumnHeading(std::string label) {
    // Length is counted in UTF-8 characters, not bytes; only labels longer than five characters
    // are lowered, one char at a time.
    if (table::Utf8Length(label) <= 5) return label;
    for (char& c : label) c = table::LowerChar(c);
    return label;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// One error line for each dimension with fewer than two lines, so both may appear, then the
// closing line once.
void WriteTooFewLines(const run::Program& program, bool rows, bool columns, run::FilteredReport& out) {
    if (rows) {
        out.Line(program.Text("ERROR: Number of nonempty rows is less than 2.",
                              " HIBA: A nem üres sorok száma kisebb, mint 2."));
    }
    if (columns) {
        out.Line(program.Text("ERROR: Number of nonempty columns is less than 2.",
                              " HIBA: A nem üres oszlopok száma kisebb, mint 2."));
    }
    out.Line(program.Text("No analysis is performed.", " Emiatt elemzés nem végezhető."));
}

// The heading of a table of counts: factor A's name, then what its columns are; the Hungarian one
// begins with a TAB.
std::string CountTableHeading(const TwoWayNames& names) {
    std::string a = names.A();
    const auto length = table::Utf8Length(a);
    // Pads the name to 20 characters so the title after the TAB lines up: a 3-character name gets
    // 17 blanks, one of 20 or more gets none.
    if (length < 20) a.append(20 - length, ' ');
    if (names.Program.Frame.UiEnglish) return a + "\t" + names.ColumnFactorTitle();
    return "\t" + a + "\t" + names.ColumnFactorTitle();
}

}  // namespace

std::string TwoWayNames::A() const { return Program.Table.vnam[static_cast<std::size_t>(Factors.A)]; }
std::string TwoWayNames::B() const { return Program.Table.vnam[static_cast<std::size_t>(Factors.B)]; }

std::string TwoWayNames::ColumnFactorTitle() const {
    // The coding of factor B picks the wording: observed values get the "values" title, any other
    // coding the "groups" one.
    const bool observed = Factors.ColumnCoding->Kind == table::CodingKind::Observed;
    if (Program.Frame.UiEnglish) {
        return (observed ? "Values of variable " : "Groups/categories of variable: ") + Quoted(B());
    }
    return observed ? table::HunArticleName(B(), 'A') + " változó értékei" : "'" + B() + "' szerinti csoportok";
}

std::string PaddedToDoubleWidth(const std::string& text, int width) {
    // Each character counts twice against the width: with width 24 a 4-character label gets 16
    // blanks, and one of 12 or more gets none.
    const int blanks = width - 2 * static_cast<int>(table::Utf8Length(text));
    return blanks > 0 ? text + std::string(static_cast<std::size_t>(blanks), ' ') : text;
}

void WriteTwoWayTable(const TwoWayNames& names, const TwoWayCounts& counts, TwoWayTableRows mode,
                      run::FilteredReport& out) {
    const run::Program& program = names.Program;
    const bool all = mode == TwoWayTableRows::All;
    const int totalColumn = counts.Columns() + 1;
    const int totalRow = counts.Rows() + 1;
    std::vector<int> columns;
    // Column indices start at 1; Nonempty mode drops a column whose total is 0, while the total
    // column, index Columns() + 1, is appended in both modes.
    for (int j = 1; j < totalColumn; ++j) {
        if (all || counts.ColumnTotal(j) > 0) columns.push_back(j);
    }
    columns.push_back(totalColumn);
    const std::string total = program.Text("TOTAL", "ÖSSZESEN");
    const bool observedRows = names.Factors.RowCoding->Kind == table::CodingKind::Observed;
    const std::string rowsWord = observedRows ? program.Text("values        ", "értékek       ")
                                              : program.Text("groups        ", "csoport       ");
    // Each block repeats the heading and every row, and an empty line separates it from the block
    // before.
    for (std::size_t first = 0; first < columns.size(); first += kTableColumnsPerBlock) {
        const std::size_t last = std::min(columns.size(), first + kTableColumnsPerBlock);
        if (first > 0) out.Line();
        out.Write("Index\t" + rowsWord);
        for (std::size_t c = first; c < last; ++c) {
            out.Cell(columns[c] == totalColumn ? total : ColumnHeading(names.Factors.ColumnLabel(columns[c])));
        }
        out.EndLine();
        // Row Rows() + 1 is the totals row: it has no index and is kept in Nonempty mode, where
        // rows without cases are skipped.
        for (int i = 1; i <= totalRow; ++i) {
            const bool totals = i == totalRow;
            if (!all && !totals && counts.RowTotal(i) == 0) continue;
            out.Write(totals ? std::string() : run::RightAligned(i, 5));
            out.Cell(PaddedToDoubleWidth(totals ? total : names.Factors.RowLabel(i), 24));
            // Values are read at the chosen column indices, so the last cell of each row is
            // TableValue at the total column's index.
            for (std::size_t c = first; c < last; ++c) out.Cell(std::to_string(counts.TableValue(i, columns[c])));
            out.EndLine();
        }
    }
}

void WriteSampleSizeTable(const TwoWayNames& names, const TwoWayCounts& counts, run::FilteredReport& out) {
    const run::Program& program = names.Program;
    const TwoWayFactors& factors = names.Factors;
    out.Line();
    out.Line(program.Text("1-ST GROUPING VARIABLE: ", "1. csoportosító változó: ") + names.A() +
             run::LongNameSuffix(program.Table, factors.A));
    out.Line(program.Text("2-ND GROUPING VARIABLE: ", "2. csoportosító változó: ") + names.B() +
             run::LongNameSuffix(program.Table, factors.B));
    out.Line();
    out.Line(program.Text("TABLE OF SAMPLE SIZES", "Mintaelemszámok táblázata"));
    out.Line(CountTableHeading(names));
    WriteTwoWayTable(names, counts, TwoWayTableRows::All, out);
}

bool CheckTwoWayDesign(const run::Program& program, const TwoWayCounts& counts, run::FilteredReport& out) {
    const auto rows = static_cast<int>(counts.AnalysedRows().size());
    const auto columns = static_cast<int>(counts.AnalysedColumns().size());
    if (rows < 2 || columns < 2) {
        out.Line();
        WriteTooFewLines(program, rows < 2, columns < 2, out);
        return false;
    }
    // An incomplete design is shown only while both analysed counts are at most
    // MostLinesOfIncompleteDesign (11); with 12 analysed rows and an empty cell it is refused.
    const bool shown = rows <= MostLinesOfIncompleteDesign && columns <= MostLinesOfIncompleteDesign;
    // A design with no empty cell in a nonempty row and column passes at any size; otherwise the
    // refusal is written and false returned.
    if (!counts.EmptyCellInNonemptyRowAndColumn() || shown) return true;
    WriteIncompleteDesignRefusal(program, out);
    return false;
}

bool WriteDependentVariableHeader(const TwoWayNames& names, int variable, const TwoWayCounts& counts, int groupCases,
                                  run::FilteredReport& out) {
    const run::Program& program = names.Program;
    const int cases = counts.Total();
    out.Line();
    out.Line();
    out.Line(program.Text("DEPENDENT VARIABLE: ", "FÜGGŐ VÁLTOZÓ: ") +
             program.Table.vnam[static_cast<std::size_t>(variable)] + run::LongNameSuffix(program.Table, variable));
    out.Line(program.Text("Number of acceptable cases: ", "Érvényes esetek száma: ") + std::to_string(cases));
    if (cases < groupCases) {
        out.Line(program.Text("Number of cases excluded: ", "Érvénytelen esetek száma: ") +
                 std::to_string(groupCases - cases));
    }
    out.Line();
    const auto rows = static_cast<int>(counts.AnalysedRows().size());
    const auto columns = static_cast<int>(counts.AnalysedColumns().size());
    if (rows < 2 || columns < 2) {
        WriteTooFewLines(program, rows < 2, columns < 2, out);
        return false;
    }
    // Fewer analysed cells than coded ones means some row or column is left out: 3 by 4 coded and
    // 3 by 3 analysed give 9 < 12 and the warning.
    if (rows * columns < counts.Rows() * counts.Columns()) {
        out.Line(program.Text("WARNING: The analysis will be performed only for nonempty rows and columns.",
                              "FIGYELEM: Az elemzésből kimaradnak az üres sorok és oszlopok."));
        out.Line();
    }
    // The table of acceptable cases appears only when some cases were excluded, and it shows only
    // rows and columns with cases.
    if (cases < groupCases) {
        out.Line(program.Text("TWO-WAY FREQUENCY TABLE OF ACCEPTABLE CASES",
                              "AZ ÉRVÉNYES ESETEK KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZATA"));
        out.Line(CountTableHeading(names));
        WriteTwoWayTable(names, counts, TwoWayTableRows::Nonempty, out);
        out.Line();
    }
    return true;
}

void WriteIncompleteDesignRefusal(const run::Program& program, run::FilteredReport& out) {
    out.Line();
    out.Line(program.Text("Incomplete design: zero value in a nonempty row and nonempty column.",
                          "Nem teljes elrendezés: üres cella egy vagy több nem üres sorban és oszlopban."));
    out.Line(program.Text("No analysis is performed.", "Emiatt nem végezhető statisztikai elemzés."));
}

void WriteIncompleteDesignNote(const run::Program& program, run::FilteredReport& out) {
    WriteIncompleteDesignRefusal(program, out);
    out.Line(program.Text("Warning: In the table of means for empty cells the indicated cell mean is 0.",
                          "Figyelem: a mintaátlagok táblázatában üres cellák esetén a cellaátlagra 0-t írtunk be,"));
    out.Line(program.Text("Rows and/or columns having a frequency TOTAL less than 2 have been omitted.",
                          "továbbá a 2-nél kisebb összgyakoriságú oszlopokat és/vagy sorokat kihagytuk."));
}

}  // namespace tesmora::comparisons
