/*
 * Writes the report for a nominal variable measured repeatedly in one group. It first finds the
 * values that occur more than once. With two variables, it builds a two-way table of each case's
 * pair of values and gives McNemar's symmetry chi-square, with Bonferroni-adjusted components when
 * that test is significant. With more variables, Cochran's Q compares, for each value, how often
 * the variables show it. All text comes in English or Hungarian through the program, and
 * NominalReport keeps the found values between its steps.
 */
#include "comparisons/RepeatedNominal.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// Values closer than this count as the same value when they are collected, matched to the Cochran
// counts and indexed in the pair table.
constexpr double kTolerance = 1e-8;
// Found values per block of the Cochran table; more values continue in further blocks.
constexpr std::size_t kCochranColumns = 8;
// Columns per block of the pair table, with the margin column counted as one of them.
constexpr std::size_t kPairColumns = 7;
// A pair of cells whose sum is below this has an expected frequency below 5 under symmetry.
constexpr long long kSmallPair = 10;

// The index of the first value within tolerance of x, or values.size().
std::size_t ValueIndex(std::span<const double> values, double x) {
    // lower_bound needs the values in ascending order, which the map order in
    // RepeatedNominalValues gives. The first value not below x - tolerance is the only one that
    // can lie within tolerance of x.
    const auto it = std::lower_bound(values.begin(), values.end(), x - kTolerance);
    if (it != values.end() && *it <= x + kTolerance) return static_cast<std::size_t>(it - values.begin());
    return values.size();
}

}  // namespace

std::vector<double> RepeatedNominalValues(const RepeatedMeasures& data) {
    std::map<double, int> found;
    // Scanning stops entirely once MaxFoundValues distinct values are held, so later cells are not
    // counted, not even those showing values already held.
    for (int c = 0; c < data.Cases && found.size() < MaxFoundValues; ++c) {
        for (int j = 0; j < data.Measures && found.size() < MaxFoundValues; ++j) {
            const double x = data.At(c, j);
            // If the first held value at or above x - tolerance is also within x + tolerance, x is
            // counted with it, so each cluster is keyed by the first value seen from it.
            const auto near = found.lower_bound(x - kTolerance);
            if (near != found.end() && near->first <= x + kTolerance) {
                ++near->second;
            } else {
                found.emplace(x, 1);
            }
        }
    }
    std::vector<double> kept;
    for (const auto& [value, frequency] : found) {
        // Values seen only once are dropped, and at most MaxComparedValues are kept, smallest
        // first.
        if (frequency > 1 && kept.size() < MaxComparedValues) kept.push_back(value);
    }
    return kept;
}

CochranTable CochranTests(const RepeatedMeasures& data, std::span<const double> values) {
    const std::size_t c = values.size();
    const std::size_t v = static_cast<std::size_t>(data.Measures);
    CochranTable table;
    table.Counts.assign(c, std::vector<double>(v, 0.0));
    std::vector<double> denominators(c, 0.0);
    for (int k = 0; k < data.Cases; ++k) {
        for (std::size_t i = 0; i < c; ++i) {
            int showing = 0;
            for (std::size_t j = 0; j < v; ++j) {
                if (std::fabs(data.At(k, static_cast<int>(j)) - values[i]) >= kTolerance) continue;
                ++showing;
                table.Counts[i][j] += 1.0;
            }
            // A case showing value i in L of the V variables adds L - L^2/V. Example, V = 3: L = 0
            // or 3 adds 0, while L = 1 or 2 adds 2/3.
            denominators[i] += showing - static_cast<double>(showing) * showing / static_cast<double>(v);
        }
    }
    for (std::size_t i = 0; i < c; ++i) {
        double sum = 0.0, squares = 0.0;
        for (const double t : table.Counts[i]) {
            sum += t;
            squares += t * t;
        }
        // Q = (V-1)(sum T^2 - (sum T)^2/V) / sum(L - L^2/V). With three or more variables any
        // mixed case adds at least 2/3, so 0.5 separates "some mixed case" from "none", and Q is 0
        // in the latter case. Example, V = 3: one case showing the value in variables 1 and 2 and
        // one in variable 1 give T = 2, 1, 0, so 2(5 - 3) / (4/3) = 3.
        table.Q.push_back(denominators[i] > 0.5
                              ? (static_cast<double>(v) - 1) * (squares - sum * sum / static_cast<double>(v)) / denominators[i]
                              : 0.0);
    }
    return table;
}

std::vector<std::vector<long long>> PairTable(const RepeatedMeasures& data, std::span<const double> values) {
    const std::size_t c = values.size();
    // The extra row and column hold the margins, and [c][c] holds the number of cases counted.
    std::vector<std::vector<long long>> cells(c + 1, std::vector<long long>(c + 1, 0));
    for (int k = 0; k < data.Cases; ++k) {
        const std::size_t r = ValueIndex(values, data.At(k, 0));
        const std::size_t s = ValueIndex(values, data.At(k, 1));
        // A miss returns c, which is also the margin index, so any case whose first or second
        // value is not compared is left out of every cell and margin.
        if (r == c || s == c) continue;
        ++cells[r][s];
        ++cells[r][c];
        ++cells[c][s];
        ++cells[c][c];
    }
    return cells;
}

namespace {

// Write must run first: it fills values_, which every other method reads.
class NominalReport {
public:
    NominalReport(run::Program& program, const RepeatedMeasures& data, std::span<const std::string> names)
        : program_(program), data_(data), names_(names), out_(program.Frame.OutText), english_(program.Frame.UiEnglish) {}

    void Write() {
        values_ = RepeatedNominalValues(data_);
        if (values_.empty()) {
            out_.Line(T("No value occurs with a frequency greater than 1.", "Egyetlen érték gyakorisága sem nagyobb 1-nél."));
            out_.Line(T("For this reason statistical analysis cannot be performed for nominal variables.",
                        "Emiatt nominális függő változóra elemzés nem végezhető."));
            return;
        }
        // A single repeated value leaves nothing to compare, so the report stops after naming it.
        if (values_.size() == 1) {
            const std::string x = ValueText(values_[0]);
            out_.Line(T("Only one value (x = " + x + ") occurs with a frequency greater than 1.",
                        "Csak egyetlen érték (x = " + x + ") gyakorisága nagyobb 1-nél."));
            out_.Line(T("Due to this statistical analysis cannot be performed for nominal variables.",
                        "Emiatt nominális függő változóra elemzés nem végezhető."));
            return;
        }
        // Two variables get the symmetry test; three or more get Cochran's Q.
        if (data_.Measures == 2) {
            WriteSymmetryTest();
        } else {
            WriteCochranTests();
        }
    }

private:
    std::string T(std::string_view english, std::string_view hungarian) const { return program_.Text(english, hungarian); }
    std::string Fixed(double x, int decimals) const { return stats::FixedText(x, decimals, program_.Frame.DecimalSep); }
    std::string ValueText(double x) const { return Fixed(x, stats::DecimalsNeeded(x)); }
    std::string Percent(double share) const { return Fixed(100 * share, 1) + "%"; }
    // The row label of variable j (0-based): its index and short name.
    std::string VariableLabel(std::size_t j) const {
        // The index is 1-based and right-aligned in width 3, followed by the padded short name.
        return run::RightAligned(static_cast<long long>(j) + 1, 3) + ". \t" + run::PadName(names_[j]);
    }

    void WriteCochranTests() {
        const CochranTable table = CochranTests(data_, values_);
        out_.Line();
        out_.Line(T("Proportion of occurrance of the found different values for each dependent variable,",
                    "A talált különböző értékek előfordulási aránya minden függő változóra"));
        out_.Line(T("and Cochran's Q statistic for the comparison of these proportions for each value",
                    "és ezek összehasonlítása minden egyes értékre a Cochran-féle Q-próbával."));
        for (std::size_t first = 0; first < values_.size(); first += kCochranColumns) {
            WriteCochranBlock(table, first, std::min(values_.size(), first + kCochranColumns));
        }
        // With exactly two values, the detailed table is given for the second one, the larger.
        if (values_.size() == 2) WriteValueTable(table, 1);
    }

    void WriteCochranBlock(const CochranTable& table, std::size_t first, std::size_t end) {
        const double n = data_.Cases;
        const int df = data_.Measures - 1;
        out_.Line();
        out_.Line(T("\t\t\tFOUND DIFFERENT VALUES", "\t\t\tTalált különböző értékek"));
        out_.Write(T("Index\tVariable     ", "Index\tVáltozó       "));
        for (std::size_t i = first; i < end; ++i) out_.Cell(ValueText(values_[i]));
        out_.EndLine();
        for (std::size_t j = 0; j < names_.size(); ++j) {
            out_.Write(VariableLabel(j));
            // The percentages are shares of all N cases, so one variable's row sums to less than
            // 100% when some of its values are not compared.
            for (std::size_t i = first; i < end; ++i) out_.Cell(Percent(table.Counts[i][j] / n));
            out_.EndLine();
        }
        out_.Line();
        out_.Write(T("Cochran's Q (df = ", "Cochran Q (f = ") + std::to_string(df) + "):\t");
        for (std::size_t i = first; i < end; ++i) out_.Cell(Fixed(table.Q[i], 3));
        out_.EndLine();
        out_.Write(T("Significance (p):\t", "Szignifikancia (p):\t"));
        for (std::size_t i = first; i < end; ++i) {
            // Q is referred to chi-square with V - 1 degrees of freedom, and the mark is read
            // right after that probability.
            const double p = stats::ChiSqProb(df, table.Q[i]);
            out_.Cell(Fixed(p, 3) + stats::Kernel().SigMark);
        }
        out_.EndLine();
    }

    // The counts of one value per variable, with their shares of its occurrences and of the cases.
    void WriteValueTable(const CochranTable& table, std::size_t value) {
        const double n = data_.Cases;
        const std::vector<double>& counts = table.Counts[value];
        double total = 0.0;
        for (const double f : counts) total += f;
        const std::string v = ValueText(values_[value]);
        out_.Line();
        out_.Line(T("Statistics for value: X = " + v, "Az  X = " + v + "  értékre vonatkozó statisztikák"));
        out_.Line(T("Index\tVariable     \tFreq.\tPercent\t% of cases", "Index\tVáltozó       \tGyak.\tSzázalék\tEsetek %-a"));
        for (std::size_t j = 0; j < counts.size(); ++j) {
            out_.Line(VariableLabel(j) + "\t" + std::to_string(std::llround(counts[j])) + "\t" +
                      Percent(total > 0 ? counts[j] / total : 0.0) + "\t" + Percent(counts[j] / n));
        }
        // 22 spaces stand where a variable's index and name would be; the occurrence share of the
        // total row is 100% by construction.
        out_.Line(T("Total", "Összesen") + "\t" + std::string(22, ' ') + "\t" + std::to_string(std::llround(total)) +
                  "\t" + Percent(1.0) + "\t" + Percent(total / n));
    }

    std::vector<std::string> PairLabels() const {
        std::vector<std::string> labels;
        for (const double v : values_) {
            // Each value is shown rounded to an integer, right-aligned in width 3, and cut to a
            // 10-byte UTF-8 prefix.
            labels.push_back(table::Utf8Prefix(run::RightAligned(std::llround(v), 3), 10));
        }
        labels.push_back(T("TOTAL", "Összesen"));
        return labels;
    }

    void WritePairTable(const std::vector<std::vector<long long>>& cells, const std::vector<std::string>& labels) {
        const std::size_t columns = cells.size();
        // Each block of up to seven columns repeats every row, the margin row included.
        for (std::size_t first = 0; first < columns; first += kPairColumns) {
            if (first > 0) out_.Line();
            const std::size_t end = std::min(columns, first + kPairColumns);
            out_.Write(T("values", "értékek"));
            for (std::size_t s = first; s < end; ++s) out_.Cell(labels[s]);
            out_.EndLine();
            for (std::size_t r = 0; r < columns; ++r) {
                out_.Write(labels[r]);
                for (std::size_t s = first; s < end; ++s) out_.Cell(std::to_string(cells[r][s]));
                out_.EndLine();
            }
        }
        out_.Line();
    }

    void WriteSymmetryTest() {
        const std::size_t c = values_.size();
        const std::vector<std::vector<long long>> cells = PairTable(data_, values_);
        const std::vector<std::string> labels = PairLabels();
        const std::string& x = names_[0];
        const std::string& y = names_[1];
        out_.Line();
        out_.Line(T("TWO-WAY FREQUENCY TABLE", "KÉTDIMENZIÓS GYAKORISÁGI TÁBLÁZAT"));
        out_.Line();
        out_.Line(english_ ? x + "\t Values of variable: \"" + y + "\""
                           : x + "\t" + table::HunArticle(y, 'A') + "\"" + y + "\" változó értékei");
        WritePairTable(cells, labels);

        double chi2 = 0.0;
        int small = 0;
        for (std::size_t r = 0; r < c; ++r) {
            for (std::size_t s = 0; s < r; ++s) {
                const long long n = cells[r][s] + cells[s][r];
                // A pair, empty ones included, counts as small when its two cells sum to less than
                // 10.
                if (n < kSmallPair) ++small;
                if (n > 0) chi2 += Component(cells, r, s);
            }
        }
        // Every off-diagonal pair counts toward the degrees of freedom, empty or not: c(c - 1)/2,
        // for example 3 for three values.
        const int df = static_cast<int>(c * (c - 1) / 2);
        const double p = stats::ChiSqProb(df, chi2);
        const std::string result = "(" + std::to_string(df) + ") = " + Fixed(chi2, 3) + "  (p = " + Fixed(p, 4) + ")" +
                                   stats::Kernel().SigMark;
        if (english_) {
            out_.Line("McNemar's test of symmetry for the comparison of the distributions");
            out_.Line(" of variables '" + x + "' and '" + y + "': Chi-square" + result);
        } else {
            out_.Line("McNemar-féle szimmetriapróba " + table::HunArticleName(x, 'a') + " és " +
                      table::HunArticleName(y, 'a') + " változó");
            out_.Line(" eloszlásának összehasonlítására: Khi2" + result);
        }
        // Example: with three values, df = 3, so a single small pair (1 > 0.6) triggers the
        // warning.
        if (small > 0.2 * df) {
            out_.Line(T("Too many expected frequencies are less than 5. The result of chi-square may be invalid.",
                        "Túl sok várt gyakoriság kisebb 5-nél. Az eredmény nem megbízható."));
        }
        // With two values the one component is the whole test, so components are listed only when
        // df exceeds 1 and p is at most .05.
        if (p <= 0.05 && df != 1) WriteSignificantComponents(cells, labels);
    }

    // (cell(r, s) - cell(s, r))^2 / their sum; 0 for an empty pair.
    static double Component(const std::vector<std::vector<long long>>& cells, std::size_t r, std::size_t s) {
        const long long n = cells[r][s] + cells[s][r];
        if (n == 0) return 0.0;
        const double d = static_cast<double>(cells[r][s] - cells[s][r]);
        return d * d / static_cast<double>(n);
    }

    void WriteSignificantComponents(const std::vector<std::vector<long long>>& cells,
                                    const std::vector<std::string>& labels) {
        const std::size_t c = values_.size();
        // The number of value pairs is the Bonferroni multiplier.
        const double pairs = static_cast<double>(c * (c - 1) / 2);
        out_.Line();
        out_.Write(T("Significant chi-square components:", "Szignifikáns khi-négyzet komponensek:"));
        bool any = false;
        for (std::size_t s = 0; s < c; ++s) {
            for (std::size_t r = s + 1; r < c; ++r) {
                // The row label comes from s and the column label from r; the component is the
                // same either way.
                const double chi2 = Component(cells, r, s);
                const double p = stats::ChiSqProb(1, chi2);
                // The mark is taken right after this pair's probability, before the next pair
                // computes another.
                const std::string mark = stats::Kernel().SigMark;
                if (p > 0.05) continue;
                if (!any) {
                    // The title line stays open until the first significant component arrives;
                    // only then is it ended and the heading written.
                    out_.EndLine();
                    out_.Line(T("Row\tColumn\tChi-\tp-value\t\tadjusted", "Sor\tOszlop\tKhi-\tp-érték\t\tkorrigált"));
                    out_.Line(T("value\tvalue\tsquare\t(df = 1)\t\tp-value", "értéke\tértéke\tnégyzet\t(f = 1)\t\tp-érték"));
                    any = true;
                }
                // Example: with three values p = .02 is adjusted to .06; the result is capped at
                // 1.
                const double adjusted = std::min(1.0, p * pairs);
                out_.Line(labels[s] + "\t" + labels[r] + "\t" + Fixed(chi2, 3) + "\t" + Fixed(p, 3) + mark + "\t\t" +
                          Fixed(adjusted, 4) + stats::PStars(adjusted));
            }
        }
        // With no significant component, " None" completes the open title line.
        if (!any) {
            out_.Write(T(" None", " Nincsenek"));
            out_.EndLine();
            return;
        }
        out_.Line(T("Adjusted p-values have been computed by means of the Bonferroni method",
                    "A p-értékeket a Bonferroni-módszerrel korrigáltuk"));
    }

    run::Program& program_;
    const RepeatedMeasures& data_;
    std::span<const std::string> names_;
    run::ReportWriter& out_;
    // Read once from the frame; the sentences that differ in structure between the two languages
    // are built by branching on it.
    bool english_;
    // Empty until Write fills it, and ascending as RepeatedNominalValues returns it.
    std::vector<double> values_;
};

}  // namespace

// The report object lives only for this call and holds references to the program, the data and the
// names.
void WriteNominalRepeatedMeasures(run::Program& program, const RepeatedMeasures& data,
                                  std::span<const std::string> names) {
    NominalReport(program, data, names).Write();
}

}  // namespace tesmora::comparisons
