/*
 * Computes a one-way random-effects intraclass correlation from ratings that are already sorted by
 * case code, and turns the result into report lines. ForEachCase splits the span into runs of
 * equal codes. ComputeIccStatistics uses those runs first to count the cases, then through
 * SumSquares to get the sums of squares. The IccResult it fills holds either every statistic or
 * the reason the analysis stopped. IccBlockLines formats that result in English or Hungarian, and
 * ComputeIcc writes those lines to the program's text output.
 */
#include "comparisons/IntraclassCorrelation.hpp"

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Sums over the ratings of each case, taken from the grand mean so that large ratings lose no
// precision: the between-case and total sums of squares.
struct SumsOfSquares {
    // The sum over cases of n_i times the squared distance of the case mean from the grand mean,
    // got as (case sum of deviations)^2 / n_i.
    long double Between = 0;
    long double Total = 0;
    // The sum of n_i squared over the cases, which the mean case size n0 needs.
    long double SquaredCaseSizes = 0;
    long double Mean = 0;  // the grand mean
};

// Calls each once for every run of consecutive ratings with the same code. Codes 1,1,2,2,2 give a
// run of two and a run of three, and a code split by another code counts as two cases.
template <typename EachCase>
void ForEachCase(std::span<const Rating> ratings, EachCase each) {
    std::size_t first = 0;
    while (first < ratings.size()) {
        std::size_t end = first + 1;
        while (end < ratings.size() && ratings[end].Code == ratings[first].Code) ++end;
        each(ratings.subspan(first, end - first));
        first = end;
    }
}

// Reached only after at least two cases were counted, so the span is never empty and the division
// by its size is defined.
SumsOfSquares SumSquares(std::span<const Rating> ratings) {
    long double sum = 0;
    for (const Rating& r : ratings) sum += r.Value;
    const long double mean = sum / static_cast<long double>(ratings.size());
    SumsOfSquares sums;
    sums.Mean = mean;
    ForEachCase(ratings, [&](std::span<const Rating> ofCase) {
        long double caseSum = 0;
        for (const Rating& r : ofCase) {
            // Taking deviations from the grand mean before squaring keeps large ratings from
            // swamping the sums; the between and total sums are unchanged by the shift.
            const long double deviation = r.Value - mean;
            caseSum += deviation;
            sums.Total += deviation * deviation;
        }
        const auto size = static_cast<long double>(ofCase.size());
        sums.Between += caseSum * caseSum / size;
        sums.SquaredCaseSizes += size * size;
    });
    return sums;
}

}  // namespace

IccResult ComputeIccStatistics(std::span<const Rating> ratings) {
    IccResult result;
    result.Ratings = static_cast<int>(ratings.size());
    ForEachCase(ratings, [&](std::span<const Rating>) { ++result.Cases; });
    // One rated case leaves no between-case variation to compare.
    if (result.Cases < 2) {
        result.Result = IccResult::Outcome::OneCase;
        return result;
    }
    // The case count from the first pass must be at least 2 before this call, because the degrees
    // of freedom below divide by T - 1.
    const SumsOfSquares sums = SumSquares(ratings);
    const long double m = result.Ratings;
    if (stats::WithoutSpread(static_cast<double>(sums.Total), static_cast<double>(sums.Mean), static_cast<double>(m))) {
        result.Result = IccResult::Outcome::ZeroVariance;
        return result;
    }
    result.DfBetween = result.Cases - 1;
    result.DfWithin = result.Ratings - result.Cases;
    const long double dfB = result.DfBetween;
    const long double dfW = result.DfWithin;
    // n0 = (M - sum n_i^2 / M) / (T - 1). With three cases of two ratings, (6 - 12/6) / 2 = 2, the
    // common size; unequal sizes give less than their plain mean.
    result.MeanCaseSize = static_cast<double>((m - sums.SquaredCaseSizes / m) / dfB);
    result.Bms = static_cast<double>(sums.Between / dfB);
    result.Wms = static_cast<double>((sums.Total - sums.Between) / dfW);
    // When the within-case sum of squares is negligible beside the total, F is set to 999 instead
    // of dividing by a WMS that is about zero.
    const bool noWithin = stats::NegligibleSquareAgainst(static_cast<double>(sums.Total - sums.Between), static_cast<double>(sums.Total));
    result.F = noWithin ? 999.0 : result.Bms / result.Wms;
    result.P = stats::FProb(result.F, result.DfBetween, result.DfWithin);
    // Read straight after FProb, so that the mark belongs to this p.
    result.Mark = stats::Kernel().SigMark;
    const double spread = result.MeanCaseSize - 1.0;
    // ICC = (BMS - WMS) / (BMS + (n0 - 1) WMS).
    result.Icc = (result.Bms - result.Wms) / (result.Bms + spread * result.Wms);
    const double t = result.Cases;
    // c = T(n0 - 1) / (T(n0 - 1) - 2). For T = 3 and n0 = 2 this is 3 / (3 - 2) = 3, and the
    // adjusted ICC weights WMS by it.
    result.Correction = t * spread / (t * spread - 2.0);
    result.AdjustedIcc = (result.Bms - result.Correction * result.Wms) /
                         (result.Bms + spread * result.Correction * result.Wms);
    return result;
}

std::vector<std::string> IccBlockLines(const IccResult& icc, bool english, char decimalSep) {
    const auto text = [english](const char* en, const char* hu) { return std::string(english ? en : hu); };
    std::vector<std::string> lines{
        text("Number of different cases with at least two raters = ",
             "A legalább két bíráló által értékelt személyek száma = ") +
            std::to_string(icc.Cases),
        text("Number of different ratings = ", "Az érvényes bírálatok összes száma = ") + std::to_string(icc.Ratings)};
    // A result that was not computed stops after the two count lines and one line giving the
    // reason.
    switch (icc.Result) {
        case IccResult::Outcome::OneCase:
            lines.push_back(text("Only one rated case: no analysis is made.",
                                 "Csak egy értékelt személy van, ezért elemzést nem végzünk."));
            return lines;
        case IccResult::Outcome::ZeroVariance:
            lines.push_back(text("For this dependent variable the variance is 0, no analysis is made.",
                                 "Erre a függő változóra a variancia 0, ezért elemzést nem végzünk."));
            return lines;
        case IccResult::Outcome::Computed:
            break;
    }
    const auto three = [&](double x) { return stats::FixedText(x, 3, decimalSep); };
    // The p of the F test is appended to the F, ICC and adjusted ICC lines alike.
    const std::string p = "p = " + stats::FixedText(icc.P, 4, decimalSep) + icc.Mark;
    lines.push_back("MSB = \t" + three(icc.Bms) + "\tMSW = \t" + three(icc.Wms));
    lines.push_back("ANOVA:    \tF(" + std::to_string(icc.DfBetween) + "; " + std::to_string(icc.DfWithin) + ") = \t" +
                    three(icc.F) + "\t" + p);
    lines.push_back(text("Intraclass correlation:", "Intraclass korreláció:") + "\tICC = \t" + three(icc.Icc) + "\t" + p);
    lines.push_back(text("Adjusted ICC:             ", "Korrigált ICC:            ") + "\tICC(U) = \t" +
                    three(icc.AdjustedIcc) + "\t" + p);
    return lines;
}

void ComputeIcc(run::Program& program, std::span<const Rating> ratings) {
    for (const std::string& line : IccBlockLines(ComputeIccStatistics(ratings), program.Frame.UiEnglish,
                                                 program.Frame.DecimalSep)) {
        program.Frame.OutText.Line(line);
    }
}

}  // namespace tesmora::comparisons
