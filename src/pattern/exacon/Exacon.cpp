/*
 * Runs the exact cellwise analysis of pairs of discrete variables within each conditional group.
 * RunExacon hands ExaconRun's steps to run::RunAnalysis: MoreColumns records the analysed
 * variables and asks for the Y variables as well, Prepare fixes the order of variables_ and the
 * pairing mode, and AnalyseGroup reads and classifies every variable once per group before
 * crossing the pairs. Each pair is cross-tabulated over the cases present on both variables. Only
 * a pair with at least 3 such cases, whole values and at most ExaconValueLimit values on each side
 * reaches the two-way tables, chi-square lines and agreement indices, and the cellwise section and
 * pattern follow only when some cell departs significantly.
 */
#include "pattern/exacon/Exacon.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/exacon/CellwiseAnalysis.hpp"
#include "pattern/exacon/CellwiseReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::pattern {

// Returns a code per case: -1 for NaN, else the index of its value in column.Values, which is
// ascending in both branches. Values are merged by comparison with the smallest value of the run,
// not the previous one: 0, 0.6e-8 and 1.2e-8 give two values, 0 and 1.2e-8, because 1.2e-8 is
// already 1e-8 above 0. The merged value kept is the smallest of its run.
ClassifiedColumn Classify(std::span<const double> values, int heldLimit) {
    // Each case's exact value first, numbered in order of appearance; then the exact values,
    // sorted, are merged where they lie within 1e-8 of each other.
    std::unordered_map<double, int> exactIndex;
    std::vector<double> exact;
    std::vector<int> codes(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::isnan(values[i])) continue;
        // try_emplace adds a value only on its first sight, so exact indices number the values in
        // order of appearance and a repeat reuses its index.
        const auto [place, added] = exactIndex.try_emplace(values[i], static_cast<int>(exact.size()));
        if (added) exact.push_back(values[i]);
        codes[i] = place->second;
    }
    std::vector<int> order(exact.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return exact[static_cast<std::size_t>(a)] < exact[static_cast<std::size_t>(b)]; });
    std::vector<int> merged(exact.size());
    std::vector<double> distinct;
    std::vector<int> appearance;  // the first exact value of each distinct value
    for (const int e : order) {
        const double value = exact[static_cast<std::size_t>(e)];
        if (distinct.empty() || value - distinct.back() >= 1e-8) {
            distinct.push_back(value);
            appearance.push_back(e);
        } else {
            // Exact indices grow with appearance, so the minimum is the earliest met of the values
            // merged into this one.
            appearance.back() = std::min(appearance.back(), e);
        }
        merged[static_cast<std::size_t>(e)] = static_cast<int>(distinct.size()) - 1;
    }
    ClassifiedColumn column;
    std::vector<int> finalCode(distinct.size());
    if (static_cast<int>(distinct.size()) <= heldLimit) {
        column.Values = std::move(distinct);
        std::iota(finalCode.begin(), finalCode.end(), 0);
    } else {
        // The values held are the first ones met; a later one counts with the last held.
        std::vector<int> byAppearance(distinct.size());
        // With a limit of 2 and values met as 5, 3, 7: 5 and 3 are held, column.Values becomes [3,
        // 5], and 7 takes the code of 3, the second value met, which is code 0 and not the nearest
        // value.
        std::iota(byAppearance.begin(), byAppearance.end(), 0);
        std::sort(byAppearance.begin(), byAppearance.end(),
                  [&](int a, int b) { return appearance[static_cast<std::size_t>(a)] < appearance[static_cast<std::size_t>(b)]; });
        std::vector<bool> held(distinct.size(), false);
        for (int k = 0; k < heldLimit; ++k) held[static_cast<std::size_t>(byAppearance[static_cast<std::size_t>(k)])] = true;
        int code = 0;
        for (std::size_t d = 0; d < distinct.size(); ++d) {
            if (!held[d]) continue;
            column.Values.push_back(distinct[d]);
            finalCode[d] = code++;
        }
        // lastHeld is the final code of the heldLimit-th value met, found through byAppearance,
        // not the largest held code.
        const int lastHeld = finalCode[static_cast<std::size_t>(byAppearance[static_cast<std::size_t>(heldLimit - 1)])];
        for (std::size_t d = 0; d < distinct.size(); ++d) {
            if (!held[d]) finalCode[d] = lastHeld;
        }
    }
    // Each case's exact index goes to its merged value and then to that value's final code; -1
    // stays for a missing value.
    for (int& code : codes) {
        if (code >= 0) code = finalCode[static_cast<std::size_t>(merged[static_cast<std::size_t>(code)])];
    }
    column.Codes = std::move(codes);
    return column;
}

namespace {

bool NotWhole(double value) { return std::fabs(value - std::trunc(value)) >= 1e-8; }

class ExaconRun {
public:
    explicit ExaconRun(run::Program& program) : program_(program) {}

    // Must run before Prepare: records the analysed variables as rows and returns the Y-role
    // variables as the extra columns to read.
    std::vector<int> MoreColumns(const run::RunSelection& selection) {
        rows_ = selection.Analysed;
        columns_ = run::VariablesWithRole(program_.Table, 'Y');
        // The Y variables follow the analysed ones in xnn.
        return columns_;
    }

    bool Prepare(run::AnalysisRun&) {
        names_ = ReportShortNames(program_);
        // variables_ is built before the swap, so its order, analysed variables then Y variables,
        // matches the case rows that ReadGroup reads at positions v + 1.
        variables_ = rows_;
        variables_.insert(variables_.end(), columns_.begin(), columns_.end());
        // Without X variables the Y variables are analysed among themselves.
        if (rows_.empty()) std::swap(rows_, columns_);
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        run::ReportWriter& out = program_.Frame.OutText;
        // In the pairwise mode fewer than two variables give no pair, so only the message is
        // written; like every path of AnalyseGroup it returns true.
        if (columns_.empty() && rows_.size() < 2) {
            if (program_.Frame.UiEnglish) {
                out.Line("Number of selected variables is less than 2.");
                out.Line("No analysis will be performed.");
            } else {
                out.Line("A kiválasztott változók száma 2-nél kisebb, ezért nem végezhető elemzés.");
            }
            return true;
        }
        ReadGroup(run, group);
        // The position of a variable in variables_, which is also its index in classified_; a
        // variable listed twice maps to its first position.
        const auto column = [&](int variable) {
            return static_cast<std::size_t>(std::find(variables_.begin(), variables_.end(), variable) - variables_.begin());
        };
        if (columns_.empty()) {
            // Each unordered pair once, k < l, with the earlier variable as the row variable; with
            // X variables every X is crossed with every Y instead.
            for (std::size_t k = 0; k < rows_.size(); ++k) {
                for (std::size_t l = k + 1; l < rows_.size(); ++l) {
                    if (!AnalysePair(group, column(rows_[k]), column(rows_[l]))) return true;
                }
            }
        } else {
            for (const int row : rows_) {
                for (const int col : columns_) {
                    if (!AnalysePair(group, column(row), column(col))) return true;
                }
            }
        }
        return true;
    }

private:
    // The values of every selected variable among the group's cases, classified.
    void ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const std::size_t count = variables_.size();
        std::vector<std::vector<double>> values(count);
        for (auto& v : values) v.reserve(static_cast<std::size_t>(group.Size));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            for (std::size_t v = 0; v < count; ++v) {
                // A missing value becomes NaN, which Classify codes as -1; the value of variable v
                // is taken from position v + 1 of the case row.
                values[v].push_back(row.Missing[v + 1] != 0 ? std::numeric_limits<double>::quiet_NaN() : row.Values[v + 1]);
            }
        });
        classified_.clear();
        // Classify is called with one argument, so with the held limit its declaration gives by
        // default.
        for (const std::vector<double>& v : values) classified_.push_back(Classify(v));
    }

    const std::string& Name(std::size_t v) const {
        return names_[static_cast<std::size_t>(variables_[v])];
    }

    // False when the pair ends the group's work.
    bool AnalysePair(const run::ConditionalGroup& group, std::size_t first, std::size_t second) {
        run::ReportWriter& out = program_.Frame.OutText;
        const ClassifiedColumn& a = classified_[first];
        const ClassifiedColumn& b = classified_[second];
        // Counts of each variable's codes over the cases complete on both, so a value seen only
        // where the other variable is missing keeps a count of 0 and is left out below.
        std::vector<int> countsA(a.Values.size(), 0), countsB(b.Values.size(), 0);
        int n = 0;
        for (std::size_t i = 0; i < a.Codes.size(); ++i) {
            const int ca = a.Codes[i], cb = b.Codes[i];
            if (ca < 0 || cb < 0) continue;
            ++countsA[static_cast<std::size_t>(ca)];
            ++countsB[static_cast<std::size_t>(cb)];
            ++n;
        }
        // The group header is written for every pair, before the N check.
        WritePatternGroupHeader(program_, group, RelocationGroupHeader);
        // Fewer than 3 complete cases returns false, which ends the group's remaining pairs even
        // if a later pair would have more cases.
        if (n < 3) {
            out.Line(program_.Text("Number of cases without missing values: N = ", "Az érvényes esetek száma: N = ") +
                     std::to_string(n));
            out.Line(program_.Text("Since N is less than 3, no analysis is performed.",
                                   "Mivel N kisebb, mint 3, nem végezhető elemzés."));
            return false;
        }
        const std::string& rowName = Name(first);
        const std::string& columnName = Name(second);
        out.Line(program_.Text("ANALYSIS OF THE FOLLOWING TWO VARIABLES: " + rowName + " and " + columnName,
                               "AZ ELEMZETT KÉT VÁLTOZÓ: " + rowName + " és " + columnName));
        for (const std::size_t v : {first, second}) {
            const std::string& longName = program_.Table.vnamlong[static_cast<std::size_t>(variables_[v])];
            // The long name is added only when table::Utf8Length counts more characters in it than
            // in the short name.
            if (table::Utf8Length(longName) > table::Utf8Length(Name(v))) out.Line(Name(v) + ": " + longName);
        }
        out.Line();
        out.Line(program_.Text("FREQUENCY DISTRIBUTIONS", "GYAKORISÁGI ELOSZLÁSOK"));

        // The pair's values: those met among its complete cases; index maps the variable's
        // value to the pair's.
        std::vector<ValueCounts> listing(2);
        std::vector<std::vector<int>> index(2);
        const std::vector<int>* counts[] = {&countsA, &countsB};
        const ClassifiedColumn* columns[] = {&a, &b};
        for (std::size_t v = 0; v < 2; ++v) {
            listing[v].Name = Name(v == 0 ? first : second);
            // index maps a variable's code to the pair's row or column, -1 for a value with no
            // complete case: codes with counts 4, 0, 2 give index [0, -1, 1]. As column.Values is
            // ascending, the listing and the table's rows and columns are in value order.
            index[v].assign(counts[v]->size(), -1);
            for (std::size_t k = 0; k < counts[v]->size(); ++k) {
                if ((*counts[v])[k] == 0) continue;
                index[v][k] = static_cast<int>(listing[v].Values.size());
                listing[v].Values.push_back(columns[v]->Values[k]);
                listing[v].Counts.push_back((*counts[v])[k]);
            }
        }
        WriteFrequencyListing(program_, listing, n, program_.Text("Value", "Érték"), program_.Text("Freq.", "Gyak."));
        bool noninteger = false;
        for (const ValueCounts& variable : listing) {
            // Every variable with a fraction gets its own message before the pair is dropped;
            // returning true lets the next pair go on.
            if (std::none_of(variable.Values.begin(), variable.Values.end(), NotWhole)) continue;
            noninteger = true;
            out.Line(program_.Text("Since variable " + variable.Name + " has at least one noninteger value, no further analysis will be done.",
                                   "A " + variable.Name + " változó legalább egy értéke nem egész, ezért további elemzést nem végzünk."));
            out.Line(program_.Text("In such cases use instead module Relationship of discrete variables.",
                                   "Ilyen esetben válassza inkább a Diszkrét változók kapcsolatvizsgálata modult."));
        }
        out.Line();
        if (noninteger) return true;
        const int r = static_cast<int>(listing[0].Values.size()), c = static_cast<int>(listing[1].Values.size());
        // The limit applies to the values met in the pair's complete cases, not to all values of
        // the variable.
        if (r > ExaconValueLimit || c > ExaconValueLimit) {
            out.Line(program_.Text("At least one of the two variables has more than 20 different values.",
                                   "A két változó közül legalább az egyiknek több, mint 20 különböző értéke van."));
            out.Line(program_.Text("For this reason no analysis will be performed.", "Emiatt nem végezhető el elemzés."));
            out.Line();
            return true;
        }
        TwoWayCounts table(r, c);
        for (std::size_t i = 0; i < a.Codes.size(); ++i) {
            const int ca = a.Codes[i], cb = b.Codes[i];
            if (ca < 0 || cb < 0) continue;
            // Both codes are present here, so each has a count above 0 and its index is not -1.
            ++table.At(index[0][static_cast<std::size_t>(ca)], index[1][static_cast<std::size_t>(cb)]);
        }
        // Totals must be filled before the tables are written, since CountTable reads N and the
        // ratios divide by the totals.
        table.Total();
        WritePairTables(table, listing);
        out.Line();
        return true;
    }

    void WritePairTables(const TwoWayCounts& table, const std::vector<ValueCounts>& listing) {
        run::ReportWriter& out = program_.Frame.OutText;
        const std::string& rowName = listing[0].Name;
        const std::string& columnName = listing[1].Name;
        std::vector<std::string> rowLabels, columnLabels;
        for (const double value : listing[0].Values) rowLabels.push_back(ValueText(program_, value));
        for (const double value : listing[1].Values) columnLabels.push_back(ValueText(program_, value));
        const std::string variablesLine = program_.Text("Row variable: ", "Sorváltozó: ") + rowName + "\t" +
                                          program_.Text("Column variable: ", "Oszlopváltozó: ") + columnName;

        out.Line(program_.Text("TWO-WAY FREQUENCY TABLE", "KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZAT"));
        out.Line(variablesLine);
        // counts keeps references to table, and the ratio and expected tables copy it, so all of
        // them are written while table is alive.
        BlockedTable counts = CountTable(table, rowName, columnName, rowLabels, columnLabels);
        WriteBlockedTable(program_, counts);

        out.Line(program_.Text("CELL MATCHING RATIOS (only values above 0.20)", "0,20-nál nagyobb CELLAEGYEZÉS ARÁNYOK"));
        out.Line(program_.Text("(Cell frequency divided by the harmonic mean of corresponding row and column totals)",
                               "(Cellagyakoriság osztva a megfelelő sor- és az oszlopösszeg harmonikus átlagával)"));
        out.Line(variablesLine);
        // The copy keeps the count totals, so the ratio table still shows the counts' row, column
        // and grand totals.
        BlockedTable ratios = counts;
        ratios.Cell = [&](int i, int j) {
            const double rt = table.RowTotal(i), ct = table.ColumnTotal(j);
            // f (rt + ct) / (2 rt ct) is f over the harmonic mean 2 rt ct / (rt + ct): with f = 6,
            // rt = 10 and ct = 15 it is 6 x 25 / 300 = 0.50. Every row and column holds cases, so
            // neither total is 0; a ratio of .2 or less shows "-".
            const double ratio = table.At(i, j) * (rt + ct) / (2.0 * rt * ct);
            return ratio > 0.2 ? ReportNumber(program_, ratio, 2) : std::string("-");
        };
        WriteBlockedTable(program_, ratios);

        const CellwiseResults results = AnalyseCells(table);
        out.Line(program_.Text("TABLE OF EXPECTED FREQUENCIES", "ELMÉLETI GYAKORISÁGOK TÁBLÁZATA"));
        out.Line(variablesLine);
        out.Line();
        BlockedTable expected = counts;
        expected.Cell = [&](int i, int j) { return ReportNumber(program_, results.Cell(i, j, table.Columns()).Expected, 1); };
        WriteBlockedTable(program_, expected);

        WriteChiSquareLines(program_, results);
        const AgreementIndices agreement = Agreement(table, results);
        // An index without a value, one whose denominator was 0, shows ".".
        const auto index = [&](const std::optional<double>& value) { return value ? ReportNumber(program_, *value, 3) : "."; };
        out.Line("Jaccard index = " + index(agreement.Jaccard) +
                 program_.Text(" (= Perfect agreement/At least partial agreement)", " (= Tökéletes egyezés/Legalább részleges egyezés)"));
        out.Line("Rand index = " + index(agreement.Rand) +
                 program_.Text(" (= Proportion of perfect agreement)", " (= Tökéletes egyezés aránya)"));
        out.Line(program_.Text("Adjusted Rand index = ", "Korrigált Rand index = ") + index(agreement.AdjustedRand) +
                 program_.Text(" (= Measure of relative improvement to the case of an independent classification)",
                               " (= A független besoroláshoz viszonyított relatív javulás mértéke)"));
        out.Line();
        // Without a cell whose two-tailed probability is below .05 the cellwise section and the
        // pattern are skipped.
        if (results.SignificantCells == 0) {
            out.Line(program_.Text("Since no observed cell frequency differs significantly ",
                                   "Mivel egyetlen megfigyelt cellagyakoriság sem különbözik szignifikánsan"));
            out.Line(program_.Text("from the expected one, no further analysis is done.",
                                   "a függetlenség esetén várt gyakoriságtól, további elemzést nem végzünk."));
            out.Line();
            return;
        }
        const CellwiseLayout layout{rowName, columnName, rowLabels, columnLabels, {}};
        WriteCellwiseSection(program_, table, results, layout);
        WriteDeparturePattern(program_, table, results, layout, DepartureRule::Bonferroni);
        // The legend is written here because WriteDeparturePattern writes none.
        if (program_.Frame.UiEnglish) {
            out.Line("T: the observed cell frequency is significantly greater than the expected (p < 0.01)");
            out.Line("(T): the observed cell frequency is significantly greater than the expected (p < 0.05)");
            out.Line("A: the observed cell frequency is significantly smaller than the expected (p < 0.01)");
            out.Line("(A): the observed cell frequency is significantly smaller than the expected (p < 0.05)");
            out.Line("In evaluating significances the Bonferroni-method was applied to avoid alpha-inflation.");
        } else {
            out.Line("T: a megfigyelt cellagyakoriság szignifikánsan nagyobb, mint a várt gyakoriság (p < 0,01)");
            out.Line("(T): a megfigyelt cellagyakoriság szignifikánsan nagyobb, mint a várt gyakoriság (p < 0,05)");
            out.Line("A: a megfigyelt cellagyakoriság szignifikánsan kisebb, mint a várt gyakoriság (p < 0,01)");
            out.Line("(A): a megfigyelt cellagyakoriság szignifikánsan kisebb, mint a várt gyakoriság (p < 0,05)");
            out.Line("A szignifikanciák kiértékelésekor az alfa-infláció elkerülésére a Bonferroni-módszert alkalmaztuk.");
        }
        out.Line();
    }

    run::Program& program_;
    std::vector<int> rows_;
    std::vector<int> columns_;
    std::vector<int> variables_;  // as in xnn: the X variables, then the Y variables
    std::vector<std::string> names_;
    std::vector<ClassifiedColumn> classified_;
};

}  // namespace

// Each step forwards to the local ExaconRun; MoreColumns must run before Prepare, which reads the
// rows_ and columns_ it sets.
void RunExacon(run::Program& program) {
    ExaconRun exacon(program);
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection& selection) { return exacon.MoreColumns(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return exacon.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return exacon.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, ExaconCode, steps);
}

}  // namespace tesmora::pattern
