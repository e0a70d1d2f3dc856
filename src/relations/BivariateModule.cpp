/*
 * Runs the correlation and regression analysis on pairs of variables, once per conditional group.
 * CorrRegressionAnalysis reads the options and hands BivariateRun's Prepare and AnalyseGroup to
 * run::RunAnalysis as steps. AnalyseGroup marks the group's rows, pairs the variables by layout,
 * and writes either a full report per pair (AnalysePair) or one row of the brief cross table
 * (WriteBriefRow). Each pair's complete cases pass through the x_ and y_ buffers. Whole columns
 * are cached for the run, while counts and prepared robust and rank data are cached per group and
 * cleared when the next group starts.
 */
#include "relations/BivariateModule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "relations/LocalCorrelation.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/MarkLevels.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/PercentageBend.hpp"
#include "stats/RankCorrelation.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/CaseReader.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {

namespace {

constexpr double kBivariateZero = 1e-8;
// Two-sided normal quantiles for 90, 95 and 99 percent, indexed by ConfidenceIndex as
// ReadCorrRegOptions sets it.
constexpr std::array<double, 3> kConfidenceZ = {1.645, 1.96, 2.576};

// The order matches the label table in WriteCoefficientLine, which is indexed by this value.
enum class Coefficient { R, Rpb, TauB, Tau };

using stats::Fixed;

// Decimals of a whole number (0) or of a value printed by its size.
int ValueDecimals(double x, int lessBySize) {
    const double whole = std::floor(std::fabs(x));
    // A magnitude within 1e-8 above a whole number, such as 3 or −12, prints with no decimals.
    // Other values get the size-based count minus lessBySize, never below 0.
    if (std::fabs(x) - whole < kBivariateZero) return 0;
    return std::max(stats::DecimalsForMagnitude(x) - lessBySize, 0);
}

// Fits the line of out on in through both means. The residual variance varianceOut (1 − r²) is
// rescaled from n − 1 to n − 2 degrees of freedom: variance 4, r = 0.5, n = 10 gives 4 × 0.75 × 9
// / 8 = 3.375. AnalysePair and WriteBriefRow call BivariateFitOf only with at least 3 pairs, so n
// − 2 is positive there.
SimpleRegression RegressionOf(double meanOut, double meanIn, double varianceOut, double slope, double r, int n) {
    SimpleRegression line;
    line.Slope = slope;
    line.Intercept = meanOut - slope * meanIn;
    const double explained = std::fabs(r) < kBivariateZero ? varianceOut : varianceOut * (1.0 - r * r);
    line.ResidualMeanSquare = explained * (n - 1.0) / (n - 2.0);
    // When WithoutSpread judges the mean square negligible beside meanOut, the mean square itself
    // is kept as the standard error, without the square root.
    line.StandardError = stats::WithoutSpread(line.ResidualMeanSquare, meanOut) ? line.ResidualMeanSquare
                                                                               : std::sqrt(line.ResidualMeanSquare);
    return line;
}

// Whether either variable of the pairs takes one value (no spread beside its mean): then every
// correlation is 0.
bool EitherConstant(const BivariateFit& fit) { return !fit.Moments.X.HasSpread() || !fit.Moments.Y.HasSpread(); }

// The pairs of one variable pair, with what every report of it needs.
struct PairMeasures {
    int N = 0;
    BivariateFit Fit;
    // Both are filled by BufferedMeasures: Kendall only when requested, and neither when the pairs
    // exceed kMaxBufferedPairs.
    std::optional<double> Rpb;
    std::optional<stats::KendallMeasures> Kendall;
};

// Holds the options and the per-run and per-group caches of one analysis. CorrRegressionAnalysis
// creates it and passes its Prepare and AnalyseGroup to run::RunAnalysis.
class BivariateRun {
public:
    BivariateRun(run::Program& program, CorrRegOptions options)
        : program_(program), out_(program.Frame.OutText), o_(std::move(options)) {}

    bool Prepare();
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);

private:
    std::string Text(std::string_view english, std::string_view hungarian) const {
        return program_.Text(english, hungarian);
    }
    bool English() const { return program_.Frame.UiEnglish; }
    const std::string& Name(int variable) const { return program_.Table.vnam[static_cast<std::size_t>(variable)]; }
    const std::vector<double>& Column(int variable);
    // The complete pairs of the group in row order into x_ and y_.
    void ReadPair(int xVariable, int yVariable);
    // What the percentage-bend and Kendall measures need of a variable's own values in the group.
    struct Prepared {
        std::optional<stats::PbLocationScale> Pb;
        std::optional<stats::RankedColumn> Ranked;
    };
    // A variable's count of values in the group.
    int CountInGroup(int variable);
    // The robust and rank measures of the buffered pairs of the two variables. When the pairs are
    // all of both variables' values in the group, what each variable's own values give is made
    // once for all its pairs.
    void BufferedMeasures(PairMeasures& m, bool kendall, int xVariable, int yVariable);

    void WritePendingHeader(const run::ConditionalGroup& group);
    void WriteBriefColumnHeader(int xVariable);
    void AnalysePair(const run::ConditionalGroup& group, int xVariable, int yVariable);
    void WriteBriefRow(int xVariable, int yVariable);
    void WriteRegression(int xVariable, int yVariable, const PairMeasures& m);
    void WriteCoefficientLine(int n, Coefficient kind, double v, const stats::KendallMeasures* kendall = nullptr);
    void WriteBriefCell(int n, Coefficient kind, double v, double z = 0.0);
    void WriteLocalSection(int xVariable, int yVariable, double r);

    run::Program& program_;
    run::ReportWriter& out_;
    CorrRegOptions o_;
    std::map<int, std::vector<double>> columns_;
    // One flag per table row at index row − 1; the flag is 1 when the row is in the current group.
    std::vector<std::uint8_t> inGroup_;  // entry row - 1
    std::map<int, int> counts_;         // of the current group
    std::map<int, Prepared> prepared_;  // of the current group
    // Reused for every Kendall count of the run.
    stats::KendallCounter kendallCounter_;
    // Set at the start of each group and cleared by WritePendingHeader when it writes the header.
    bool headerPending_ = false;
    std::vector<double> x_;
    std::vector<double> y_;
};

// Reads a variable's whole column once and caches it in columns_ for all groups. References to
// std::map values stay valid across later inserts, so ReadPair can hold both columns at once.
const std::vector<double>& BivariateRun::Column(int variable) {
    if (const auto found = columns_.find(variable); found != columns_.end()) return found->second;
    std::vector<double>& values = columns_[variable];
    table::ReadColumnValues(program_, variable, values);
    return values;
}

void BivariateRun::ReadPair(int xVariable, int yVariable) {
    const std::vector<double>& xs = Column(xVariable);
    const std::vector<double>& ys = Column(yVariable);
    x_.clear();
    y_.clear();
    // The loop stops at the shortest of the two columns and the group mask.
    const std::size_t rows = std::min({xs.size(), ys.size(), inGroup_.size()});
    for (std::size_t k = 0; k < rows; ++k) {
        // Rows with NaN in either variable are dropped together, so x_[k] and y_[k] always come
        // from the same row.
        if (inGroup_[k] == 0 || std::isnan(xs[k]) || std::isnan(ys[k])) continue;
        x_.push_back(xs[k]);
        y_.push_back(ys[k]);
    }
}

// Counted once per group, over the group's rows with a non-NaN value. BufferedMeasures compares
// this count with the pair count.
int BivariateRun::CountInGroup(int variable) {
    if (const auto found = counts_.find(variable); found != counts_.end()) return found->second;
    const std::vector<double>& values = Column(variable);
    int count = 0;
    for (std::size_t k = 0; k < values.size() && k < inGroup_.size(); ++k)
        count += inGroup_[k] != 0 && !std::isnan(values[k]);
    return counts_[variable] = count;
}

void BivariateRun::BufferedMeasures(PairMeasures& m, bool kendall, int xVariable, int yVariable) {
    // If the pair count equals both variables' own counts, no row was dropped for the other
    // variable. Then x_ is exactly the variable's group values in row order, and its cached
    // Prepared entry fits any partner. Otherwise throwaway locals are used, so a partial set of
    // values never enters prepared_.
    const bool whole = m.N == CountInGroup(xVariable) && m.N == CountInGroup(yVariable);
    Prepared freshX;
    Prepared freshY;
    Prepared& x = whole ? prepared_[xVariable] : freshX;
    Prepared& y = whole ? prepared_[yVariable] : freshY;
    const auto pbOf = [](Prepared& prepared, const std::vector<double>& values) {
        if (!prepared.Pb) {
            // Works on a copy, so x_ and y_ reach the correlation unchanged.
            std::vector<double> work(values);
            prepared.Pb = stats::PbLocationScaleOf(work);
        }
        return *prepared.Pb;
    };
    const stats::PbLocationScale ofX = pbOf(x, x_);
    const stats::PbLocationScale ofY = pbOf(y, y_);
    // Rpb is 0 unless both Omega values are positive.
    const bool valid = ofX.Omega > 0.0 && ofY.Omega > 0.0;
    m.Rpb = valid ? stats::PercentageBendCorrelation(x_, y_, ofX, ofY) : 0.0;
    if (!kendall) return;
    const auto rankedOf = [](Prepared& prepared, const std::vector<double>& values) -> const stats::RankedColumn& {
        if (!prepared.Ranked) prepared.Ranked.emplace(values);
        return *prepared.Ranked;
    };
    // With whole pairs, ranking is done once per variable for the group; the counter is shared by
    // all pairs.
    m.Kendall = stats::KendallMeasuresOf(kendallCounter_.Count(rankedOf(x, x_), rankedOf(y, y_)), m.N);
}

// Each failing check writes its reason and returns false as the Prepare step's result. The pairing
// check comes first because ReadCorrRegOptions records the mismatch without reporting it.
bool BivariateRun::Prepare() {
    if (o_.PairingImpossible) {
        out_.Line();
        out_.Line(Text("Since there are different number of X and Y variables, pairing is impossible, program stops.",
                       "Mivel az X- és az Y-változók száma különbözik, nem lehet őket összepárosítani."));
        return false;
    }
    // Counted over both lists, so one-list mode needs at least two variables.
    if (o_.X.size() + o_.Y.size() < 2) {
        out_.Line(Text("Number of dependent variables is less than 2.", "A függő változók száma kisebb 2-nél."));
        out_.Line(Text("No analysis will be performed.", "Emiatt a program nem tud elemzést végezni."));
        return false;
    }
    const int mx = program_.Table.Mx;
    if (mx < 2) {
        out_.Line(Text("Number of cases read: N = ", "A beolvasott esetek száma: N = ") + std::to_string(mx));
        out_.Line(Text("Since N is less than 2, no analysis is performed.",
                       "Mivel N kisebb, mint 2, nem végezhető elemzés."));
        return false;
    }
    return true;
}

void BivariateRun::WritePendingHeader(const run::ConditionalGroup& group) {
    // std::exchange clears the flag, so the group header and legend appear once per group, just
    // before its first output.
    if (!std::exchange(headerPending_, false)) return;
    run::WriteGroupHeader(program_, group, run::BivariateGroupHeader);
    const bool crossBrief = o_.Layout == PairLayout::Cross && o_.Brief;
    const std::string significance = English() ? "  Significance:   +: p < 0.10  *: p < 0.05   **: p < 0.01"
                                               : "  Szignifikancia:   +: p < 0.10   *: p < 0.05   **: p < 0.01";
    out_.Line(Text("Notation:", "Jelölés:"));
    out_.Line(Text("  r:  Pearson product-moment correlation coefficient",
                   "  r:  Pearson-féle lineáris korrelációs együttható"));
    out_.Line(Text("  Rpb:  Wilcox's robust percentage bend coefficient of correlation",
                   "  Rpb:  Wilcox-féle robusztus korrelációs együttható"));
    // The brief cross table shows only Tau-b, so the Tau line is left out there.
    if (o_.Monotone || crossBrief) {
        out_.Line(Text("  Tau-b:  Kendall's tau-b measure of monotonicity",
                       "  Tau-b:  Kendall-féle tau-b monotonitási együttható"));
        if (o_.Monotone && !crossBrief)
            out_.Line(Text("  Tau:  Kendall's tau measure of monotonicity",
                           "  Tau:  Kendall-féle tau monotonitási együttható"));
        out_.Line(Text("  p_pos:  Percentage of positive relationship (concordancy)",
                       "  p_pos:  Pozitív együttjárás (konkordancia) százaléka"));
        out_.Line(Text("  p_neg:  Percentage of negative relationship (discordancy)",
                       "  p_neg:  Negatív együttjárás (diszkordancia) százaléka"));
    }
    // The *** level is listed only when brief output is off.
    out_.Line(o_.Brief ? significance : significance + "   ***: p < 0.001");
}

bool BivariateRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // Every row starts in the group, and a conditional group then keeps only the rows it contains.
    // Clearing the per-group caches here keeps one group's counts and prepared measures out of the
    // next.
    inGroup_.assign(static_cast<std::size_t>(program_.Table.Mx), 1);
    counts_.clear();
    prepared_.clear();
    if (group.Conditional()) {
        for (int row = 1; row <= program_.Table.Mx; ++row)
            inGroup_[static_cast<std::size_t>(row - 1)] = group.Contains(program_, row) ? 1 : 0;
    }
    headerPending_ = true;
    const std::size_t nx = o_.X.size();
    for (std::size_t i = 0; i < nx; ++i) {
        run.Progress().Show(Text("Row ", "X ") + program_.Frame.ProgressLabel + std::to_string(i + 1));
        const int x = o_.X[i];
        switch (o_.Layout) {
            case PairLayout::OneList:
                // Visits each unordered pair once: for three variables, (1, 2), (1, 3) and (2, 3).
                for (std::size_t j = i + 1; j < nx; ++j) AnalysePair(group, x, o_.X[j]);
                break;
            case PairLayout::Cross:
                if (!o_.Brief) {
                    for (const int y : o_.Y) AnalysePair(group, x, y);
                    break;
                }
                // WriteBriefRow does not write the header itself, so the header is forced out
                // before the column heading.
                WritePendingHeader(group);
                WriteBriefColumnHeader(x);
                for (const int y : o_.Y) WriteBriefRow(x, y);
                break;
            case PairLayout::Pairs:
                // o_.Y has the same size as o_.X here, because Prepare ends the run when pairing
                // is impossible.
                AnalysePair(group, x, o_.Y[i]);
                break;
        }
    }
    run.Progress().Show("");
    return true;
}

void BivariateRun::WriteBriefColumnHeader(int xVariable) {
    out_.Line();
    out_.Line(Text("X variable = ", "X változó = ") + Name(xVariable) +
              run::LongNameSuffix(program_.Table, xVariable));
    out_.Line(Text("Y variable    ", "Y változó     ") + "\t  n\t    r\t Rpb\t Tau-b\t" + Text("p_pos", "p_poz") +
              "\tp_neg\t" + Text("Long variable name", "Hosszú változónév"));
}

// Writes the full report of one pair: its names and N, the optional regression block, then r. Up
// to kMaxBufferedPairs pairs it adds Rpb, and with monotone output also tau-b and tau. Fewer than
// 3 complete pairs, or a variable without spread, end the report early.
void BivariateRun::AnalysePair(const run::ConditionalGroup& group, int xVariable, int yVariable) {
    ReadPair(xVariable, yVariable);
    const int n = static_cast<int>(x_.size());
    WritePendingHeader(group);
    out_.Line();
    out_.Line();
    out_.Line(Text("ANALYZED PAIR OF VARIABLES:", "ELEMZENDŐ VÁLTOZÓPÁR:"));
    out_.Line("X = " + Name(xVariable) + run::LongNameSuffix(program_.Table, xVariable));
    out_.Line("Y = " + Name(yVariable) + run::LongNameSuffix(program_.Table, yVariable));
    out_.Line();
    out_.Line(Text("Number of acceptable values for both X and Y:  N = ",
                   "A mind X, mind Y esetében érvényes értékkel rendelkező esetek száma: N = ") +
              std::to_string(n));
    if (n < 3) {
        if (English()) {
            out_.Line("Number of acceptable values is too small.");
            out_.Line("No analysis will be made for this pair of variables.");
        } else {
            out_.Line("Az érvényes esetek száma túl kicsi, ezért erre a változópárra nem végzünk elemzést.");
        }
        return;
    }
    PairMeasures m;
    m.N = n;
    m.Fit = BivariateFitOf(x_, y_);
    // The regression block comes before the constant check, so it appears even when the
    // correlations are then reported as zero.
    if (o_.RegressionOutput) WriteRegression(xVariable, yVariable, m);
    if (EitherConstant(m.Fit)) {
        out_.Line();
        // BivariateFitOf sets the SD to exactly 0.0 for a variable without spread.
        if (m.Fit.SdX == 0.0) out_.Line(Text("The SD of variable X is 0.", "Az X változó varianciája 0."));
        if (m.Fit.SdY == 0.0) out_.Line(Text("The SD of variable Y is 0.", "Az Y változó varianciája 0."));
        out_.Line(Text("Accordingly, for this pair of variables all correlations are zero.",
                       "Emiatt erre a változópárra minden korreláció nullával egyenlő."));
        return;
    }
    out_.Line();
    const std::string level = std::to_string(o_.ConfidenceLevel);
    out_.Line(English() ? "CORRELATION measures between X and Y, and corresponding " + level +
                              "% confidence limits for the theoretical values:"
                        : " Korrelációk és " + level + "%-os intervallumbecslés az elméleti értékre:");
    WriteCoefficientLine(n, Coefficient::R, m.Fit.R);
    if (n > kMaxBufferedPairs) return;
    BufferedMeasures(m, o_.Monotone, xVariable, yVariable);
    WriteCoefficientLine(n, Coefficient::Rpb, *m.Rpb);
    if (m.Kendall) {
        WriteCoefficientLine(n, Coefficient::TauB, m.Kendall->TauB, &*m.Kendall);
        WriteCoefficientLine(n, Coefficient::Tau, m.Kendall->TauA, &*m.Kendall);
        // Continues the tau line, which WriteCoefficientLine leaves open.
        out_.Write("\t\t" + Text(" p_pos = ", " p_poz = ") + Fixed(m.Kendall->PercentConcordant, 1) +
                   "%,  p_neg = " + Fixed(m.Kendall->PercentDiscordant, 1) + "%");
        out_.EndLine();
    }
    if (o_.LocalCorrelations && m.Fit.Moments.Y.HasSpread()) WriteLocalSection(xVariable, yVariable, m.Fit.R);
}

// The X line shows x regressed on y (XOnY) and the Y line y on x (YOnX). The slope's sign becomes
// the operator and its magnitude is printed.
void BivariateRun::WriteRegression(int xVariable, int yVariable, const PairMeasures& m) {
    out_.Line(Text("\tVariable    \tMean\tVariance\tMin\tMax\tRegression equation",
                   "\tVáltozó     \tÁtlag\tVar.\tMin.\tMax.\tRegressziós egyenlet"));
    const auto line = [&](const char* label, int variable, const stats::MomentAccumulator& moments,
                          const SimpleRegression& fit, const char* out, const char* in) {
        out_.Write(std::string(label) + "\t" + run::PadName(Name(variable)));
        stats::FormatReportCell(out_, 9, 9, moments.Mean(), English());
        stats::FormatReportCell(out_, 11, 9, moments.Variance(), English());
        stats::FormatReportCell(out_, 9, 0, moments.Min(), English());
        stats::FormatReportCell(out_, 9, 0, moments.Max(), English());
        const double slope = std::fabs(fit.Slope);
        out_.Write(std::string("\t") + out + " = " + Fixed(fit.Intercept, stats::DecimalsForMagnitude(fit.Intercept)) +
                   (fit.Slope > 0 ? " + " : " - ") + Fixed(slope, stats::DecimalsForMagnitude(slope)) + in);
        out_.EndLine();
    };
    line("   X:", xVariable, m.Fit.Moments.X, m.Fit.XOnY, "x", "y");
    line("   Y:", yVariable, m.Fit.Moments.Y, m.Fit.YOnX, "y", "x");
    out_.Line();
    // n − 2 matches the degrees of freedom to which RegressionOf scales the residual mean square.
    const std::string df = std::to_string(m.N - 2);
    const auto residual = [&](const char* which, const SimpleRegression& fit) {
        const std::string ms = Fixed(fit.ResidualMeanSquare, stats::DecimalsForMagnitude(fit.ResidualMeanSquare));
        const std::string se = Fixed(fit.StandardError, stats::DecimalsForMagnitude(fit.StandardError));
        const std::string v(which);
        out_.Line(English() ? v + ": Residual mean square (Error variance): MSerr(" + v + ") = " + ms + ", SE(" + v +
                                  ") = " + se + " (df = " + df + ")"
                            : v + ": Reziduális variancia (Hibavariancia): Res(" + v + ") = " + ms + ", SH(" + v +
                                  ") = " + se + " (f = " + df + ")");
    };
    residual("X", m.Fit.XOnY);
    residual("Y", m.Fit.YOnX);
}

// Three cases set p and the interval. r and Rpb use CorrProb with n − 2 degrees of freedom and a
// Fisher z interval. Tau, and tau-b within 1e-8 of 0, use KendallTauPCrit's p and critical value
// around v. Other tau-b values use a normal p from Z and v ± z × SE. The interval ends are clipped
// to −1 and 1 when printed.
void BivariateRun::WriteCoefficientLine(int n, Coefficient kind, double v, const stats::KendallMeasures* kendall) {
    static constexpr std::array<const char*, 4> kLabels = {"  r = ", "  Rpb = ", "  tau-b = ", "  tau = "};
    const bool tauKind = kind == Coefficient::TauB || kind == Coefficient::Tau;
    // '~' marks a tau p for 5 to 30 pairs; every other p is printed with '='.
    const char* approximately = tauKind && n >= 5 && n <= 30 ? "~" : "=";
    // Clamping keeps v inside [−1, 1] before CorrProb and FisherZ receive it.
    v = std::clamp(v, -1.0, 1.0);
    const std::size_t level = static_cast<std::size_t>(o_.ConfidenceIndex);
    double p = 1.0;
    double lo = -1.0;
    double hi = 1.0;
    if (!tauKind) {
        p = stats::CorrProb(n - 2, v);
        // The standard error of Fisher's z is 1/sqrt(n - 3): unbounded for three pairs.
        if (n > 3) {
            // For n = 28 at 95 percent, half = 1.96 / 5 = 0.392 on the Fisher z scale.
            const double half = kConfidenceZ[level] / std::sqrt(n - 3.0);
            lo = stats::InverseFisherZ(stats::FisherZ(v) - half);
            hi = stats::InverseFisherZ(stats::FisherZ(v) + half);
        }
    } else if (kind == Coefficient::Tau || std::fabs(v) < kBivariateZero) {
        const stats::KendallTauTest test = stats::KendallTauPCrit(n, v);
        const std::array<double, 3> critical = {test.Critical.P10, test.Critical.P05, test.Critical.P01};
        p = test.P;
        lo = v - critical[level];
        hi = v + critical[level];
    } else {
        p = stats::NormProb2(std::fabs(kendall->Z));
        lo = v - kConfidenceZ[level] * kendall->SE;
        hi = v + kConfidenceZ[level] * kendall->SE;
    }
    // The significance mark is read from the kernel state after the probability call above.
    const std::string mark = stats::Kernel().SigMark;
    out_.Write(kLabels[static_cast<std::size_t>(kind)] + std::string("\t") + run::CorrSignBlank(v) + Fixed(v, 3) +
               mark + "\tp " + approximately + " " + Fixed(p, 4) + "\t  C" + std::to_string(o_.ConfidenceLevel) +
               " = (" + Fixed(std::max(lo, -1.0), 3) + "; " + Fixed(std::min(hi, 1.0), 3) + ")");
    // The tau line is left open so AnalysePair can append p_pos and p_neg.
    if (kind != Coefficient::Tau) out_.EndLine();
}

// The probability call's result is dropped; the mark printed beside v is read afterwards from
// stats::Kernel().SigMark.
void BivariateRun::WriteBriefCell(int n, Coefficient kind, double v, double z) {
    v = std::clamp(v, -1.0, 1.0);
    if (kind == Coefficient::TauB)
        stats::NormProb2(std::fabs(z));
    else
        stats::CorrProb(n - 2, v);
    out_.Write("\t" + run::CorrSignBlank(v) + Fixed(v, 3) + run::ToShortStr2(stats::Kernel().SigMark));
}

// Writes one brief-table row: n, then r, Rpb, tau-b, p_pos and p_neg. Fewer than 4 pairs or a
// constant variable fill all five cells with dots. Above kMaxBufferedPairs only r is computed and
// the other four cells get dots. The long name is appended only when it has at least 2 UTF-8
// characters.
void BivariateRun::WriteBriefRow(int xVariable, int yVariable) {
    ReadPair(xVariable, yVariable);
    const int n = static_cast<int>(x_.size());
    out_.Write(run::PadName(Name(yVariable)) + "\t" + std::to_string(n));
    const auto dots = [&](int cells) {
        for (int k = 0; k < cells; ++k) out_.Write("\t.");
        out_.EndLine();
    };
    if (n < 4) return dots(5);
    PairMeasures m;
    m.N = n;
    m.Fit = BivariateFitOf(x_, y_);
    if (EitherConstant(m.Fit)) return dots(5);
    WriteBriefCell(n, Coefficient::R, m.Fit.R);
    if (n > kMaxBufferedPairs) return dots(4);
    // Kendall is always requested here, so m.Kendall is set for the lines below.
    BufferedMeasures(m, true, xVariable, yVariable);
    WriteBriefCell(n, Coefficient::Rpb, *m.Rpb);
    WriteBriefCell(n, Coefficient::TauB, m.Kendall->TauB, m.Kendall->Z);
    out_.Write("\t" + Fixed(m.Kendall->PercentConcordant, 1) + "\t" + Fixed(m.Kendall->PercentDiscordant, 1));
    const std::string& longName = program_.Table.vnamlong[static_cast<std::size_t>(yVariable)];
    if (table::Utf8Length(longName) >= 2) out_.Write("\t " + longName);
    out_.EndLine();
}

// Sorts the pairs by x, stably so ties keep row order, and hands them to LocalSlopes. The
// bandwidth comes from the x range, the pair count and the range-change option. Each returned row
// gives indices into the sorted xs for its point and window ends. After the table, the smoothed
// regression's explained variance is set against the linear r².
void BivariateRun::WriteLocalSection(int xVariable, int yVariable, double r) {
    const std::size_t n = x_.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x_[a] < x_[b]; });
    std::vector<double> xs(n);
    std::vector<double> ys(n);
    for (std::size_t k = 0; k < n; ++k) {
        xs[k] = x_[order[k]];
        ys[k] = y_[order[k]];
    }
    // xs is not empty here, because AnalysePair reaches this only with at least 3 pairs.
    const double h = LocalBandwidth(xs.back() - xs.front(), static_cast<int>(n), o_.LocalRangeChange);
    const LocalSection section = LocalSlopes(xs, ys, h);

    out_.Line();
    out_.Line(Text("Point-wise slopes (b) and correlations (r) for detecting nonlinear relationship",
                   "Pontonkénti meredekségi (b) és korrelációs (r) együtthatók az esetleges nemlineáris kapcsolat "
                   "feltárására"));
    out_.Line("X = " + Name(xVariable));
    const std::string& yName = Name(yVariable);
    out_.Line(English() ? "X-value\tX_left\tX_right\tLocal b\tLocal r\tCases\tSign\tLocal average of variable Y (" +
                              yName + ")"
                        : "X-érték\tX_bal\tX_jobb\tHelyi b\tHelyi r\tEsetek\tElőjel\tAz Y változó (" + yName +
                              ") lokális átlaga");
    const double spread = section.LargestMean - section.SmallestMean;
    for (const LocalRow& row : section.Rows) {
        const double x = xs[row.Position];
        const double left = xs[row.Left];
        const double right = xs[row.Right];
        const int windowDecimals = std::max(ValueDecimals(left, 1), ValueDecimals(right, 1));
        const std::string rBlank = run::CorrSignBlank(row.Correlation);
        // Equal local means leave no scale for the bar: it shows its least length.
        const double largest = std::max(std::fabs(section.LargestMean), std::fabs(section.SmallestMean));
        // The bar runs from 1 character at the smallest local mean to 46 at the largest. A mean
        // halfway between gets RoundHalfEven(22.5) + 1 = 23. When the spread is negligible beside
        // the larger mean magnitude, every bar has length 1.
        const int bar = !stats::NegligibleAgainst(spread, largest)
                            ? static_cast<int>(stats::RoundHalfEven(45.0 * (row.Mean - section.SmallestMean) / spread)) + 1
                            : 1;
        // The sign column is '+' when CorrSignBlank gives a single blank for the local r, and '-'
        // otherwise.
        out_.Line(Fixed(x, ValueDecimals(x, 0)) + "\t" + Fixed(left, windowDecimals) + "\t" +
                  Fixed(right, windowDecimals) + "\t" + run::CorrSignBlank(row.Slope) +
                  Fixed(row.Slope, stats::DecimalsForMagnitude(row.Slope)) + "\t" + rBlank +
                  Fixed(row.Correlation, 2) + "\t" + std::to_string(row.Cases()) + "\t" + (rBlank == " " ? "+" : "-") +
                  "\t" + Fixed(row.Mean, std::max(stats::DecimalsForMagnitude(row.Mean) - 1, 0)) + "\t|" +
                  std::string(static_cast<std::size_t>(bar), '='));
    }
    const stats::MomentAccumulator moments = stats::MomentAccumulator::Of(ys);
    const SmoothedFit fit = SmoothedRegression(ys, section.LocalMeans, moments.Variance());
    const double r2 = r * r;
    out_.Line();
    out_.Line(Text("Explained variance proportion by linear regression = ",
                   "A lineáris regresszióval megmagyarázott variancia aránya = ") +
              Fixed(r2, 3));
    out_.Line(Text("Explained variance proportion by smoothed nonlinear regression = ",
                   "A simított nemlineáris regresszióval megmagyarázott variancia aránya = ") +
              Fixed(fit.R2, 3));
    out_.Line(Text("Nonlinear increment = ", "Nemlineáris növekmény = ") + Fixed(fit.R2 - r2, 3));
    // The nonlinear correlation is the square root of R², or R² itself when R² is at or below
    // 1e-8.
    out_.Line(Text("Nonlinear correlation of smoothed nonlinear regression = ",
                   "A simított nemlineáris regresszióhoz tartozó nemlineáris korreláció = ") +
              Fixed(fit.R2 > kBivariateZero ? std::sqrt(fit.R2) : fit.R2, 3) + "   (p > " + Fixed(fit.P, 3) + ")");
}

}  // namespace

// SdX and SdY are 0 for a variable without spread, and R is computed only when both are positive.
// The slopes use the raw square roots of the variances. They are 0 whenever |R| is at or below
// 1e-8, so a zero root is never divided by.
BivariateFit BivariateFitOf(std::span<const double> x, std::span<const double> y) {
    BivariateFit fit;
    fit.Moments = stats::PairMomentsOf(x, y);
    const int n = fit.Moments.X.N();
    const double varX = fit.Moments.X.Variance();
    const double varY = fit.Moments.Y.Variance();
    // An SD is 0 for a variable without spread beside its mean, whatever its unit.
    fit.SdX = fit.Moments.X.HasSpread() ? std::sqrt(varX) : 0.0;
    fit.SdY = fit.Moments.Y.HasSpread() ? std::sqrt(varY) : 0.0;
    const double rootX = std::sqrt(varX);
    const double rootY = std::sqrt(varY);
    if (fit.SdX > 0.0 && fit.SdY > 0.0) fit.R = fit.Moments.Covariance / (rootX * rootY);
    const bool related = std::fabs(fit.R) > kBivariateZero;
    const double meanX = fit.Moments.X.Mean();
    const double meanY = fit.Moments.Y.Mean();
    fit.XOnY = RegressionOf(meanX, meanY, varX, related ? fit.R * rootX / rootY : 0.0, fit.R, n);
    fit.YOnX = RegressionOf(meanY, meanX, varY, related ? fit.R * rootY / rootX : 0.0, fit.R, n);
    return fit;
}

// With the pair layout on, X and Y are paired by position, and a size mismatch is recorded for
// Prepare to report. Otherwise a lone Y list is moved into X, so one list gives OneList and two
// lists give Cross.
CorrRegOptions ReadCorrRegOptions(run::Program& program, const RelationshipDialog& dialog) {
    CorrRegOptions o;
    o.X = ListedVariables(program, dialog.xVariables);
    o.Y = ListedVariables(program, dialog.yVariables);
    if (dialog.pairLayout.Checked) {
        o.Layout = PairLayout::Pairs;
        o.PairingImpossible = o.X.size() != o.Y.size();
    } else {
        if (o.X.empty()) std::swap(o.X, o.Y);
        o.Layout = o.Y.empty() ? PairLayout::OneList : PairLayout::Cross;
    }
    o.ConfidenceLevel = run::EditToInt(dialog.confidence.Text, 95, 0, 100);
    // Index 0 for 90, 2 for 99, and 1 (the 1.96 quantile) for any other level.
    o.ConfidenceIndex = o.ConfidenceLevel == 90 ? 0 : o.ConfidenceLevel == 99 ? 2 : 1;
    o.Monotone = run::SwitchIsOn(dialog.monotonicToggle.Caption);
    o.RegressionOutput = run::SwitchIsOn(dialog.regressionOutputToggle.Caption);
    o.Brief = run::SwitchIsOn(dialog.briefOutputToggle.Caption);
    o.LocalCorrelations = run::SwitchIsOn(dialog.localCorrelationToggle.Caption);
    o.LocalRangeChange = dialog.Globals.LocalRangeChange;
    return o;
}

void CorrRegressionAnalysis(run::Program& program) {
    BivariateRun bivariate(program, ReadCorrRegOptions(program, program.Window<RelationshipDialog>()));
    run::RunSteps steps;
    // The Y list's columns are parsed with the X list's, once for the run.
    steps.MoreColumns = [&](const run::RunSelection&) { return run::VariablesWithRole(program.Table, 'Y'); };
    steps.Prepare = [&](run::AnalysisRun&) { return bivariate.Prepare(); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return bivariate.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, CorrelationRegressionCode, steps);
}

}  // namespace tesmora::relations
