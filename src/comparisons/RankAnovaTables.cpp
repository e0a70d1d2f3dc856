/*
 * Writes the report tables of the two-way rank comparison into a FilteredReport.
 * WriteRankSampleSizeTable names both grouping variables and calls WriteRankTableHeading and
 * WriteRankCountTable. The counts come from CellCounts, a row-major a × b vector whose row and
 * column totals are summed on each call. A hole in the design adds the zero-cell note and a false
 * result, which the caller can use to stop the analysis. WriteDominanceTable prints each cell's
 * relative effect with averages, and WriteRankSummaryTable prints the three F tests with their
 * p-values and marks. Every text goes through program.Text, which is given an English and a
 * Hungarian wording.
 */
#include "comparisons/RankAnovaTables.hpp"

#include <algorithm>

#include "comparisons/ComparisonFrame.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Coding.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::comparisons {

namespace {

// The total column counts as one of the seven.
constexpr int kCountColumnsPerBlock = 7;
// The AVERAGE column comes on top of these six, in the last block only.
constexpr int kDominanceColumnsPerBlock = 6;

// Counts UTF-8 letters rather than bytes.
int Letters(std::string_view text) { return static_cast<int>(table::Utf8Length(text)); }

// w blanks, at least one.
std::string Pad(int w) { return std::string(static_cast<std::size_t>(std::max(1, w)), ' '); }

// A name or label and the blanks that line up the column after it.
std::string Padded(const std::string& text, int width) { return text + Pad(width - 2 * Letters(text)); }

const std::string& ShortName(run::Program& program, int variable) {
    // Indexed directly by the variable's number.
    return program.Table.vnam[static_cast<std::size_t>(variable)];
}

bool ObservedValues(const table::CodingSlot* coding) {
    // A null coding counts as grouped, not as observed values.
    return coding != nullptr && coding->Kind == table::CodingKind::Observed;
}

std::string RowLabel(const RankFactors& factors, int i) {
    // GroupName counts groups from 1, while rows here count from 0.
    return table::Utf8Prefix(factors.A->GroupName(i + 1), table::LongLabelWidth);
}

std::string ColumnLabel(const RankFactors& factors, int j) {
    return table::Utf8Prefix(factors.B->GroupName(j + 1), table::ShortLabelWidth);
}

// What factor B's groups are, for the lines above the tables.
std::string FactorBGroups(run::Program& program, const RankFactors& factors) {
    const std::string& name = ShortName(program, factors.VariableB);
    if (ObservedValues(factors.B)) {
        return program.Text("Values of variable \"" + name + "\"", table::HunArticleName(name, 'A') + " változó értékei");
    }
    return program.Text("Groups/categories of variable: \"" + name + "\"", "'" + name + "' szerinti csoportok");
}

std::string TotalLabel(run::Program& program) { return program.Text("TOTAL", "ÖSSZESEN"); }
std::string AverageLabel(run::Program& program) { return program.Text("AVERAGE", "ÁTLAG"); }

std::string DominanceCell(run::Program& program, int width, double x) {
    return ComparisonCellText(width, 0, x, 1, 1, program.Frame.UiEnglish, program.Frame.DecimalSep, CellVariant::Rank);
}

}  // namespace

// Summed anew on each call, with nothing cached.
int CellCounts::RowTotal(int i) const {
    int total = 0;
    for (int j = 0; j < b_; ++j) total += (*this)(i, j);
    return total;
}

int CellCounts::ColumnTotal(int j) const {
    int total = 0;
    for (int i = 0; i < a_; ++i) total += (*this)(i, j);
    return total;
}

// Rows and columns with a zero total lie outside the design and are skipped. In [[3, 0], [0, 0]],
// row 1 and column 1 are empty, so cell (0, 1) is never tested and the result is false.
bool CellCounts::SmallCellInsideTheDesign(int least) const {
    for (int i = 0; i < a_; ++i) {
        if (RowTotal(i) == 0) continue;
        for (int j = 0; j < b_; ++j) {
            if (ColumnTotal(j) > 0 && (*this)(i, j) < least) return true;
        }
    }
    return false;
}

// An empty cell is a cell with fewer than one case.
bool CellCounts::EmptyCellInsideTheDesign() const { return SmallCellInsideTheDesign(1); }

void WriteRankTableHeading(run::Program& program, run::FilteredReport& out, const RankFactors& factors) {
    std::string nameA = ShortName(program, factors.VariableA);
    // Pads the name to 20 letters; longer names are left as they are.
    nameA += std::string(static_cast<std::size_t>(std::max(0, 20 - Letters(nameA))), ' ');
    // Only the Hungarian line starts with a tab.
    out.Line(program.Text("", "\t") + nameA + "\t" + FactorBGroups(program, factors));
}

bool WriteRankCountTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                         const CellCounts& n, int total) {
    const int a = factors.a;
    const int b = factors.b;
    std::vector<std::string> labels;
    for (int j = 0; j < b; ++j) labels.push_back(ColumnLabel(factors, j));
    labels.push_back(TotalLabel(program));
    for (std::string& label : labels) {
        // Labels longer than five letters are lower-cased, and only the ASCII letters change.
        if (Letters(label) > 5) label = table::LowerCaseAscii(label);
    }
    const std::string kind = ObservedValues(factors.A) ? program.Text("values        ", "értékek       ")
                                                       : program.Text("groups        ", "csoport       ");
    // Row a is the total row and column b the total column. Their corner is the `total` that was
    // passed in, not a sum computed here.
    const auto value = [&](int i, int j) {
        if (i < a) return j < b ? n(i, j) : n.RowTotal(i);
        return j < b ? n.ColumnTotal(j) : total;
    };
    // Steps through b + 1 columns, the extra one being the total. With b = 9 the blocks are 0..6
    // and 7..9, the second holding two groups and the total.
    for (int first = 0; first <= b; first += kCountColumnsPerBlock) {
        const int last = std::min(first + kCountColumnsPerBlock, b + 1);
        // An empty line separates the blocks.
        if (first > 0) out.Line();
        out.Write("Index\t" + kind);
        for (int j = first; j < last; ++j) out.Cell(labels[static_cast<std::size_t>(j)]);
        out.EndLine();
        for (int i = 0; i <= a; ++i) {
            // The total row has no index number.
            out.Write(i < a ? run::RightAligned(i + 1, 5) : std::string());
            out.Cell(Padded(i < a ? RowLabel(factors, i) : TotalLabel(program), 24));
            for (int j = first; j < last; ++j) out.Cell(std::to_string(value(i, j)));
            out.EndLine();
        }
    }
    // The table is always written in full; only the return value reports the hole.
    return !n.EmptyCellInsideTheDesign();
}

void WriteZeroCellNote(run::Program& program, run::FilteredReport& out) {
    out.Line(program.Text("Incomplete design: zero value in a nonempty row and nonempty column.",
                          "Nem teljes elrendezés: üres cella egy vagy több nem üres sorban és oszlopban."));
    WriteRankNoAnalysis(program, out);
}

void WriteRankNoAnalysis(run::Program& program, run::FilteredReport& out) {
    out.Line(program.Text("No analysis is performed.", "Emiatt nem végezhető statisztikai elemzés."));
}

void WriteSmallCellNote(run::Program& program, run::FilteredReport& out) {
    out.Line(program.Text("The smallest cell size is less than 3. No statistical analysis can be performed.",
                          "A legkisebb mintaelemszám kisebb, mint 3. Statisztikai elemzés nem végezhető."));
}

bool WriteRankSampleSizeTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                              const CellCounts& n, int total) {
    const table::TableState& table = program.Table;
    out.Line();
    out.Line(program.Text("1-st grouping variable: ", "1. csoportosító változó: ") +
             ShortName(program, factors.VariableA) + run::LongNameSuffix(table, factors.VariableA));
    out.Line(program.Text("2-nd grouping variable: ", "2. csoportosító változó: ") +
             ShortName(program, factors.VariableB) + run::LongNameSuffix(table, factors.VariableB));
    out.Line();
    out.Line(program.Text("TABLE OF SAMPLE SIZES", "Mintaelemszámok táblázata"));
    WriteRankTableHeading(program, out, factors);
    const bool complete = WriteRankCountTable(program, out, factors, n, total);
    if (!complete) WriteZeroCellNote(program, out);
    return complete;
}

void WriteDominanceTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                         const std::string& dependentName, const std::vector<double>& effects) {
    const int a = factors.a;
    const int b = factors.b;
    // The effects are stored row-major with b per row, so a × b entries are expected.
    const auto effect = [&](int i, int j) { return effects[static_cast<std::size_t>(i * b + j)]; };
    out.Line(program.Text("TABLE OF STOCHASTIC DOMINANCES for variable \"" + dependentName + "\"",
                          "SZTOCHASZTIKUS DOMINANCIA ÉRTÉKEK TÁBLÁZATA (" +
                              table::Utf8Prefix(dependentName, table::ShortLabelWidth) + ")"));
    const std::string blanks(15, ' ');
    for (int first = 0; first < b; first += kDominanceColumnsPerBlock) {
        const int last = std::min(first + kDominanceColumnsPerBlock, b);
        // The AVERAGE column comes only after the last group's column.
        const bool lastBlock = last == b;
        out.Line(program.Text(blanks, "\t" + blanks) + "\t" + FactorBGroups(program, factors));
        out.Write(Padded(ShortName(program, factors.VariableA), 24));
        for (int j = first; j < last; ++j) out.Cell(ColumnLabel(factors, j));
        if (lastBlock) out.Cell(AverageLabel(program));
        out.EndLine();
        for (int i = 0; i < a; ++i) {
            out.Write(Padded(RowLabel(factors, i), 24));
            for (int j = first; j < last; ++j) out.Cell(DominanceCell(program, 9, effect(i, j)));
            if (lastBlock) {
                double sum = 0;
                // The row average covers all b columns, not just this block's.
                for (int j = 0; j < b; ++j) sum += effect(i, j);
                out.Cell(DominanceCell(program, 8, sum / b));
            }
            out.EndLine();
        }
        // The column averages cover all a rows and are written for this block's columns only.
        out.Write(AverageLabel(program) + ":         ");
        for (int j = first; j < last; ++j) {
            double sum = 0;
            for (int i = 0; i < a; ++i) sum += effect(i, j);
            out.Cell(DominanceCell(program, 9, sum / a));
        }
        out.EndLine();
    }
    out.Line();
}

std::string InteractionNamePart(const std::string& name) {
    // Works on bytes: "weight" becomes "weig.", while "abc_de" stays "abc_d" because its fourth
    // byte is an underscore. Names shorter than five bytes are kept whole.
    std::string part = name.substr(0, 5);
    if (part.size() == 5 && part[3] != '_') part[4] = '.';
    return part;
}

void WriteRankSummaryTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                           const std::string& dependentName, const StochasticAnovaResult& result, int df2) {
    out.Line(program.Text(
        "Analysis of two-way stochastic homogeneity (STH) (population weights proportional to sample sizes)",
        "Sztochasztikus homogenitás (SZTH) elemzés (mintaelemszámokkal arányos populációsúlyok)"));
    out.Line();
    out.Line(program.Text("SUMMARY TABLE OF TWO-WAY RANK ANOVA for variable \"" + dependentName + "\"",
                          "Kétszempontos rang-VA ÖSSZEFOGLALÓ TÁBLÁZATA (" +
                              table::Utf8Prefix(dependentName, table::ShortLabelWidth) + ")"));
    out.Line(program.Text("Effect          \tNull hypothesis               \tdf1\tdf2\t    F\tp-value",
                          "Hatás          \tNullhipotézis                \tf1\tf2\t    F\tp-érték"));
    const std::string& nameA = ShortName(program, factors.VariableA);
    const std::string& nameB = ShortName(program, factors.VariableB);
    const std::string interaction = InteractionNamePart(nameA) + " x " + InteractionNamePart(nameB);
    // The interaction label is padded to only 18 columns.
    const std::string effects[] = {Padded(nameA, 28), Padded(nameB, 28),
                                   interaction + Pad(18 - Letters(interaction))};
    const std::string hypotheses[] = {program.Text("STH of Factor A levels", "Egyszempontos SZTH (A)"),
                                      program.Text("STH of Factor B levels", "Egyszempontos SZTH (B)"),
                                      program.Text("No stochastic interaction", "Nincs sztoch. interakció")};
    const char sep = program.Frame.DecimalSep;
    for (const RankEffect e : {FactorAEffect, FactorBEffect, InteractionEffect}) {
        // Each effect has its own df1, and all three share df2.
        const double p = stats::FProb(result.F[e], result.Df1[e], df2);
        // The mark is read from the kernel state right after this row's FProb call and is then
        // passed to out.Mark once the row has ended.
        const std::string mark = stats::Kernel().SigMark;
        out.Write(effects[e]);
        out.Cell(hypotheses[e]);
        out.Cell(stats::FixedText(result.Df1[e], 1, sep));
        out.Cell(std::to_string(df2));
        out.Cell(stats::FixedText(result.F[e], 3, sep));
        out.Cell(stats::FixedText(p, 4, sep) + mark);
        out.EndLine();
        out.Mark(mark);
    }
}

}  // namespace tesmora::comparisons
