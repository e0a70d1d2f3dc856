/*
 * Writes IMPUTE's report sections into the run's report writer, each text picked by program.Text
 * from its English and Hungarian forms. The twin section is a head from WriteTwinSectionHead
 * followed by the lines of WriteTwinLines, which turn member indexes into data-grid rows and
 * variable places into names. Both statistics tables print one row per selected variable; number
 * cells go through ImputeCell, and a variable with no valid values ends its row after the valid
 * count. WriteRSquareLines prints each regression target's R-square to three decimals.
 */
#include "pattern/impute/ImputeReport.hpp"

#include <cmath>

#include "pattern/common/PatternReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::pattern {

namespace {

// An SD at or below this counts as no spread, and the statistics table then shows the weight as 0,
// matching the working weight 0 of such a variable.
constexpr double kReportZero = 1e-8;
// Mean and SD take their decimals by size; minimum and maximum are whole numbers when they are.
constexpr int kBySize = 9;
constexpr int kWhole = 0;

// A number cell of IMPUTE's tables: a value within 1e-5 of 0 shows as 0.
void ImputeCell(run::Program& program, int decimals, double x) {
    // A residue such as 3e-6 or -2e-6 is passed on as exactly 0, so it cannot print as a tiny or
    // negative value.
    if (std::fabs(x) < 1e-5) x = 0.0;
    FormatReportCell(program.Frame.OutText, 8, decimals, x, 1.0, 1.0, program.Frame.UiEnglish, CellRules::Describe);
}

// The four number cells and the missing count of a variable with valid values.
void WriteSummaryCells(run::Program& program, const VariableSummary& s, int groupSize) {
    ImputeCell(program, kBySize, s.Mean);
    ImputeCell(program, kBySize, s.SD);
    ImputeCell(program, kWhole, s.Min);
    ImputeCell(program, kWhole, s.Max);
    // The missing count is the group size less the valid values; for example, a group of 40 with
    // 37 valid values shows 3.
    program.Frame.OutText.Cell(std::to_string(groupSize - s.Valid));
}

// The caller's leading column names come first, then the shared columns; `imputed` adds a last
// column so that the header matches the extra cell WriteImputeStatistics writes.
std::string StatisticsHeader(run::Program& program, const std::string& english, const std::string& hungarian,
                             bool imputed) {
    return program.Text(english + "N_used\tMean\tSD\tMin\tMax\tMissing" + (imputed ? "\tImputed" : ""),
                        hungarian + "Esetek\tÁtlag\tSzórás\tMin\tMax\tHiányzó" + (imputed ? "\tAdatpótlás" : ""));
}

}  // namespace

// TwinImputation (2) has no case here, so only the distance codes 21 and 22 give a twin method's
// name.
void ImputationMethodName(int method, std::string& text, bool english) {
    switch (method) {
        case MeanImputation: text = english ? "Imputation with means." : "Adatpótlás a változóátlaggal."; break;
        case RegressionImputation:
            text = english ? "Imputation with multiple linear regression." : "Adatpótlás többszörös lineáris regresszióval.";
            break;
        case TwinByEuclidean:
            text = english ? "Twin method with average squared Euclidean distance measure."
                           : "Ikermódszer az euklideszi távolsággal.";
            break;
        case TwinByCorrelation:
            text = english ? "Twin method with Pearson correlation distance measure."
                           : "Ikermódszer a korrelációs együtthatóval, mint távolságmértékkel.";
            break;
        default: break;
    }
}

void WriteTwinSectionHead(run::Program& program, int method) {
    run::ReportWriter& out = program.Frame.OutText;
    // Every code other than 21 gets the correlation head.
    if (method == TwinByEuclidean) {
        out.Line(program.Text("Distance from the nearest neighbor for cases to be imputed",
                              "A legközelebbi szomszédtól való távolság az imputált esetekre"));
        out.Line(program.Text("Case\tVariable      \tDistance\tImputation", "Eset\tVáltozó      \tTávolság\tAdatpótlás"));
    } else {
        out.Line(program.Text("Correlation with the nearest neighbor for cases to be imputed",
                              "A legközelebbi szomszéddal való korreláció az imputált esetekre"));
        out.Line(program.Text("Case\tVariable      \tCorr.\tImputation", "Eset\tVáltozó      \tKorrel.\tAdatpótlás"));
    }
}

void WriteTwinLines(run::Program& program, const ImputeVariables& variables, const ImputeGroup& group,
                    const std::vector<TwinLine>& lines, int method) {
    run::ReportWriter& out = program.Frame.OutText;
    for (const TwinLine& line : lines) {
        // Rows maps each member to its data-grid row, so the report shows grid rows rather than
        // member indexes.
        const std::string row = std::to_string(group.Rows[static_cast<std::size_t>(line.Member)]);
        // A case left alone leaves the variable column empty and fills the distance column with 24
        // spaces before the message.
        if (line.Variable < 0) {
            out.Line(row + "\t\t" + std::string(24, ' ') + "\t" +
                     program.Text("Not imputed due to too many missing variable values",
                                  "Nem pótoljuk, mert túl sok változónak nincs érvényes értéke"));
            continue;
        }
        // The correlation distance is 1 - r, so 1 - Best gives the correlation back; for example,
        // Best 0.15 shows as 0.85, while a Euclidean distance shows as it is.
        const double shown = method == TwinByEuclidean ? line.Best : 1.0 - line.Best;
        out.Line(row + "\t" + run::PadName(variables.Names[static_cast<std::size_t>(line.Variable)]) + "\t" +
                 stats::FixedText(shown, 2, '.') + "\t" +
                 (line.Imputed ? program.Text("Imputed", "Pótoljuk") : program.Text("Not imputed", "Nem pótoljuk")));
    }
}

void WriteImputeStatistics(run::Program& program, const ImputeVariables& variables,
                           const std::vector<VariableSummary>& summaries, int groupSize,
                           const std::vector<int>& imputed) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS", "ALAPSTATISZTIKÁK"));
    out.Line(StatisticsHeader(program, "Index\tVariable       \tWeight\t", "Index\tVáltozó      \tSúly\t", true));
    for (std::size_t v = 0; v < summaries.size(); ++v) {
        const VariableSummary& s = summaries[v];
        // The weight shown is the one the user gave, unless the group's SD is at most kReportZero,
        // in which case it shows 0.
        out.Write(run::RightAligned(variables.Columns[v], 3) + "\t" + run::PadName(variables.Names[v]) + "\t" +
                  (s.SD <= kReportZero ? std::string("0") : stats::FixedText(variables.Weights[v], 2, '.')) + "\t" +
                  std::to_string(s.Valid));
        // Without valid values there are no summary or imputed cells; `imputed` must have an entry
        // for every place in `summaries`.
        if (s.Valid > 0) {
            WriteSummaryCells(program, s, groupSize);
            out.Cell(std::to_string(imputed[v]));
        }
        out.EndLine();
    }
}

void WriteCompleteCaseStatistics(run::Program& program, const ImputeVariables& variables,
                                 const std::vector<VariableSummary>& summaries, int groupSize, int completeCases,
                                 const std::vector<int>* imputed) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Number of complete cases = ",
                          "A komplett (minden kiválasztott változóra érvényes értékű) esetek száma = ") +
             std::to_string(completeCases));
    out.Line();
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS", "ALAPSTATISZTIKÁK"));
    // The Imputed column appears in the header only when `imputed` is given, in step with the cell
    // written for each row below.
    out.Line(StatisticsHeader(program, "Index\tVariable\t\t", "Index\tVáltozó\t\t", imputed != nullptr));
    for (std::size_t v = 0; v < summaries.size(); ++v) {
        const VariableSummary& s = summaries[v];
        // Names are not padded here, unlike in the other tables.
        out.Write(run::RightAligned(variables.Columns[v], 3) + "\t" + variables.Names[v] + "\t\t" +
                  std::to_string(s.Valid));
        if (s.Valid > 0) {
            WriteSummaryCells(program, s, groupSize);
            if (imputed != nullptr) out.Cell(std::to_string((*imputed)[v]));
        }
        out.EndLine();
    }
}

void WriteRSquareLines(run::Program& program, const ImputeVariables& variables,
                       const std::vector<RSquareLine>& lines) {
    run::ReportWriter& out = program.Frame.OutText;
    for (const RSquareLine& line : lines) {
        const auto v = static_cast<std::size_t>(line.Variable);
        // The leading space and the data-grid column number come before the padded name and the
        // R-square, which is shown to three decimals.
        out.Line(" " + std::to_string(variables.Columns[v]) + "\t" + run::PadName(variables.Names[v]) + "\t" +
                 stats::FixedText(line.RSquare, 3, '.'));
    }
}

}  // namespace tesmora::pattern
