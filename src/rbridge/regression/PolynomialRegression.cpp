/*
 * Fits polynomial regressions through R. RunPolReg hands PolRegRun's Prepare, AnalyseGroup and
 * Finish to RunAnalysis as run steps. Prepare sets xCount_ and yCount_, which every later group
 * reads. For each conditional group, AnalyseGroup gathers cases and statistics and reports
 * descriptives. It then drops excluded variables, sets each independent's highest power and writes
 * two data files. A correlation pre-check must pass before the model script runs; its sink is read
 * back pair by pair in the order the script wrote it. Finish runs only after Prepare, using
 * groupCount_ fixed by the first group.
 */
#include "rbridge/regression/PolynomialRegression.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/ModuleInputs.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/PolRegReport.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/NumberTexts.hpp"
#include "table/TableState.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::regression {

namespace {

namespace fs = std::filesystem;

// Prepare refuses a run when the analysed and dependent variables together exceed this.
constexpr int kVariableLimit = 100;
// GroupUsable refuses a group with more usable independents, or more dependents, than this; the
// English refusal text spells out the same 20.
constexpr int kUsableLimit = 20;
// Distinct values are counted only up to this cap. With MaxPower 5, a capped count of 6 still
// exceeds it, so PowerLimit returns 5, the same result as counting more.
constexpr int kPolRegDiffValCap = 6;
// tmpdat.txt always carries powers 1..5 of each z. The model script names only the first Powers[i]
// of them.
constexpr int kPowerColumns = 5;

// The n x n correlations R wrote into r.txt (a line of names, then a line of n cells, separated by
// ";", for each variable), -2 where R gave none (NA); nothing when a line or cell is missing or a
// cell is not a number.
std::optional<std::vector<std::vector<double>>> ReadCorrelations(const std::vector<std::string>& lines, std::size_t n) {
    // A header line of names comes before the n rows; lines beyond n + 1 are ignored.
    if (lines.size() < n + 1) return std::nullopt;
    // -2 lies outside [-1, 1], so an NA cell later fails WriteUnusablePair's |r| > 1.5 test and
    // the pair is reported.
    std::vector<std::vector<double>> pairR(n, std::vector<double>(n, -2.0));
    for (std::size_t row = 0; row < n; ++row) {
        const std::vector<std::string_view> cells = ui::SeparatedFields(lines[row + 1], ';');
        // A row with more or fewer than n cells makes the whole matrix unusable rather than
        // misaligned.
        if (cells.size() != n) return std::nullopt;
        for (std::size_t col = 0; col < n; ++col) {
            if (cells[col] == "NA") continue;
            const std::optional<double> r = table::ParseDecimalNumber(cells[col], '.');
            if (!r) return std::nullopt;
            pairR[row][col] = *r;
        }
    }
    return pairR;
}

// The usable variables of a group and the highest power of each independent one.
struct PolRegGroup {
    std::vector<VarStats> X;
    std::vector<VarStats> Y;
    // Parallel to X: Powers[i] is the highest power fitted for X[i].
    std::vector<int> Powers;
    // The group's cases; each VarStats' Position selects its column here, even after variables are
    // removed.
    GroupCases Cases;
};

// For example, i = 0 and p = 3 give "Xvar1_3", the name the model script quotes.
std::string PowerColumn(std::size_t i, int p) { return XColumn(i) + "_" + std::to_string(p); }

// The group's two data files: z and its powers in tmpdat.txt, z alone in tmpdat0.txt, with the
// dependent values after them; false, told in the report, when one cannot be written.
bool WriteDataFiles(run::Program& program, const fs::path& folder, const PolRegGroup& g) {
    // Both files start with Index, then the X columns, then the Y columns. The values below must
    // follow the same order, and PreCheck's dat[2:n+1] relies on it.
    std::vector<std::string> powerNames{"Index"};
    std::vector<std::string> zNames{"Index"};
    for (std::size_t i = 0; i < g.X.size(); ++i) {
        for (int p = 1; p <= kPowerColumns; ++p) powerNames.push_back(PowerColumn(i, p));
        zNames.push_back(XColumn(i));
    }
    for (std::size_t j = 0; j < g.Y.size(); ++j) {
        powerNames.push_back(YColumn(j));
        zNames.push_back(YColumn(j));
    }
    RDataWriter powers(folder / "tmpdat.txt", powerNames);
    RDataWriter zs(folder / "tmpdat0.txt", zNames);
    std::vector<double> powerRow(powerNames.size());
    std::vector<std::uint8_t> powerMissing(powerNames.size());
    std::vector<double> zRow(zNames.size());
    std::vector<std::uint8_t> zMissing(zNames.size());
    for (std::size_t c = 0; c < g.Cases.Rows.size(); ++c) {
        // Index holds the case's row number in both files.
        powerRow[0] = zRow[0] = g.Cases.Rows[c];
        std::size_t at = 1;
        for (std::size_t i = 0; i < g.X.size(); ++i) {
            const VarStats& x = g.X[i];
            const bool missing = g.Cases.IsMissing(c, x.Position);
            // A missing value is written as 0 but flagged missing. For example, value 12, mean 10
            // and SD 4 give z = 0.5, so the powers are 0.5, 0.25, 0.125, 0.0625 and 0.03125.
            const double z = missing ? 0.0 : (g.Cases.Value(c, x.Position) - x.Mean) / x.SD;
            const double z2 = z * z;
            const double z4 = z2 * z2;
            const double zPowers[kPowerColumns] = {z, z2, z * z2, z4, z * z4};
            // at runs across both loops, so X i fills columns 1 + 5i to 5 + 5i and the Y values
            // follow after all power blocks.
            for (int p = 0; p < kPowerColumns; ++p, ++at) {
                powerRow[at] = zPowers[p];
                powerMissing[at] = missing ? 1 : 0;
            }
            // In tmpdat0.txt each X has a single column, i + 1.
            zRow[i + 1] = z;
            zMissing[i + 1] = missing ? 1 : 0;
        }
        for (std::size_t j = 0; j < g.Y.size(); ++j, ++at) {
            const bool missing = g.Cases.IsMissing(c, g.Y[j].Position);
            const double y = g.Cases.Value(c, g.Y[j].Position);
            // A Y value goes into both rows: after the 5·nx power columns in one, at column nx + 1
            // + j in the other.
            powerRow[at] = zRow[g.X.size() + 1 + j] = y;
            powerMissing[at] = zMissing[g.X.size() + 1 + j] = missing ? 1 : 0;
        }
        powers.Row(powerRow, powerMissing);
        zs.Row(zRow, zMissing);
    }
    // tmpdat0.txt is committed only after tmpdat.txt succeeds; WrittenForR reports whichever
    // fails.
    return WrittenForR(program, powers.Commit()) && WrittenForR(program, zs.Commit());
}

class PolRegRun {
public:
    PolRegRun(run::Program& program, PolRegOptions options) : program_(program), options_(options) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    // The groups' sink files merged and the model script's log deleted, once the report opened.
    void Finish();

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    // The refusals of the group; true when it can be analysed.
    bool GroupUsable(const PolRegGroup& g, int completeCount);
    // The correlations of z and the dependent variables by R; false when the run ends.
    bool PreCheck(const fs::path& folder, const PolRegGroup& g, int groupIndex);
    // The models of every pair by R, read back and reported; false when the run ends.
    bool Models(const fs::path& folder, const PolRegGroup& g, int groupIndex);
    // The results of one pair from the sink; nothing when a section is missing.
    std::optional<PolRegPairResults> ReadPair(SinkReader& sink, int powerLimit, bool& endRun);

    run::Program& program_;
    PolRegOptions options_;
    // Number of analysed variables, counted as independents by Prepare.
    int xCount_ = 0;
    // The table's remaining variables, less the condition variable, taken as dependents.
    int yCount_ = 0;
    // Set at the start of Prepare, so Finish also cleans up after a refused run but not before
    // Prepare ever ran.
    bool opened_ = false;
    // Fixed by the first group and passed to FinishRegressionRun to merge that many sink files.
    int groupCount_ = 0;
};

// The introduction is written, and short names are lowered, before any refusal, so later name
// output uses the lowered names.
bool PolRegRun::Prepare(run::AnalysisRun& run) {
    opened_ = true;
    WritePolRegIntroduction(program_);
    LowerShortNames(program_.Table);
    xCount_ = static_cast<int>(run.Selection.Analysed.size());
    // For example, Nv = 8 with 3 analysed variables and a condition variable gives 8 − 3 − 1 = 4
    // dependents.
    yCount_ = program_.Table.Nv - xCount_ - (run.Selection.CondVar > 0 ? 1 : 0);
    const int total = xCount_ + yCount_;
    if (total > kVariableLimit) {
        const std::string limit = std::to_string(kVariableLimit);
        Out().Line(program_.Text("Total number of selected X and Y variables: V = ",
                                 "A kiválasztott összes X és Y változó száma: V = ") +
                   std::to_string(total));
        Out().Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                 "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."));
        return false;
    }
    if (yCount_ < 1) {
        Out().Line(program_.Text("No dependent variable has been specified, regression analysis cannot be performed.",
                                 "Nincs függő változó kiválasztva, ezért regressziós elemzés nem végezhető."));
        return false;
    }
    program_.Message("Program starts", "Program indul");
    return true;
}

bool PolRegRun::GroupUsable(const PolRegGroup& g, int completeCount) {
    const auto nx = static_cast<int>(g.X.size());
    const auto ny = static_cast<int>(g.Y.size());
    // The shared case and variance checks come first; the PolReg limits apply only to a group
    // passing them.
    if (!RegressionGroupUsable(program_, nx, ny, completeCount, "Az érvényes esetek száma: N = ")) return false;
    if (nx > kUsableLimit) {
        const std::string count = std::to_string(nx);
        Out().Line();
        Out().Line(program_.Text("Since the number of usable independent variables (=" + count +
                                     ") exceeds 20 PolReg will not be performed.",
                                 "Mivel a használható független változók száma (=" + count +
                                     ") nagyobb 20-nál, PolReg elemzést nem végzünk."));
        Out().Line(program_.Text("Please decrease the number of independent variables and rerun PolReg.",
                                 "Csökkentsd a független változók számát és futtasd újra PolReg-et."));
        return false;
    }
    if (ny > kUsableLimit) {
        const std::string count = std::to_string(ny);
        const std::string limit = std::to_string(kUsableLimit);
        Out().Line();
        Out().Line(program_.Text("Since the number of dependent variables, " + count + ", is greater than " + limit +
                                     ", no analysis is performed.",
                                 "Mivel a függő változók száma, " + count + ", nagyobb mint " + limit +
                                     ", elemzést most nem végzünk."));
        return false;
    }
    return true;
}

// Returns true to go on to the next group when this one is refused. Returns false to end the run.
bool PolRegRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // Set only once: the coding's group count for a conditional run, else 1.
    if (groupCount_ == 0) groupCount_ = group.Conditional() ? group.Coding->GroupCount() : 1;
    GroupPass pass = ReadRegressionGroup(run, group, xCount_, yCount_, kPolRegDiffValCap);
    ClusterGroupHeader(program_, group);
    // Descriptives come before removal, because WritePolRegDescriptives sets the ExcludedVar flags
    // that RemoveExcluded reads.
    WritePolRegDescriptives(program_, pass.Independents, pass.Dependents);
    Out().Line();
    RemoveExcluded(pass.Independents);
    RemoveExcluded(pass.Dependents);
    PolRegGroup g{std::move(pass.Independents), std::move(pass.Dependents), {}, std::move(pass.Cases)};
    for (const VarStats& x : g.X) g.Powers.push_back(PowerLimit(x.DiffVal, options_.MaxPower));
    // Complete cases are counted over the independents only.
    if (!GroupUsable(g, CompleteCount(g.Cases, g.X))) return true;

    // A refused work folder ends the run before any file is written.
    if (program_.RBridge.WorkFolderRefused) return false;
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    if (!folder || !WriteDataFiles(program_, *folder, g)) return false;
    // The models run only when the pre-check found every pair usable.
    return PreCheck(*folder, g, group.Index) && Models(*folder, g, group.Index);
}

bool PolRegRun::PreCheck(const fs::path& folder, const PolRegGroup& g, int groupIndex) {
    const std::size_t n = g.X.size() + g.Y.size();
    const fs::path script = folder / "PolReg0.r";
    // The script skips Index and correlates the z and Y columns pairwise, writing the matrix with
    // a header and no row names.
    const std::vector<std::string> lines{
        "dat <- " + RDataWriter::ReadCall("tmpdat0.txt"),
        "d <- dat[2:" + std::to_string(n + 1) + "]",
        "r <- cor(d, method = \"pearson\", use = \"pairwise.complete.obs\")",
        "write.table(r, file = \"r.txt\", sep = \";\", row.names = FALSE)",
    };
    if (!WrittenForR(program_, WriteRFile(script, lines))) return false;
    const RRun run = RunRScript(program_, {.Script = script, .GroupIndex = groupIndex, .Outputs = {"r.txt"}});
    const bool complete = run.Failed == RFailure::None && RRunComplete(program_, run);
    std::optional<std::vector<std::vector<double>>> pairR;
    if (complete) {
        // An unreadable r.txt becomes no lines, so ReadCorrelations fails and the failure is
        // reported like a malformed file.
        pairR = ReadCorrelations(io::ReadTextFile(folder / "r.txt").value_or(std::vector<std::string>{}), n);
        if (!pairR) WriteRFailure(program_, run, "r.txt");
    }
    // The work files go whether or not R succeeded; tmpdat0.txt is needed by nothing after this.
    RemoveRWorkFiles(program_, {script, run.Log, folder / "r.txt", folder / "tmpdat0.txt"});
    if (!pairR) return false;
    bool reported = false;
    for (std::size_t i = 0; i < g.X.size(); ++i) {
        for (std::size_t j = 0; j < g.Y.size(); ++j) {
            // The correlation of X i with Y j is in row i, column nx + j. The call comes before ||
            // so every unusable pair is written, not just the first.
            reported = WriteUnusablePair(program_, g.X[i].Variable, g.Y[j].Variable, (*pairR)[i][g.X.size() + j]) ||
                       reported;
        }
    }
    // A single unusable pair ends the whole run.
    return !reported;
}

bool PolRegRun::Models(const fs::path& folder, const PolRegGroup& g, int groupIndex) {
    const std::optional<std::string> source = SourceOwnRCode(program_, "linreg.R");
    const std::string sinkName = SinkName(groupIndex);
    if (!source) return false;
    // One script reads tmpdat.txt, loads the module's own R code and sinks all output into the
    // group's sink file.
    std::vector<std::string> lines{"dat <- " + RDataWriter::ReadCall("tmpdat.txt"), *source,
                                   "sink(" + RString(sinkName).value() + ")"};
    for (std::size_t i = 0; i < g.X.size(); ++i) {
        std::string powers;
        // For example, with Powers[0] = 3 this builds the quoted names Xvar1_1, Xvar1_2 and
        // Xvar1_3.
        for (int p = 1; p <= g.Powers[i]; ++p) powers += (p > 1 ? ", " : "") + RString(PowerColumn(i, p)).value();
        for (std::size_t j = 0; j < g.Y.size(); ++j) {
            // Each power is its own block in blocks = list(...), so the powers enter one at a time
            // and R reports a step per power.
            lines.push_back("tesmora_linreg(dat, dep = " + RString(YColumn(j)).value() + ", covs = c(" + powers +
                            "), blocks = list(" + powers + "), collinearity = FALSE)");
        }
    }
    lines.emplace_back("sink()");
    const fs::path script = folder / "PolReg.r";
    if (!WrittenForR(program_, WriteRFile(script, lines))) return false;
    const RRun run = RunRScript(program_, {.Script = script, .GroupIndex = groupIndex, .Outputs = {sinkName}});
    if (run.Failed != RFailure::None || CheckRoutPackage(program_, run.Log) == 2) return false;
    if (!RRunComplete(program_, run)) {
        if (FileReadable(run.Outputs.front()) != 0) {
            Out().Line();
            Out().Line(program_.Text("The R script of the analysis did not run properly.",
                                     "Az elemzéshez tartozó R-szkript nem futott le normálisan,"));
            Out().Line(program_.Text(
                "This may be due to a missing R package or to one or more problematic variables. ",
                "melynek oka egy hiányzó R-csomag, esetleg egy vagy több problémás változó."));
            if (program_.Frame.UiEnglish) Out().Line("Try to drop suspicious variables and repeat the analysis.");
            Out().Line(program_.Text("Details about the found errors can be found in file ",
                                     "A probléma részleteiről informál a következő fájl: ") +
                       program_.RBridge.RReportPath);
        }
        return false;
    }
    std::optional<SinkReader> sink = SinkReader::Open(run.Outputs.front());
    if (!sink) return false;
    // Pairs are read in the script's order, X outer and Y inner, since the sink cursor only moves
    // forward.
    for (std::size_t i = 0; i < g.X.size(); ++i) {
        for (std::size_t j = 0; j < g.Y.size(); ++j) {
            WritePairHeading(program_, g.X[i].Variable, g.Y[j].Variable);
            bool endRun = false;
            const std::optional<PolRegPairResults> results = ReadPair(*sink, g.Powers[i], endRun);
            if (endRun) return false;
            if (!results) {
                // A missing section is reported, and the rest of this group's pairs are skipped.
                // Returning true lets later groups still run.
                WriteRFailure(program_, run, sink->Missing());
                return true;
            }
            // The fit table has already been written inside ReadPair.
            WritePolRegCoefficients(program_, *results, g.X[i].Variable);
        }
    }
    return true;
}

// The sections are sought in their sink order: LINEAR REGRESSION, Model Fit Measures, Model
// Comparisons, MODEL k, Model Coefficients. A missing one returns nothing.
std::optional<PolRegPairResults> PolRegRun::ReadPair(SinkReader& sink, int powerLimit, bool& endRun) {
    if (!sink.AdvanceTo("LINEAR REGRESSION")) {
        Out().Line();
        Out().Line(program_.Text("The R script of the analysis did not run properly.",
                                 "Az elemzéshez tartozó R-szkript nem futott le normálisan,"));
        Out().Line(program_.Text("This may probably be due to a missing R package (jmv).",
                                 "melynek valószínű oka, hogy nincs installálva a jmv R-csomag."));
        endRun = true;
        return std::nullopt;
    }
    PolRegPairResults results;
    if (!sink.AdvanceTo("Model Fit Measures")) return std::nullopt;
    // Three heading lines are skipped, then one row per model with 9 numbers from the line's
    // start.
    std::optional<std::vector<std::vector<double>>> fit = sink.TableRows(powerLimit, 0, 9);
    if (!fit || !sink.AdvanceTo("Model Comparisons")) return std::nullopt;
    // There is one step fewer than there are models, each row's first 23 characters skipped; with
    // powerLimit 1 no row is read.
    std::optional<std::vector<std::vector<double>>> comparisons = sink.TableRows(powerLimit - 1, 23, 5);
    if (!comparisons) return std::nullopt;
    results.Fit = std::move(*fit);
    results.Comparisons = std::move(*comparisons);
    // An unreadable p-value counts as not significant.
    std::vector<double> stepP;
    for (const std::vector<double>& step : results.Comparisons) stepP.push_back(step[4] < -0.5 ? 2.0 : step[4]);
    // The linear model's R² is Fit.front()[2]. For example, stepP {0.01, 0.30, 0.04} with
    // EntryAlpha 0.05 gives final power 4, since the last significant step is from 3 to 4.
    results.FinalPower = FinalPower(results.Fit.front()[2], stepP, options_.EntryAlpha);
    WritePolRegFitTable(program_, results);

    // Only the final model's coefficient table is read, found after its own MODEL heading.
    if (!sink.AdvanceTo("MODEL " + std::to_string(results.FinalPower)) || !sink.AdvanceTo("Model Coefficients"))
        return std::nullopt;
    // The intercept row comes first, then one row per power, each with its first 12 characters
    // skipped.
    std::optional<std::vector<std::vector<double>>> coefficients = sink.TableRows(results.FinalPower + 1, 12, 5);
    if (!coefficients) return std::nullopt;
    results.Intercept = coefficients->front();
    results.Coefficients.assign(coefficients->begin() + 1, coefficients->end());
    return results;
}

void PolRegRun::Finish() {
    if (!opened_) return;
    // Merges the groups' sink outputs and deletes the model script's log.
    FinishRegressionRun(program_, groupCount_, "PolReg.r.Rout");
}

}  // namespace

PolRegOptions ReadPolRegOptions(const RAnalysisDialog& dialog) {
    PolRegOptions options;
    // With no level box checked, the default 0.05 is kept.
    options.EntryAlpha = CheckedLevel(dialog.polynomialLevel10.Checked, dialog.polynomialLevel5.Checked,
                                      dialog.polynomialLevel1.Checked, options.EntryAlpha);
    options.MaxPower = run::EditToInt(dialog.highestPower.Text, 4, 2, 5);
    return options;
}

// For example, 3 distinct values with MaxPower 5 give power 2, and a capped 6 gives 5.
int PowerLimit(int diffVal, int maxPower) { return diffVal > maxPower ? maxPower : diffVal - 1; }

int FinalPower(double firstR2, std::span<const double> stepP, double entryAlpha) {
    // A near-perfect linear fit stops at power 1 whatever the steps' p-values.
    return firstR2 > 0.999 ? 1 : ModelAfterLastSignificantStep(stepP, entryAlpha);
}

void RunPolReg(run::Program& program) {
    // polReg lives on this frame; the step lambdas hold references to it, so RunAnalysis must
    // finish before this function returns.
    PolRegRun polReg(program, ReadPolRegOptions(program.Window<RAnalysisDialog>()));
    run::RunSteps steps = RRunSteps(program);
    steps.Title = run::ReportTitle{"Polynomial Regression Analysis (PolReg)", "Polinomiális regresszióelemzés (PolReg)"};
    // The variables with the Y role are added to the selection as further columns.
    steps.MoreColumns = [&program](const run::RunSelection&) { return run::VariablesWithRole(program.Table, 'Y'); };
    steps.ConditionalGroupTable = false;
    steps.Prepare = [&polReg](run::AnalysisRun& run) { return polReg.Prepare(run); };
    steps.AnalyseGroup = [&polReg](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return polReg.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&program](run::AnalysisRun&) { WritePolRegReferences(program); };
    steps.Finish = [&polReg] { polReg.Finish(); };
    run::RunAnalysis(program, PolynomialRegressionCode, steps);
}

}  // namespace tesmora::rbridge::regression
