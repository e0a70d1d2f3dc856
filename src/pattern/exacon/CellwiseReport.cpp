/*
 * Writes the two-way report sections as tab-separated lines to the program's report writer, with
 * numbers in the decimal separator in force and texts in the interface language through
 * program.Text. Every table-shaped section goes through ForEachBlock, so a wide table is split
 * into blocks of ColumnsPerBlock columns, each repeating its captions and header and able to skip
 * rows through a RowShown callback. BlockedTable cells come from callbacks called while the table
 * is written, so the counts and results they capture must live until WriteBlockedTable returns.
 * The cellwise section and the departure pattern read the same CellwiseResults, indexed row by row
 * over all columns of the counts.
 */
#include "pattern/exacon/CellwiseReport.hpp"

#include <algorithm>
#include <cmath>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::pattern {

namespace {

bool HasFraction(double value) { return std::fabs(value - std::trunc(value)) >= 1e-8; }

// The blocks of columns: 0-9, 10-19, ... as [first, last].
template <typename Write>
void ForEachBlock(int columns, Write write) {
    // For 23 columns the blocks are [0, 9], [10, 19] and [20, 22]; with no columns write is never
    // called and nothing is written.
    for (int first = 0; first < columns; first += ColumnsPerBlock)
        write(first, std::min(first + ColumnsPerBlock, columns) - 1);
}

// An empty std::function means no filter, so every row is shown in every block.
bool Shown(const std::function<bool(int, int, int)>& rowShown, int row, int first, int last) {
    return !rowShown || rowShown(row, first, last);
}

}  // namespace

std::string ReportNumber(const run::Program& program, double x, int decimals) {
    return stats::FixedText(x, decimals, program.Frame.DecimalSep);
}

std::string ValueText(const run::Program& program, double value) {
    return table::FourDecimalText(value, program.Frame.DecimalSep);
}

// With Totals set the total row is written in every block, but the "Total" column and the grand
// total only in the block holding the last column, so row totals appear once at the far right.
// RowTotal and ColumnTotal are called unchecked, so they must be set whenever Totals is. Each
// block ends with a blank line.
void WriteBlockedTable(run::Program& program, const BlockedTable& table) {
    run::ReportWriter& out = program.Frame.OutText;
    const int columns = static_cast<int>(table.ColumnLabels.size());
    const int rows = static_cast<int>(table.RowLabels.size());
    ForEachBlock(columns, [&](int first, int last) {
        const bool totals = table.Totals && last == columns - 1;
        if (table.ColumnCaption) out.Line("\t" + *table.ColumnCaption);
        std::string header = table.RowCaption;
        for (int j = first; j <= last; ++j) header += "\t" + table.ColumnLabels[static_cast<std::size_t>(j)];
        if (totals) header += "\t" + program.Text("Total", "Összesen");
        out.Line(header);
        for (int i = 0; i < rows; ++i) {
            // The filter gets the block's column range, so a row can be left out of one block and
            // written in another.
            if (!Shown(table.RowShown, i, first, last)) continue;
            std::string line = table.RowLabels[static_cast<std::size_t>(i)];
            for (int j = first; j <= last; ++j) line += "\t" + table.Cell(i, j);
            if (totals) line += "\t" + table.RowTotal(i);
            out.Line(line);
        }
        if (table.Totals) {
            std::string line = program.Text("Total", "Össz.:");
            for (int j = first; j <= last; ++j) line += "\t" + table.ColumnTotal(j);
            if (totals) line += "\t" + table.GrandTotal;
            out.Line(line);
        }
        out.Line();
    });
}

// The callbacks keep a reference to counts, so the returned table must be written while counts is
// alive; the grand total is read at once, so counts must already be totalled by
// TwoWayCounts::Total.
BlockedTable CountTable(const TwoWayCounts& counts, std::string rowCaption, std::string columnCaption,
                        std::vector<std::string> rowLabels, std::vector<std::string> columnLabels) {
    BlockedTable table;
    table.ColumnCaption = std::move(columnCaption);
    table.RowCaption = std::move(rowCaption);
    table.RowLabels = std::move(rowLabels);
    table.ColumnLabels = std::move(columnLabels);
    table.Cell = [&counts](int i, int j) { return std::to_string(counts.At(i, j)); };
    table.Totals = true;
    table.RowTotal = [&counts](int i) { return std::to_string(counts.RowTotal(i)); };
    table.ColumnTotal = [&counts](int j) { return std::to_string(counts.ColumnTotal(j)); };
    table.GrandTotal = std::to_string(counts.N());
    return table;
}

// Each variable takes three cells, value, count and percent: the name line pads every name but the
// last with three tabs to reach the next variable's value cell, and the header puts a tab between
// variables to match. Rows run to the longest list of values, and a shorter variable's rows past
// its end get two tabs, which with the separator tab leave its three cells empty.
void WriteFrequencyListing(run::Program& program, const std::vector<ValueCounts>& variables, int n,
                           const std::string& valueWord, const std::string& countWord) {
    run::ReportWriter& out = program.Frame.OutText;
    std::string names, header;
    std::size_t positions = 0;
    for (std::size_t v = 0; v < variables.size(); ++v) {
        const bool last = v + 1 == variables.size();
        names += variables[v].Name + (last ? "\t\t" : "\t\t\t");
        header += (v > 0 ? "\t" : "") + valueWord + "\t" + countWord + "\t%";
        positions = std::max(positions, variables[v].Values.size());
    }
    out.Line(names);
    out.Line(header);
    for (std::size_t k = 0; k < positions; ++k) {
        std::string line;
        for (std::size_t v = 0; v < variables.size(); ++v) {
            if (v > 0) line += "\t";
            const ValueCounts& variable = variables[v];
            if (k >= variable.Values.size()) {
                line += "\t\t";
                continue;
            }
            const double value = variable.Values[k];
            // The percent is of n, the cases passed in, not of the variable's own total: with n =
            // 40 and a count of 6 it shows 15.0.
            line += ReportNumber(program, value, HasFraction(value) ? 3 : 0) + "\t" + std::to_string(variable.Counts[k]) +
                    "\t" + ReportNumber(program, 100.0 * variable.Counts[k] / n, 1);
        }
        out.Line(line);
    }
}

void WriteChiSquareLines(run::Program& program, const CellwiseResults& results) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string df = std::to_string(results.Df);
    const std::string chi = ReportNumber(program, results.ChiSquare, 3);
    const std::string p = ReportNumber(program, results.P, 4);
    out.Line(program.Text("Pearson's chi-square statistic (df = " + df + "): Chi2 = " + chi + " (p = " + p + ")",
                          "Khi-négyzet próba (f = " + df + "): Khi2 = " + chi + " (p = " + p + ")"));
    const int cells = results.UsedRows * results.UsedColumns;
    // The warning comes when more than a fifth of the used cells expect fewer than 5 cases: in a 3
    // x 3 table 2 such cells give 2 > 1.8 and "22%", one does not. With no used cells 0 > 0 fails,
    // so the percent is never divided by 0.
    if (results.SmallExpected > 0.2 * cells) {
        const std::string percent = ReportNumber(program, results.SmallExpected * 100.0 / cells, 0);
        out.Line(program.Text("WARNING", "FIGYELEM"));
        out.Line(program.Text("   There are too many expected cell frequencies less than 5 (" + percent + "%).",
                              "   Túl sok az 5-nél kisebb elméleti (várt) cellagyakoriság (" + percent + "%)."));
        out.Line(program.Text("   This may invalidate the chi-square test.", "   Ez érvénytelenítheti a khi-négyzet próbát."));
    }
    const std::string v = results.CramerV ? ReportNumber(program, *results.CramerV, 3) : ".";
    out.Line(program.Text("Cramér's contingency coefficient: V = ", "Cramér-féle kontingencia-együttható: V = ") + v);
}

// Each shown row becomes five lines: the observed counts after the row label, then the expected
// frequency, chi-square component and both tail probabilities, each led by a tab so they sit under
// the counts. A cell that was not analysed shows "." in the four computed lines; a blank line
// follows each row and each block.
void WriteCellwiseSection(run::Program& program, const TwoWayCounts& counts, const CellwiseResults& results,
                          const CellwiseLayout& layout) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("CELLWISE ANALYSIS OF THE ABOVE FREQUENCY TABLE", "A FENTI GYAKORISÁGI TÁBLÁZAT CELLÁNKÉNTI ELEMZÉSE"));
    out.Line(program.Text("Form of the output of one cell:", "Egy cellára vonatkozó eredmények sémája:"));
    out.Line(program.Text("\tObserved frequency", "\tMegfigyelt cellagyakoriság"));
    out.Line(program.Text("\tExpected frequency", "\tFüggetlenség esetén várt cellagyakoriság"));
    out.Line(program.Text("\tChi-square component", "\tKhi-négyzet komponens"));
    out.Line(program.Text("\t1-tailed hypergeometric probability", "\tHipergeometrikus valószínűség (egyoldalú)"));
    out.Line(program.Text("\t2-tailed hypergeometric probability", "\tHipergeometrikus valószínűség (kétoldalú)"));
    out.Line();
    const int columns = counts.Columns();
    ForEachBlock(columns, [&](int first, int last) {
        out.Line("\t" + layout.ColumnCaption);
        std::string header;
        for (int j = first; j <= last; ++j) header += "\t" + layout.ColumnLabels[static_cast<std::size_t>(j)];
        out.Line(header);
        out.Line(layout.RowCaption);
        for (int i = 0; i < counts.Rows(); ++i) {
            if (!Shown(layout.RowShown, i, first, last)) continue;
            std::string observed = layout.RowLabels[static_cast<std::size_t>(i)];
            std::string expected, component, oneTailed, twoTailed;
            for (int j = first; j <= last; ++j) {
                const CellStatistics& cell = results.Cell(i, j, columns);
                observed += "\t" + std::to_string(counts.At(i, j));
                expected += "\t" + (cell.Analysed ? ReportNumber(program, cell.Expected, 1) : ".");
                component += "\t" + (cell.Analysed ? ReportNumber(program, cell.Component, 2) : ".");
                oneTailed += "\t" + (cell.Analysed ? ReportNumber(program, cell.OneTailed, 4) : ".");
                twoTailed += "\t" + (cell.Analysed ? ReportNumber(program, cell.TwoTailed, 4) : ".");
            }
            for (const std::string* line : {&observed, &expected, &component, &oneTailed, &twoTailed}) out.Line(*line);
            out.Line();
        }
        out.Line();
    });
}

void WriteDeparturePattern(run::Program& program, const TwoWayCounts& counts, const CellwiseResults& results,
                           const CellwiseLayout& layout, DepartureRule rule) {
    program.Frame.OutText.Line(program.Text("PATTERN OF DEPARTURES FROM INDEPENDENCE (T = Type, A = Antitype)",
                                            "A függetlenségtől való eltérések mintázata (T = Típus, A = Antitípus)"));
    // The used cells, rows times columns that hold cases, are the Bonferroni count passed with
    // every mark.
    const int cellCount = results.UsedRows * results.UsedColumns;
    // The pattern has no totals, and its ColumnCaption is always set, so the caption line precedes
    // each block's header.
    BlockedTable pattern;
    pattern.ColumnCaption = layout.ColumnCaption;
    pattern.RowCaption = layout.RowCaption;
    pattern.RowLabels = layout.RowLabels;
    pattern.ColumnLabels = layout.ColumnLabels;
    pattern.RowShown = layout.RowShown;
    pattern.Cell = [&](int i, int j) {
        return DepartureMark(counts.At(i, j), results.Cell(i, j, counts.Columns()), rule, cellCount);
    };
    WriteBlockedTable(program, pattern);
}

}  // namespace tesmora::pattern
