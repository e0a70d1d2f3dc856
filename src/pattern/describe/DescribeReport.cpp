/*
 * Writes the DESCRIBE report sections to the run's output text, each heading and label in English
 * or Hungarian as the run's interface asks. WriteDescribeStatistics writes the per-variable table
 * and variable list. With more than one variable it adds the dropout counts and, when asked, the
 * correlation tables in blocks of kBlock columns. KeepForComparison stores a group's results with
 * an 8-character label and the range of its pair counts, and WriteGroupComparison then sets each
 * two kept groups against each other through standardized differences of Fisher's z. Significance
 * marks are read from the shared kernel state that the latest p-value call leaves, so each
 * CutSigMark must follow its own p-value call.
 */
#include "pattern/describe/DescribeReport.hpp"

#include <algorithm>
#include <cmath>

#include "pattern/common/PatternReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// Columns per correlation block: 19 variables, for example, give blocks 0..7, 8..15 and 16..18,
// each listing every row.
constexpr int kBlock = 8;
constexpr int kCellWidth = 8;

// The mark the last p-value left, cut to two characters.
std::string CutSigMark() {
    // The cut is made on the shared kernel mark itself, so later reads see it cut too; the mark
    // belongs to whichever p-value was computed last.
    std::string& mark = stats::Kernel().SigMark;
    mark = mark.substr(0, 2);
    return mark;
}

std::string Fixed3(double x) { return stats::FixedText(x, 3, '.'); }

void WriteStatisticCells(run::Program& program, const DescribeResults& results, int v) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const auto vv = results.At(v, v);
    // No case with v valid: four empty cells keep the Missing columns under their headings.
    if (results.PairCount[vv] < 1) {
        for (int k = 0; k < 4; ++k) out.Cell("");
        return;
    }
    const auto cell = [&](int decimals, double x) {
        FormatReportCell(out, kCellWidth, decimals, x, 1, 1, english, CellRules::Describe);
    };
    cell(8, results.PairMean[vv]);
    cell(9, results.PairSpread[vv]);
    // Minimum and maximum are over the cases where v is valid, the same cases the diagonal count n
    // counts.
    cell(0, results.Minimum[static_cast<std::size_t>(v)]);
    cell(0, results.Maximum[static_cast<std::size_t>(v)]);
}

void WriteStatisticsTable(run::Program& program, const DescribeVariables& variables, const DescribeResults& results,
                          int groupSize) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS", "ALAPSTATISZTIKÁK"));
    out.Line(program.Text("Index\tVariable      \tN_used\tMean\tSD\tMin\tMax\tMissing\tMissing reduction",
                          "Index\tVáltozó       \tEset\tÁtlag\tSzórás\tMin\tMax\tHiányzó\tHiányzó csökkenés"));
    for (int v = 0; v < results.Variables; ++v) {
        const int n = results.Count(v, v);
        out.Write(run::RightAligned(variables.Columns[static_cast<std::size_t>(v)], 3));
        out.Cell(run::PadName(variables.Name(v)));
        out.Cell(std::to_string(n));
        WriteStatisticCells(program, results, v);
        // Missing is the group's cases less those with v valid, e.g. 120 - 113 = 7.
        out.Cell(std::to_string(groupSize - n));
        // The diagonal of Reduction counts cases missing v and nothing else, the listwise complete
        // cases gained by dropping v.
        out.Cell(std::to_string(results.Reduction[results.At(v, v)]));
        out.EndLine();
    }
    out.Line();
    out.Line(program.Text("Variables to be used", "Az elemzéshez kiválasztott változók"));
    out.Line(program.Text("Index\tVariable     \tLong name (if it exists)", "Index\tVáltozó     \tHosszú név (ha van)"));
    const table::TableState& table = program.Table;
    for (int v = 0; v < results.Variables; ++v) {
        const auto column = static_cast<std::size_t>(variables.Columns[static_cast<std::size_t>(v)]);
        const std::string& longName = table.vnamlong[column];
        // The long name is shown only when it has more UTF-8 characters than the short name;
        // otherwise the third column stays blank.
        const bool longer = table::Utf8Length(longName) > table::Utf8Length(table.vnam[column]);
        out.Line(run::RightAligned(static_cast<long long>(column), 3) + "\t" + run::PadName(variables.Name(v)) +
                 "\t" + (longer ? longName : std::string()));
    }
    out.Line();
    if (program.Frame.UiEnglish) {
        out.Line("Missing reduction is the number of listwise complete cases added if a variable is removed.");
    } else {
        out.Line("\"Hiányzó csökkenés\" azt mutatja, hogy mennyivel nő meg a minden kiválasztott változóra");
        out.Line("érvényes adattal rendelkező esetek száma, ha az illető változót kihagyjuk az elemzésből.");
    }
    out.Line();
}

void WriteDropouts(run::Program& program, const DescribeVariables& variables, const DescribeResults& results) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Number of cases with missing values in exactly K variables",
                          "Azon esetek száma, amelyeknél pontosan K változónak nincs érvényes értéke"));
    if (program.Frame.UiEnglish) {
        out.Line("K variable missings\tNumber of cases");
    } else {
        out.Line("K változónak nincs");
        out.Line("érvényes értéke\tEsetek száma");
    }
    // Each count stands in the column of its heading.
    out.Line("0\t" + std::to_string(results.MissingHistogram[0]) +
             program.Text("   (complete cases with no missing data)", "   (komplett esetek 0 hiányzó adattal)"));
    // Rows stop at the largest K that has cases; with no case missing anything LargestK stays 0
    // and only the row of complete cases is written.
    for (int k = 1; k <= results.LargestK; ++k)
        out.Line(std::to_string(k) + "\t" + std::to_string(results.MissingHistogram[static_cast<std::size_t>(k)]));

    // The single variables first, then the pairs in row order; a later one wins only when larger.
    int best = 0, first = 0, second = 0;
    // The strict comparison keeps the earliest of equal increases, so a single variable beats a
    // pair of the same size and is then printed as its own pair: Reduction(2,2) = 5 and
    // Reduction(0,3) = 5 give the line with variable 2 twice and 5.
    const auto consider = [&](int v, int w) {
        const int increase = results.Reduction[results.At(v, w)];
        if (increase > best) best = increase, first = v, second = w;
    };
    for (int v = 0; v < results.Variables; ++v) consider(v, v);
    for (int v = 0; v < results.Variables; ++v) {
        for (int w = v + 1; w < results.Variables; ++w) consider(v, w);
    }
    // Skipped when no case misses exactly one or two variables.
    if (best > 0) {
        out.Line();
        out.Line(program.Text("Pairs of variables giving the largest increase in valid cases if removed",
                              "Azon változópárok, amelyek elhagyásával a legnagyobb mértékben megnő az érvényes esetek száma"));
        out.Line(program.Text("Variab1\tVariab2\tIncrease in valid cases", "Vált1\tVált2\tEsetszám növekedése"));
        out.Line(variables.Name(first) + "\t" + variables.Name(second) + "\t" + std::to_string(best));
    }
    out.Line();
}

// The columns first..last of a correlation table: r with its mark, p and the pair counts.
void WriteCorrelationBlock(run::Program& program, const DescribeVariables& variables, const DescribeResults& results,
                           int first, int last) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool firstBlock = first == 0;
    if (!firstBlock) out.Line();
    // First and later blocks pad their labels to different widths; the name, p-value and Nxy
    // labels of one block belong together.
    out.Write(firstBlock ? program.Text("Variable      ", "Változó      ") : program.Text("Variable         ", "Változó       "));
    for (int c = first; c <= last; ++c) out.Cell(table::Utf8Prefix(variables.Name(c), 8));
    out.EndLine();
    const std::string pLabel =
        firstBlock ? program.Text("p-value         ", "p-érték         ") : program.Text("p-value        ", "p-érték        ");
    const std::string nLabel = firstBlock ? "Nxy             " : "Nxy              ";
    // One p-value per column of the block for the current row, stored while its r is written and
    // read back for the p-value line below; the diagonal slot is not read because that cell prints
    // a dot.
    std::vector<double> p(static_cast<std::size_t>(last - first + 1));
    for (int q = 0; q < results.Variables; ++q) {
        out.Write(run::PadName(variables.Name(q)));
        for (int c = first; c <= last; ++c) {
            const double r = results.Correlation[results.At(q, c)];
            std::string mark;
            if (q != c) {
                // Degrees of freedom are the pair's count less 2, e.g. 30 cases give 28.
                p[static_cast<std::size_t>(c - first)] = stats::CorrProb(results.Count(q, c) - 2, r);
                // Taken straight after CorrProb so the mark is that of this r.
                mark = CutSigMark();
            }
            out.Cell(Fixed3(r) + mark);
        }
        out.EndLine();
        out.Write(pLabel);
        for (int c = first; c <= last; ++c) out.Cell(q == c ? "  ." : "   " + Fixed3(p[static_cast<std::size_t>(c - first)]));
        out.EndLine();
        out.Write(nLabel);
        for (int c = first; c <= last; ++c) out.Cell(" " + std::to_string(results.Count(q, c)));
        out.EndLine();
        out.Line();
    }
}

void WriteCorrelationTable(run::Program& program, const DescribeVariables& variables, const DescribeResults& results) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("PEARSON CORRELATIONS", "PEARSON-FÉLE KORRELÁCIÓK"));
    out.Line(program.Text("(Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01)",
                          "(Jelölés:   +: p < 0,10  *: p < 0,05   **: p < 0,01)"));
    out.Line();
    for (int first = 0; first < results.Variables; first += kBlock)
        WriteCorrelationBlock(program, variables, results, first, std::min(first + kBlock, results.Variables) - 1);
}

std::string GroupWord(const run::Program& program, int index) {
    return program.Text("Group", "Csop") + std::to_string(index);
}

void WriteComparedGroups(run::Program& program, const ComparedGroup& a, const ComparedGroup& b) {
    run::ReportWriter& out = program.Frame.OutText;
    // When both groups have one count over all their distinct pairs, a single size column
    // suffices; otherwise smallest and largest are shown.
    const bool sameSizes =
        a.SmallestPairCount == a.LargestPairCount && b.SmallestPairCount == b.LargestPairCount;
    out.Line(sameSizes ? program.Text("Group\tGroup name   \tGroup size", "Csoport\tCsoportnév   \tElemszám")
                       : program.Text("Group\tGroup name   \tMinSize\tMaxSize", "Csoport\tCsoportnév   \tMin_N\tMax_N"));
    for (const ComparedGroup* g : {&a, &b}) {
        std::string row = GroupWord(program, g->Index) + "\t" + run::PadName(g->Label) + "\t" +
                          std::to_string(g->SmallestPairCount);
        if (!sameSizes) row += "\t" + std::to_string(g->LargestPairCount);
        out.Line(row);
    }
}

// The standardized differences of two groups' correlations, columns first..last; true when a cell
// was not compared.
bool WriteDifferenceBlock(run::Program& program, const DescribeVariables& variables, const ComparedGroup& a,
                          const ComparedGroup& b, int first, int last) {
    run::ReportWriter& out = program.Frame.OutText;
    bool notCompared = false;
    out.Write(program.Text("Variable     ", "Változó       "));
    for (int c = first; c <= last; ++c) out.Cell(table::Utf8Prefix(variables.Name(c), 8));
    out.EndLine();
    const DescribeResults& ra = a.Results;
    const DescribeResults& rb = b.Results;
    std::vector<double> p(static_cast<std::size_t>(last - first + 1));
    for (int q = 0; q < ra.Variables; ++q) {
        out.Write(run::PadName(variables.Name(q)));
        for (int c = first; c <= last; ++c) {
            double& pc = p[static_cast<std::size_t>(c - first)];
            // 2.0 stands for a cell not compared: above any p-value, it is caught by the pc > 1.2
            // test below and printed as a dot.
            pc = 2.0;
            if (c == q) {
                out.Cell("    .");
                continue;
            }
            const int na = ra.Count(q, c), nb = rb.Count(q, c);
            // Both counts at least 7 keep na - 3 and nb - 3 at 4 or more; with 19 and 28 cases the
            // divisor is sqrt(1/16 + 1/25) = sqrt(0.1025), about 0.320.
            if (na > 6 && nb > 6) {
                // FisherZBounded caps correlations near plus or minus 1 at plus or minus 1e9, so a
                // perfect r gives a very large finite z.
                const double z = (FisherZBounded(ra.Correlation[ra.At(q, c)]) - FisherZBounded(rb.Correlation[rb.At(q, c)])) /
                                 std::sqrt(1.0 / (na - 3) + 1.0 / (nb - 3));
                pc = stats::NormProb2(z);
                // The mark is cut right after NormProb2, so it belongs to this z.
                out.Cell(run::CorrSignBlank(z) + Fixed3(z) + CutSigMark());
            } else {
                out.Cell("...");
                notCompared = true;
            }
        }
        out.EndLine();
        out.Write(program.Text("  p-value        ", "  p-érték        "));
        for (int c = first; c <= last; ++c) {
            const double pc = p[static_cast<std::size_t>(c - first)];
            out.Cell(c == q || pc > 1.2 ? "      ." : "   " + Fixed3(pc) + " ");
        }
        out.EndLine();
        out.Line();
    }
    return notCompared;
}

void ComparePair(run::Program& program, const DescribeVariables& variables, const ComparedGroup& a,
                 const ComparedGroup& b, bool manyGroups) {
    run::ReportWriter& out = program.Frame.OutText;
    // The closing parenthesis completes the matrix title written below, which opens it.
    const std::string pairLabel = GroupWord(program, a.Index) + " - " + GroupWord(program, b.Index) + ")";
    out.Line(pairLabel);
    if (manyGroups) out.Line();
    out.Line(program.Text("The two groups to be compared:", "Az összehasonlított két csoport:"));
    WriteComparedGroups(program, a, b);
    // A largest count under 7 means no distinct pair of that group reaches 7 cases, so no cell
    // could pass the test in WriteDifferenceBlock; with one variable both counts stay 0 and the
    // matrix is skipped as well.
    if (a.LargestPairCount < 7 || b.LargestPairCount < 7) {
        out.Line();
        out.Line(program.Text("Comparisons will not be performed due to a low (< 7) sample size.",
                              "Egy 7-nél kisebb elemszám miatt nem végzünk összehasonlítást."));
        return;
    }
    out.Line();
    out.Line(program.Text("Matrix of standardized differences of Pearson correlations (",
                          "A Pearson-féle korrelációk standardizált különbségeinek táblázata (") +
             pairLabel);
    const int V = a.Results.Variables;
    // With 19 variables: two full blocks 0..7 and 8..15, then the remainder 16..18 after a blank
    // line.
    const int fullBlocks = V / kBlock;
    bool notCompared = false;
    for (int block = 0; block < fullBlocks; ++block) {
        out.Line();
        notCompared |= WriteDifferenceBlock(program, variables, a, b, block * kBlock, block * kBlock + kBlock - 1);
    }
    if (V % kBlock > 0) {
        if (fullBlocks > 0) out.Line();
        notCompared |= WriteDifferenceBlock(program, variables, a, b, fullBlocks * kBlock, V - 1);
    }
    if (notCompared) {
        out.Line(program.Text("Comparisons were not made when at least one sample size was less than 7.",
                              "Nem végeztünk összehasonlítást abban az esetben, amikor az egyik elemszám 7-nél kisebb volt."));
    }
}

}  // namespace

// The results are moved into the group; the label is cut to 8 characters. Only pairs v < w count,
// so with fewer than two variables both counts stay 0.
ComparedGroup KeepForComparison(int index, const std::string& label, DescribeResults results) {
    ComparedGroup group{index, table::Utf8Prefix(label, 8), 0, 0, std::move(results)};
    const DescribeResults& r = group.Results;
    bool any = false;
    for (int v = 0; v < r.Variables; ++v) {
        for (int w = v + 1; w < r.Variables; ++w) {
            const int n = r.Count(v, w);
            group.SmallestPairCount = any ? std::min(group.SmallestPairCount, n) : n;
            group.LargestPairCount = any ? std::max(group.LargestPairCount, n) : n;
            any = true;
        }
    }
    return group;
}

void WriteDescribeStatistics(run::Program& program, const DescribeVariables& variables, const DescribeResults& results,
                             int groupSize, bool correlations) {
    WriteStatisticsTable(program, variables, results, groupSize);
    // One variable has no pairs, so the report stops after the statistics table.
    if (results.Variables == 1) return;
    WriteDropouts(program, variables, results);
    if (correlations) WriteCorrelationTable(program, variables, results);
}

void WriteGroupComparison(run::Program& program, const DescribeVariables& variables,
                          const std::vector<ComparedGroup>& groups, int groupCount) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("PAIRWISE COMPARISON OF CORRELATION MATRICES OF CONDITIONAL GROUPS",
                          "A FELTÉTELES CSOPORTOK KORRELÁCIÓS MÁTRIXAINAK PÁRONKÉNTI ÖSSZEHASONLÍTÁSA"));
    // Each unordered pair once, as (0,1), (0,2), ..., (1,2), ...; with fewer than two kept groups
    // only the heading is written, and the blank line after each pair label depends on the run's
    // group count, not on the kept groups.
    for (std::size_t a = 0; a + 1 < groups.size(); ++a) {
        for (std::size_t b = a + 1; b < groups.size(); ++b)
            ComparePair(program, variables, groups[a], groups[b], groupCount > 2);
    }
}

}  // namespace tesmora::pattern
