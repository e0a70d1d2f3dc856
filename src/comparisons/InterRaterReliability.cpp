/*
 * Measures the inter-rater reliability of each rating scale as an intraclass correlation, per
 * conditional group, from a long table with one row per rating and a case code that tells which
 * case a row rates. RunInterRaterIcc gives RunAnalysis three steps: add the case code column,
 * check that the roles are complete, and analyse each group. For a group, CollectGroup reads the
 * coded rows up to the case limit. Then, scale by scale, RatingsOfScale keeps the non-missing
 * ratings sorted by code, DropSingleRatings removes cases rated once, and ComputeIcc runs only if
 * at least LeastRatings ratings remain.
 */
#include "comparisons/InterRaterReliability.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/IntraclassCorrelation.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunFrame.hpp"
#include "stats/Arithmetic.hpp"

namespace tesmora::comparisons {

namespace {

// The rows of a conditional group that carry a case code, with their codes (rounded) and ratings.
struct GroupRatings {
    int Rows = 0;  // every row with a case code, also beyond the limit
    std::vector<double> Codes;
    std::vector<double> Values;         // row-major, a value per rating scale
    std::vector<std::uint8_t> Missing;  // likewise, 1 for a missing rating
};

GroupRatings CollectGroup(run::AnalysisRun& run, const run::ConditionalGroup& group, std::size_t scales) {
    // The scales are read at columns 1..scales and the case code at column scales + 1.
    const std::size_t codeAt = scales + 1;
    GroupRatings collected;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // A row without a case code is skipped entirely and does not count towards Rows.
        if (row.Missing[codeAt] != 0) return;
        // Beyond the limit the group is only counted.
        if (++collected.Rows > MaxGroupCases) return;
        collected.Codes.push_back(RoundedCode(row.Values[codeAt]));
        for (std::size_t k = 1; k <= scales; ++k) {
            collected.Values.push_back(row.Values[k]);
            collected.Missing.push_back(row.Missing[k]);
        }
    });
    return collected;
}

// The ratings of scale k (0-based) in ascending order of their codes.
std::vector<Rating> RatingsOfScale(const GroupRatings& group, std::size_t scales, std::size_t k) {
    std::vector<Rating> ratings;
    for (std::size_t r = 0; r < group.Codes.size(); ++r) {
        // Values and Missing are row-major with scales entries per row. Example: with 3 scales,
        // row 2 and scale 1 sit at 2·3 + 1 = 7.
        const std::size_t at = r * scales + k;
        if (group.Missing[at] == 0) ratings.push_back({group.Codes[r], group.Values[at]});
    }
    // The sort puts equal codes next to each other, which DropSingleRatings relies on; ratings of
    // one case keep no particular order among themselves.
    std::sort(ratings.begin(), ratings.end(), [](const Rating& a, const Rating& b) { return a.Code < b.Code; });
    return ratings;
}

void WriteScaleHeader(run::Program& program, int variable, int ratings, int groupRows) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line();
    out.Line(program.Text("DEPENDENT VARIABLE: ", "FÜGGŐ VÁLTOZÓ: ") +
             program.Table.vnam[static_cast<std::size_t>(variable)] + run::LongNameSuffix(program.Table, variable));
    out.Line(program.Text("Number of acceptable cases: ", "Érvényes esetek száma: ") + std::to_string(ratings));
    // The excluded count is the coded rows whose rating on this scale is missing.
    if (ratings < groupRows) {
        out.Line(program.Text("Number of cases excluded: ", "Érvénytelen esetek száma: ") +
                 std::to_string(groupRows - ratings));
    }
}

// Why a run cannot start, in the report: no rating scale, no case code variable.
bool RolesComplete(run::Program& program, bool scales, bool caseCode) {
    run::ReportWriter& out = program.Frame.OutText;
    if (!scales) {
        out.Line(program.Text("Number of dependent variables is less than 1.", "Nincs függő változó kiválasztva."));
        out.Line(program.Text("No analysis is performed.", "Enélkül a program nem tud elemzést végezni."));
    }
    if (!caseCode) {
        out.Line(program.Text("No grouping variable has been selected.", "Nincs csoportosító változó kiválasztva."));
        out.Line(program.Text("No analysis is performed.", "Enélkül a program nem tud elemzést végezni."));
    }
    // Both messages can appear together, and the run starts only when the scales and the case code
    // are both present.
    return scales && caseCode;
}

}  // namespace

// Codes too large for a fraction are whole already.
double RoundedCode(double code) { return std::fabs(code) < 0x1p51 ? stats::RoundHalfEven(code) : code; }

// A rating stays when a neighbour shares its code, so the input must be sorted by code. Example:
// codes 1,1,2,3,3,3 keep 1,1,3,3,3.
void DropSingleRatings(std::vector<Rating>& ratings) {
    std::vector<Rating> kept;
    kept.reserve(ratings.size());
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const bool likePrevious = i > 0 && ratings[i - 1].Code == ratings[i].Code;
        const bool likeNext = i + 1 < ratings.size() && ratings[i + 1].Code == ratings[i].Code;
        if (likePrevious || likeNext) kept.push_back(ratings[i]);
    }
    ratings.swap(kept);
}

std::vector<std::string> TooFewRatedTwiceLines(const run::Program& program, int ratings) {
    const std::string least = std::to_string(LeastRatings);
    return {program.Text("Number of cases with at least two raters: N = ",
                         "A legalább 2 érvényes bírálóval rendelkező esetek száma: N = ") +
                std::to_string(ratings),
            program.Text("Since N is less than " + least + ", no analysis is performed.",
                         "Mivel N kisebb, mint " + least + ", nem végezhető elemzés.")};
}

void RunInterRaterIcc(run::Program& program) {
    const std::vector<int> grouping = run::VariablesWithRole(program.Table, 'G');
    // The first grouping variable is the case code variable; any others are not used.
    const int caseCode = grouping.empty() ? 0 : grouping.front();
    run::RunSteps steps;
    // The lambdas capture caseCode and program by reference and are used only while RunAnalysis
    // runs below.
    steps.MoreColumns = [&](const run::RunSelection&) {
        return caseCode > 0 ? std::vector<int>{caseCode} : std::vector<int>{};
    };
    steps.Prepare = [&](run::AnalysisRun& run) {
        return RolesComplete(program, !run.Selection.Analysed.empty(), caseCode > 0);
    };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const std::vector<int>& scales = run.Selection.Analysed;
        const GroupRatings rows = CollectGroup(run, group, scales.size());
        WriteComparisonGroupHeader(program, group, ComparisonModule::InterRater, rows.Rows);
        // Over the limit the group is reported only by its row count; no scale of it is analysed.
        if (rows.Rows > MaxGroupCases) {
            WriteTooManyCases(program, rows.Rows);
            return true;
        }
        run::ReportWriter& out = program.Frame.OutText;
        // This first check counts every coded row of the group, before any rating is found
        // missing.
        if (rows.Rows < LeastRatings) {
            out.Line();
            WriteTooFewCases(program, rows.Rows, LeastRatings);
            return true;
        }
        for (std::size_t k = 0; k < scales.size(); ++k) {
            run.Progress().Show(program.Frame.ProgressLabel + std::to_string(k + 1));
            std::vector<Rating> ratings = RatingsOfScale(rows, scales.size(), k);
            const int rated = static_cast<int>(ratings.size());
            WriteScaleHeader(program, scales[k], rated, rows.Rows);
            out.Line();
            // There are two checks: first on the non-missing ratings, then on those that are left
            // after the single ratings are dropped.
            if (rated < LeastRatings) {
                WriteTooFewCases(program, rated, LeastRatings);
                continue;
            }
            DropSingleRatings(ratings);
            if (ratings.size() < static_cast<std::size_t>(LeastRatings)) {
                out.Line();
                for (const std::string& line : TooFewRatedTwiceLines(program, static_cast<int>(ratings.size()))) {
                    out.Line(line);
                }
            } else {
                ComputeIcc(program, ratings);
            }
        }
        // The empty label clears the scale number shown during the loop.
        run.Progress().Show("");
        return true;
    };
    run::RunAnalysis(program, InterRaterCode, steps);
}

}  // namespace tesmora::comparisons
