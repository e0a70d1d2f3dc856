/*
 * Runs a cluster-analysis module through R once for each conditional group. For each group it
 * reads the cases, reports the input variables' descriptives, drops variables without spread,
 * writes the complete cases and a script for R, runs R, and reads the cluster codes back. It then
 * reports the solutions, saves code variables and lists the plots. ClusterRun keeps the run's
 * state between the step callbacks that RunClusterModule wires: Prepare once, AnalyseGroup per
 * group, AfterGroups at the end, and Finish removing work files. Because groups narrow
 * module_.Range, each group starts again from the range the page gave. The free functions build R
 * script lines and search R's log for plot failures.
 */
#include "rbridge/cluster/ClusterFrame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "io/FileIo.hpp"
#include "pattern/cluster/HierarchicalFusion.hpp"
#include "rbridge/ModuleInputs.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RNames.hpp"
#include "rbridge/RProbe.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/ReportCells.hpp"
#include "rbridge/cluster/ClusterStatistics.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::cluster {

namespace {

namespace fs = std::filesystem;

// The data file R reads. RunR writes it through RDataWriter, and the line from ReadDataLines loads
// it into dat.
constexpr std::string_view kDataFile = "tmpdat.txt";
// The table CutTreeLines makes R write and ReadClusterResult reads back. It is always the first of
// the outputs a group's run requires.
constexpr std::string_view kResultFile = "tmpdat2.txt";
// Starts the line a guarded plot writes into R's log when it could not be drawn.
constexpr std::string_view kPlotFailure = "Plot not drawn: ";

// Each pair becomes one report line, in the language that Program::Text picks for the interface.
void Lines(run::Program& program, std::initializer_list<std::pair<std::string, std::string>> lines) {
    for (const auto& [english, hungarian] : lines) program.Frame.OutText.Line(program.Text(english, hungarian));
}

// The accent probe of the Hungarian interface (an RProbe): true when R refuses an accented text in
// a script, so that the plots get English texts. Nothing when the probe could not run (told).
std::optional<bool> RRefusesAccents(run::Program& program) {
    RProbe probe(program);
    // A plot call with an accented title. The probe runs it with no data, so only the text itself
    // can make R fail.
    const std::string line = "plot(dat, col=dat[1], main=" + RString("k-medián elemzés").value() + ")";
    // When the probe script cannot be written, accents count as accepted and the run goes on.
    if (!probe.Write({line}, RProbe::Data::None)) return false;
    const RRun run = probe.Run();
    // A failed R run gives nothing, which makes Prepare end the analysis.
    if (run.Failed != RFailure::None) return std::nullopt;
    // R's multibyte error in the log is what marks the refusal.
    return FileContains(run.Log, "Error: invalid multibyte character");
}

// The complete cases of a group and the descriptives of its input variables.
struct GroupCases {
    // Each vector is indexed from 0 by the variable's place in the selection. CaseRow's Values and
    // Missing arrays are indexed from 1.
    std::vector<RunningDescriptives> Valid;       // over every valid value of the group
    std::vector<RunningDescriptives> OfComplete;  // over the complete cases
    std::vector<int> CompleteRows;                // in row order
    std::vector<std::vector<double>> Complete;    // their values, by case

    // A variable without spread takes no part: on its valid values, or on the complete cases
    // that go to R (where a constant column would turn into NaN when standardized).
    bool Dropped(std::size_t j) const { return Valid[j].Constant() || (Complete.size() > 1 && OfComplete[j].Constant()); }
};

// A single pass over the group's cases. Every non-missing value feeds Valid, and a case with all
// NX values present is also stored and feeds OfComplete. Column j of the selection sits at j in
// the row and at j-1 in the accumulators.
GroupCases ReadGroupCases(run::AnalysisRun& run, const run::ConditionalGroup& group, int NX) {
    GroupCases cases;
    cases.Valid = ResetInputAccumulators(NX);
    cases.OfComplete = ResetInputAccumulators(NX);
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        for (int j = 1; j <= NX; ++j) {
            if (row.Missing[static_cast<std::size_t>(j)] == 0) cases.Valid[static_cast<std::size_t>(j - 1)].Add(row.Values[static_cast<std::size_t>(j)]);
        }
        // An incomplete case counts only towards Valid.
        if (!IsCompleteCase(row.Missing, NX)) return;
        cases.CompleteRows.push_back(row.Row);
        // Copies values 1..NX, so Complete[i][j] is selection variable j counted from 0.
        cases.Complete.emplace_back(row.Values.begin() + 1, row.Values.begin() + 1 + NX);
        for (int j = 1; j <= NX; ++j) cases.OfComplete[static_cast<std::size_t>(j - 1)].Add(row.Values[static_cast<std::size_t>(j)]);
    });
    return cases;
}

// ClusterInputDescriptives: the descriptive table of the input variables, the usable ones and
// whether they are standardized.
void WriteInputDescriptives(run::Program& program, const std::vector<int>& variables,
                            const std::vector<std::string>& abbreviations, const GroupCases& cases,
                            const ClusterModule& module) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const table::TableState& table = program.Table;
    // Picks the singular heading for a single selected variable.
    const bool one = variables.size() == 1;
    out.Line(english ? (one ? "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED VARIABLE"
                            : "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED VARIABLES")
                     : (one ? "ALAPSTATISZTIKÁK A KIJELÖLT VÁLTOZÓRA" : "ALAPSTATISZTIKÁK A KIJELÖLT VÁLTOZÓKRA"));
    out.Line(program.Text("Index\tVariable     \tAbbrev.\tCases\tMean\tSD\tMin\tMax",
                          "Index\tVáltozó     \tJelzet\tEsetek\tÁtlag\tSzórás\tMin\tMax"));
    bool someConstant = false;
    for (std::size_t j = 0; j < variables.size(); ++j) {
        const RunningDescriptives& v = cases.Valid[j];
        const int col = variables[j];
        out.Write(run::RightAligned(col, 3));
        out.Cell(run::PadName(table.vnam[static_cast<std::size_t>(col)]));
        out.Cell(abbreviations[j]);
        out.Cell(std::to_string(v.N));
        // A variable with no valid value gets four dots in place of its mean, SD, minimum and
        // maximum.
        if (v.N < 1) {
            for (int k = 0; k < 4; ++k) out.Cell("...");
        } else {
            WriteReportCell(out, english, 8, 8, v.Mean);
            WriteReportCell(out, english, 8, 8, v.SD());
            WriteReportCell(out, english, 8, 0, v.Minimum);
            WriteReportCell(out, english, 8, 0, v.Maximum);
        }
        out.EndLine();
        // Only spread on the valid values counts here. The general line below covers those
        // variables.
        someConstant = someConstant || v.Constant();
    }
    if (someConstant) {
        out.Line(program.Text("Variables having zero SD will be dropped from the analysis.",
                              "A nulla szórású változók nem vesznek részt az elemzésben"));
    }
    // Names only the variables that vary on their valid values but are constant on the complete
    // cases, since the general line has not covered them.
    for (std::size_t j = 0; j < variables.size(); ++j) {
        if (!cases.Dropped(j) || cases.Valid[j].Constant()) continue;
        const std::string name = table::TrimBlanksNuls(table.vnam[static_cast<std::size_t>(variables[j])]);
        out.Line(program.Text("Variable " + name + " has zero SD on the complete cases and is dropped from the analysis.",
                              table::HunArticleName(name, 'A') +
                                  " változó szórása a komplett eseteken nulla, ezért nem vesz részt az elemzésben."));
    }
    out.Line();
    out.Line(program.Text("Usable input variables", "Az elemzésben részt vevő input változók"));
    out.Line(program.Text("Index\tVariable     \tLong name (if it exists)", "Index\tVáltozó     \tHosszú név (ha van)"));
    for (std::size_t j = 0; j < variables.size(); ++j) {
        if (cases.Dropped(j)) continue;
        const auto col = static_cast<std::size_t>(variables[j]);
        const std::string& name = table.vnam[col];
        // When vnamlong is shorter than vnam, the short name stands in, and so no long name is
        // printed.
        const std::string& longName = col < table.vnamlong.size() ? table.vnamlong[col] : name;
        // The long name is printed only when it has more UTF-8 characters than the short one.
        out.Line(run::RightAligned(variables[j], 3) + "\t" + run::PadName(name) + "\t" +
                 (table::Utf8Length(longName) > table::Utf8Length(name) ? longName : std::string()));
    }
    // Modules without a standardization line stop here.
    if (!module.StandardizationLine) return;
    out.Line(module.Standardize ? program.Text("Variables are standardized.", "Az elemzés során a változókat standardizáljuk.")
                         : program.Text("Variables are not standardized.",
                                        "Az elemzés során a változókat nem standardizáljuk."));
}

// The names of the data file's columns: the abbreviations, where one is empty or repeats an
// earlier one "V" and its place, so that R's columns keep distinct names; each with the suffix.
std::vector<std::string> RColumnNames(const std::vector<std::string>& abbreviations, const std::string& suffix) {
    // Example: abbreviations {"AGE", "", "AGE"} with an empty suffix give "AGE", "V2", "V3".
    std::vector<std::string> names;
    for (std::size_t j = 0; j < abbreviations.size(); ++j) {
        const std::string& a = abbreviations[j];
        // The check compares against the suffixed names already chosen, so a repeat is caught
        // whether the earlier name came from an abbreviation or from "V".
        const bool taken = a.empty() || std::find(names.begin(), names.end(), a + suffix) != names.end();
        names.push_back((taken ? "V" + std::to_string(j + 1) : a) + suffix);
    }
    return names;
}

// The whole field must parse as a double. Trailing text or a leading blank gives nothing.
std::optional<double> Number(std::string_view field) {
    double x = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), x);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return x;
}

// The result of the cases of the rows; nothing when the file does not hold a full line for every
// case.
std::optional<ClusterResult> ReadClusterResult(const fs::path& file, const std::vector<int>& rows, int NX,
                                               const ClusterRange& range, int columnsAfterCodes) {
    const int N = static_cast<int>(rows.size());
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || static_cast<int>(lines->size()) < N + 1) return std::nullopt;
    ClusterResult result;
    result.Rows = rows;
    // Example: From 2 and To 5 give 4 code columns.
    const int codeCount = range.To() - range.From() + 1;
    for (int r = 1; r <= N; ++r) {
        const std::vector<std::string_view> fields = ui::TabFields((*lines)[static_cast<std::size_t>(r)]);
        // The quoted row label, the values, the codes, the module's columns.
        if (static_cast<int>(fields.size()) != 1 + NX + codeCount + columnsAfterCodes) return std::nullopt;
        std::vector<double> values;
        for (int j = 1; j <= NX; ++j) {
            // Fields 1..NX hold the values; field 0 is the row label.
            const std::optional<double> x = Number(fields[static_cast<std::size_t>(j)]);
            if (!x) return std::nullopt;
            values.push_back(*x);
        }
        std::vector<int> codes;
        for (int k = range.From(); k <= range.To(); ++k) {
            // The code for k sits in field NX+1+k-From. Example: NX=3, From=2, k=4 gives field 6.
            const std::optional<double> code = Number(fields[static_cast<std::size_t>(NX + 1 + k - range.From())]);
            // A code must be a whole number from 1 to k. ClustersOf relies on this when it uses
            // code-1 as an index into k clusters.
            if (!code || *code < 1 || *code > k || *code != std::floor(*code)) return std::nullopt;
            codes.push_back(static_cast<int>(*code));
        }
        std::vector<double> after;
        for (int c = 1; c <= columnsAfterCodes; ++c) {
            // The module's columns follow the last code. Example: NX=3 and 4 codes put c=1 in
            // field 8.
            const std::optional<double> x = Number(fields[static_cast<std::size_t>(NX + codeCount + c)]);
            if (!x) return std::nullopt;
            after.push_back(*x);
        }
        result.Values.push_back(std::move(values));
        result.Codes.push_back(std::move(codes));
        result.After.push_back(std::move(after));
    }
    return result;
}

// Holds one module's run across the analysis steps. It refers to the module copy that
// RunClusterModule owns, so changes to Range and to plot choices last only for this run.
class ClusterRun {
public:
    ClusterRun(run::Program& program, ClusterModule& module)
        : program_(program), module_(module), range_(module.Range) {}

    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);
    void AfterGroups();

private:
    void WriteCompleteCaseLines(const ClusterInputs& inputs);
    bool RunR(const ClusterInputs& inputs, const GroupCases& cases, const std::vector<std::size_t>& kept,
              const std::vector<std::string>& columnNames, const run::ConditionalGroup& group,
              std::optional<ClusterResult>& result);
    bool CutBelowCaseCount(int N);
    bool WriteSolutions(const ClusterInputs& inputs, const ClusterResult& result, int group);
    void SaveCodes(const ClusterResult& result);
    void WritePlotList(int group);
    void TellPlotNotDrawn(const PlotOption& plot, const fs::path& file, int group);

    run::Program& program_;
    ClusterModule& module_;
    const ClusterRange range_;  // as the page gives it; a group's may be narrower
    // Plots get English texts when the interface is English or when R refuses accents.
    bool englishPlotTexts_ = true;
    bool accentsRefused_ = false;  // by R: its names and texts are plain ASCII
    // Set by RunR for each group. WriteSolution and WritePlotList find the group's files here.
    fs::path workFolder_;
    // The log of this RRun is searched by TellPlotNotDrawn, and the RRun itself is handed to a
    // module's WriteSolution.
    RRun run_;  // the group's
};

bool ClusterRun::Prepare(run::AnalysisRun& run) {
    program_.RBridge.RRunMode = 0;
    program_.Message("Program starts", "Program indul", ui::MessageKind::Information);
    const bool english = program_.Frame.UiEnglish;
    // Only the Hungarian interface runs the accent probe; English needs no accented text.
    const std::optional<bool> refused = english ? false : RRefusesAccents(program_);
    if (!refused) return false;  // the probe could not run, which is told
    accentsRefused_ = *refused;
    englishPlotTexts_ = english || accentsRefused_;
    module_.WriteMethodLines(program_);
    program_.Frame.OutText.Line();
    const int NX = static_cast<int>(run.Selection.Analysed.size());
    // Too many selected variables stop the whole analysis before any group is read.
    if (NX > kMaxClusterVariables) {
        const std::string v = std::to_string(NX), limit = std::to_string(kMaxClusterVariables);
        Lines(program_, {{"Number of selected input variables: V = " + v, "A kiválasztott input változók száma: V = " + v},
                         {"Since V is greater than " + limit + ", no analysis is performed.",
                          "Mivel V nagyobb mint " + limit + ", elemzést nem végzünk."}});
        return false;
    }
    return true;
}

void ClusterRun::WriteCompleteCaseLines(const ClusterInputs& inputs) {
    run::ReportWriter& out = program_.Frame.OutText;
    const std::string n = std::to_string(inputs.N);
    out.Line();
    Lines(program_, {{"Number of complete cases: N = " + n,
                      "Az összes input változóra érvényes adattal rendelkező esetek száma: N = " + n},
                     {"Only these cases are used in the analysis.", std::string(module_.HungarianOnlyTheseCases)}});
    // The Zt values Mt, VarT and SDt are printed only when the analysis is not standardized.
    if (inputs.Standardize) return;
    out.Line(program_.Text("Valid for the sample of complete cases for performing Zt-transformation:",
                           "A komplett esetek mintájára érvényes a Zt-transzformáció végrehajtásához:"));
    const auto fixed = [](double x, int d) { return stats::FixedText(x, d, '.'); };
    out.Line(fixed(inputs.Mt, 3) + "\t" + program_.Text("Total mean of variables (Mt)", "Változók összátlaga (Mt)"));
    out.Line(fixed(inputs.VarT, 5) + "\t" + program_.Text("Mean variance (VarT)", "Átlagvariancia (VarT)"));
    out.Line(fixed(inputs.SDt, 5) + "\t" +
             program_.Text("Square root of mean variance (SDt)", "Átlagvariancia négyzetgyöke (Se együttes szórás)"));
}

bool ClusterRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const table::TableState& table = program_.Table;
    const std::vector<int>& variables = run.Selection.Analysed;
    const int allNX = static_cast<int>(variables.size());
    ClusterGroupHeader(program_, group);
    // Restores the page's range, since the previous group's CutBelowCaseCount or ChooseSolution
    // may have narrowed module_.Range.
    module_.Range = range_;
    const GroupCases cases = ReadGroupCases(run, group, allNX);
    std::vector<std::string> abbreviations;
    for (const int col : variables) {
        abbreviations.push_back(ClusterAbbreviation(table.vnam[static_cast<std::size_t>(col)], module_.AbbreviationVowelsFrom));
    }
    WriteInputDescriptives(program_, variables, abbreviations, cases, module_);

    // kept lists, in selection order, the indices of the variables that take part.
    std::vector<std::size_t> kept;
    for (std::size_t j = 0; j < cases.Valid.size(); ++j) {
        if (!cases.Dropped(j)) kept.push_back(j);
    }
    const int N = static_cast<int>(cases.CompleteRows.size());
    const int NX = static_cast<int>(kept.size());
    // Example: 3 complete cases with 3 kept variables give no analysis. Returning true lets the
    // next group run.
    if (N <= NX) {
        const std::string n = std::to_string(N), nx = std::to_string(NX);
        Lines(program_, {{"Number of cases without missing values: N = " + n, "Az érvényes esetek száma: N = " + n},
                         {"Since N is not greater than the number of input variables (" + nx +
                              "), cluster analysis cannot be performed.",
                          std::string(module_.HungarianCaseLimit) + nx + "), nem végezhető klaszterelemzés."}});
        return true;
    }
    // Reached only with at least one complete case, because N <= NX already caught N = 0.
    if (NX == 0) {
        Lines(program_, {{"Since no input variable has nonzero variance cluster analysis cannot be performed.",
                          "Mivel nincs nem nulla szórású input változó, klaszterelemzés nem végezhető."}});
        return true;
    }
    // A SlowCaseCount of 0 or less turns the warning off.
    if (module_.SlowCaseCount > 0 && N > module_.SlowCaseCount) {
        const std::string most = std::to_string(module_.SlowCaseCount);
        program_.Message("Warning: N > " + most + ", run time maybe more than 1 hour!!!",
                         "Figyelem: N > " + most + ", a futási idő 1 óránál is hosszabb lehet!!!",
                         ui::MessageKind::Warning);
    }

    ClusterInputs inputs;
    inputs.N = N;
    inputs.Standardize = module_.Standardize;
    inputs.Prefix = program_.Text("CL", "KL");
    // Sums over the kept variables on the complete cases. Example: variances 4 and 6 give VarT 5
    // and SDt about 2.236.
    double variances = 0;
    for (const std::size_t j : kept) {
        const RunningDescriptives& complete = cases.OfComplete[j];
        inputs.Mean.push_back(complete.Mean);
        inputs.SD.push_back(complete.SD());
        inputs.Abbreviations.push_back(abbreviations[j]);
        variances += complete.Variance();
        inputs.Mt += complete.Mean / NX;
    }
    inputs.VarT = variances / NX;
    // SDt is 0 whenever stats::WithoutSpread holds for VarT and Mt.
    inputs.SDt = stats::WithoutSpread(inputs.VarT, inputs.Mt) ? 0.0 : std::sqrt(inputs.VarT);
    // Standardized columns have variance 1, so TSS is NX(N-1). Example: NX=2 and N=11 give 20.
    // Otherwise TSS is N-1 times the summed variances.
    inputs.TSS = module_.Standardize ? static_cast<double>(NX) * (N - 1) : (N - 1) * variances;
    WriteCompleteCaseLines(inputs);
    // For tree modules, a group with no solution left below N clusters ends, but the run goes on.
    if (module_.CutsTree && !CutBelowCaseCount(N)) return true;
    // A module's GoOnWithCases answering false ends the whole run.
    if (module_.GoOnWithCases && !module_.GoOnWithCases(program_, N)) return false;

    std::vector<std::string> columnNames = inputs.Abbreviations;
    // Full variable names, made R-safe, replace the abbreviations only when R accepts accents.
    if (module_.ShortNamesForR && !accentsRefused_) {
        for (std::size_t j = 0; j < kept.size(); ++j) {
            columnNames[j] = RSafeName(table::TrimBlanksNuls(table.vnam[static_cast<std::size_t>(variables[kept[j]])]));
        }
    }
    std::optional<ClusterResult> result;
    // False ends the run. True with an empty result means R ran but produced no usable table.
    if (!RunR(inputs, cases, kept, columnNames, group, result)) return false;
    if (result) {
        // Codes are saved only after the solutions have been written.
        if (!WriteSolutions(inputs, *result, group.Index)) return false;
        SaveCodes(*result);
    } else {
        // R's failure is told.
        TellNoClusterResults(program_);
        // Some modules end the whole run when a group has no result.
        if (module_.RunEndsWithoutResult) return false;
    }
    WritePlotList(group.Index);
    return true;
}

// A tree of N cases is cut into fewer clusters than cases: the group's range keeps those, and the
// others asked for are told. False when no solution is left.
bool ClusterRun::CutBelowCaseCount(int N) {
    ClusterRange& range = module_.Range;
    const int most = N - 1;
    std::string leftOut;
    for (int k = std::max(N, range.From()); k <= range.To(); ++k) {
        if ((k >= range.kmin && k <= range.kmax) || (range.Save && k >= range.savemin && k <= range.savemax)) {
            leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(k);
        }
    }
    // When kmin exceeds N-1, kmax falls below kmin, so WriteSolutions writes no detailed solution.
    const bool detailed = range.kmin <= most;
    range.Save = range.Save && range.savemin <= most;
    range.kmax = std::min(range.kmax, most);
    range.savemin = std::min(range.savemin, most);
    range.savemax = std::min(range.savemax, most);
    if (!leftOut.empty()) {
        const std::string n = std::to_string(N);
        program_.Frame.OutText.Line(program_.Text(
            "A tree of N = " + n + " complete cases is cut only into fewer clusters than cases: the solutions for k = " +
                leftOut + " are left out.",
            "N = " + n + " komplett eset fája csak az esetszámnál kevesebb klaszterre vágható, ezért a k = " + leftOut +
                " klaszterszámú megoldások kimaradnak."));
    }
    return detailed || range.Save;
}

// Writes the group's data and script, runs R and reads its result (nothing when R failed or its
// result is not whole). False when the run ends here.
bool ClusterRun::RunR(const ClusterInputs& inputs, const GroupCases& cases, const std::vector<std::size_t>& kept,
                      const std::vector<std::string>& columnNames, const run::ConditionalGroup& group,
                      std::optional<ClusterResult>& result) {
    const std::optional<fs::path> folder = UseRWorkFolder(program_);
    // Without a work folder the run ends.
    if (!folder) return false;
    workFolder_ = *folder;
    // The data file holds only the kept variables, in the order of kept, under the names from
    // RColumnNames.
    RDataWriter data(*folder / kDataFile, RColumnNames(columnNames, module_.ColumnSuffix));
    std::vector<double> row(kept.size());
    for (const std::vector<double>& values : cases.Complete) {
        for (std::size_t j = 0; j < kept.size(); ++j) row[j] = values[kept[j]];
        data.Row(row);
    }
    const std::vector<std::string> script =
        module_.ScriptLines(module_, {group.Index, static_cast<int>(cases.Complete.size()), englishPlotTexts_});
    // The script is written only after the data file has been committed. WrittenForR reports
    // either failure.
    io::WriteResult written = data.Commit();
    if (written) written = WriteRFile(*folder / module_.Script, script);
    if (!WrittenForR(program_, *folder, written)) return false;
    std::vector<std::string> outputs{std::string(kResultFile)};
    outputs.insert(outputs.end(), module_.ResultFiles.begin(), module_.ResultFiles.end());
    // Groups with at most SmallGroupCases complete cases must also produce the module's extra
    // files.
    if (static_cast<int>(cases.Complete.size()) <= module_.SmallGroupCases) {
        outputs.insert(outputs.end(), module_.SmallGroupResultFiles.begin(), module_.SmallGroupResultFiles.end());
    }
    // Each per-group stem S gives, for example, S3.txt in group 3.
    for (const std::string& stem : module_.GroupResultStems) outputs.push_back(stem + std::to_string(group.Index) + ".txt");
    // The plots' old files are deleted before R runs too, but a plot is an extra: the results
    // are read without it.
    const std::size_t required = outputs.size();
    for (const PlotOption& plot : module_.Plots) {
        if (plot.Chosen && plot.Drawn) outputs.push_back(plot.File(group.Index));
    }
    // Every file in outputs, plots included, goes to RunRScript.
    const RRun run = RunRScript(program_, {.Script = *folder / module_.Script, .GroupIndex = group.Index, .Outputs = outputs});
    if (run.Failed != RFailure::None) return false;
    run_ = run;
    // A result of 2 from either log check ends the run.
    if (CheckRoutPackage(program_, run.Log) == 2 || CheckRoutMemory(program_, run.Log) == 2) return false;
    // A module that picks one solution after the run collapses both ranges to that k, so From()
    // and To() both give k for reading, writing and saving.
    if (module_.ChooseSolution) {
        const std::optional<int> k = module_.ChooseSolution(program_, run, *folder);
        if (!k) return false;
        ClusterRange& range = module_.Range;
        range.kmin = range.kmax = range.savemin = range.savemax = *k;
    }
    RRun results = run;
    // Trimming to the required outputs lets RRunComplete ignore missing plots, so a failed plot
    // does not void the results.
    results.Outputs.resize(required);
    if (RRunComplete(program_, results)) {
        result = ReadClusterResult(*folder / kResultFile, cases.CompleteRows, inputs.NX(), module_.Range,
                                   module_.ColumnsAfterCodes);
        // A malformed or short table is reported through WriteRFailure and leaves result empty.
        if (!result) WriteRFailure(program_, run, kResultFile);
    }
    return true;
}

bool ClusterRun::WriteSolutions(const ClusterInputs& inputs, const ClusterResult& result, int group) {
    // A module's own WriteSolution replaces the default statistics and adequacy table.
    if (module_.WriteSolution) return module_.WriteSolution(program_, inputs, result, run_, workFolder_, group);
    const ClusterRange& range = module_.Range;
    std::vector<AdequacyRow> rows;
    // Example: kmin 2, kmax 4 and Descending give k = 4, 3, 2.
    for (int step = 0; step <= range.kmax - range.kmin; ++step) {
        const int k = module_.Descending ? range.kmax - step : range.kmin + step;
        rows.push_back(WriteClusterStatistics(program_, inputs, ClustersOf(result, range, k)));
    }
    WriteAdequacyTable(program_, inputs, rows);
    return true;
}

void ClusterRun::SaveCodes(const ClusterResult& result) {
    const ClusterRange& range = module_.Range;
    // Nothing is saved unless the range asks for it.
    if (!range.Save) return;
    for (int k = range.savemin; k <= range.savemax; ++k) {
        // The variable limit is checked before each variable, with its line in the report.
        if (!pattern::WriteUnlessRoomForClusterCode(program_)) return;
        std::vector<std::string> codes;
        // Picks each case's code for k. Example: From 2 and k 3 read index 1.
        for (const std::vector<int>& c : result.Codes) codes.push_back(std::to_string(c[static_cast<std::size_t>(k - range.From())]));
        const std::string number = std::to_string(k);
        // An empty answer from AddClusterVariable stops saving the larger k.
        if (!AddClusterVariable(program_, result, codes,
                                program_.Text(module_.ShortStem.English, module_.ShortStem.Hungarian) + number,
                                program_.Text(module_.LongStem.English, module_.LongStem.Hungarian) + number, k)) {
            return;
        }
    }
}

void ClusterRun::WritePlotList(int group) {
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line();
    int chosen = 0;
    bool notDrawnTold = false;
    for (PlotOption& plot : module_.Plots) {
        if (!plot.Chosen) continue;
        ++chosen;
        if (!plot.Drawn) {
            // The not-drawn line is printed once for all chosen plots that are not drawn.
            if (!notDrawnTold) out.Line(program_.Text(module_.NotDrawnLine.English, module_.NotDrawnLine.Hungarian));
            notDrawnTold = true;
            continue;
        }
        const fs::path file = workFolder_ / plot.File(group);
        std::error_code unknownSize;
        // With a zero limit, only readability and a known size decide whether a plot counts as
        // drawn.
        const std::uintmax_t leastBytes = module_.PlotsCheckedForContent ? kLeastPlotBytes : 0;
        // A nonzero FileReadable result, a file below the limit, or a size that cannot be read all
        // count as not drawn.
        if (FileReadable(file) != 0 || fs::file_size(file, unknownSize) < leastBytes || unknownSize) {
            // Unchoosing the plot also keeps it out of later groups' outputs and lists.
            if (plot.OffWhenMissing) plot.Chosen = false;
            TellPlotNotDrawn(plot, file, group);
            continue;
        }
        out.Line(program_.Text(plot.EnglishLine, plot.HungarianLine) + file.string());
        if (!plot.EnglishNote.empty()) out.Line(program_.Text(plot.EnglishNote, plot.HungarianNote));
    }
    // The closing advice appears whenever any plot was chosen, drawn or not.
    if (chosen > 0) {
        out.Line(program_.Text("Do not start a new CFA analysis while a pdf or jpg file created by QEV-R is open.",
                               "Ne indíts el új CFA elemzést, amíg egy QEV-R által készített pdf vagy jpg fájl nyitva "
                               "van!"));
    }
}

// A plot R did not draw, with R's reason when its log gives one.
void ClusterRun::TellPlotNotDrawn(const PlotOption& plot, const fs::path& file, int group) {
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line(program_.Text("R could not draw " + std::string(plot.Name.English) + " (" + file.string() + ").",
                           "Nem készült el " + std::string(plot.Name.Hungarian) + " (" + file.string() + ")."));
    // An unreadable log gives no lines, and so no reason.
    const std::optional<std::string> reason =
        PlotFailure(io::ReadTextFile(run_.Log).value_or(std::vector<std::string>{}), plot.File(group));
    if (reason) out.Line(program_.Text("R's message: ", "Az R üzenete: ") + *reason);
}

void ClusterRun::AfterGroups() {
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line();
    out.Line(program_.Text(module_.ReferencesTitle.English, module_.ReferencesTitle.Hungarian));
    for (const std::string_view line : module_.References) out.Line(line);
    // The Hungarian interface lists its extra references after the shared ones.
    if (!program_.Frame.UiEnglish) {
        for (const std::string_view line : module_.HungarianReferences) out.Line(line);
    }
}

}  // namespace

// Tallies each case into cluster code-1 of solution k. Example: From 2, k 3 and code 2 add the
// case to index 1. NX comes from the first case's values, and the codes are in 1..k, as checked by
// ReadClusterResult.
std::vector<ClusterRow> ClustersOf(const ClusterResult& result, const ClusterRange& range, int k) {
    const int NX = result.Values.empty() ? 0 : static_cast<int>(result.Values.front().size());
    std::vector<ClusterRow> clusters = ResetClusterAccumulators(k, NX);
    for (std::size_t r = 0; r < result.Values.size(); ++r) {
        ClusterRow& cluster = clusters[static_cast<std::size_t>(result.Codes[r][static_cast<std::size_t>(k - range.From())] - 1)];
        ++cluster.Size;
        for (int j = 0; j < NX; ++j) cluster.Variables[static_cast<std::size_t>(j)].Add(result.Values[r][static_cast<std::size_t>(j)]);
    }
    return clusters;
}

// The lowest k either range needs. Example: kmin 2 and savemin 3 give 2.
int ClusterRange::From() const { return std::min(kmin, savemin); }
// Example: kmax 5 and savemax 7 give 7, so the table holds 6 code columns, for k = 2..7.
int ClusterRange::To() const { return std::max(kmax, savemax); }

ClusterRange ReadClusterRange(std::string_view detailFrom, std::string_view detailTo, bool save,
                              std::string_view saveFrom, std::string_view saveTo) {
    constexpr int kMost = 25, kMostSaved = 6;
    ClusterRange range;
    range.kmin = run::EditToInt(detailFrom, 2, 2, kMost);
    range.kmax = run::EditToInt(detailTo, 2, 2, kMost);
    // Reversed bounds are swapped rather than refused.
    if (range.kmax < range.kmin) std::swap(range.kmin, range.kmax);
    range.Save = save;
    range.savemin = run::EditToInt(saveFrom, 2, 2, kMost);
    range.savemax = run::EditToInt(saveTo, 2, 2, kMost);
    if (range.savemax < range.savemin) std::swap(range.savemin, range.savemax);
    // At most kMostSaved solutions are saved. Example: 3..20 becomes 3..8.
    range.savemax = std::min({range.savemax, range.savemin + kMostSaved - 1, kMost});
    return range;
}

// Example: the eight characters Educatio with vowelsFrom 2 become Edct. The scan runs from the
// end, and the first vowelsFrom-1 characters keep their vowels.
std::string ClusterAbbreviation(std::string_view shortName, std::size_t vowelsFrom) {
    std::string name = run::AsciiName(table::TrimBlanksNuls(shortName)).substr(0, 8);
    constexpr std::string_view kUpper = "AEIOU", kLower = "aeiou";
    for (std::size_t p = name.size(); p >= vowelsFrom; --p) {
        for (const std::string_view vowels : {kUpper, kLower}) {
            // After an erase the name is shorter, and the size check skips places that are now
            // past its end.
            if (p <= name.size() && vowels.find(name[p - 1]) != std::string_view::npos) name.erase(p - 1, 1);
        }
    }
    return name;
}

std::vector<std::string> ReadDataLines(bool standardize) {
    std::vector<std::string> lines{"dat <- " + RDataWriter::ReadCall(kDataFile)};
    // scale standardizes every column in R before the clustering uses dat.
    if (standardize) lines.emplace_back("dat <- as.data.frame(scale(dat))");
    return lines;
}

// Cuts the tree the script holds in hc once for each k from From to To. The codes are then bound
// after dat's columns, giving the value-then-code layout that ReadClusterResult reads. Example:
// From 2 and To 4 write KL2, KL3 and KL4.
std::vector<std::string> CutTreeLines(const ClusterRange& range) {
    std::vector<std::string> lines;
    for (int k = range.From(); k <= range.To(); ++k) {
        lines.push_back("KL" + std::to_string(k) + "=cutree(hc,k = " + std::to_string(k) + ")");
    }
    lines.push_back("d <- cbind(dat, KL" + std::to_string(range.From()) + ")");
    for (int k = range.From() + 1; k <= range.To(); ++k) lines.push_back("d <- cbind(d, KL" + std::to_string(k) + ")");
    lines.push_back(RWriteTableLine("d", kResultFile));
    return lines;
}

void TellNoClusterResults(run::Program& program) {
    program.Frame.OutText.Line(program.Text(
        "For this reason cluster code variables cannot be saved and cluster statistics cannot be computed. ",
        "Ez okból a klaszterváltozók nem menthetők el és a klaszterstatisztikák nem számíthatók ki."));
}

std::string RWriteTableLine(std::string_view object, std::string_view file) {
    return "write.table(" + std::string(object) + ",file =" + RString(file).value() + ",sep='\\t')";
}

// Joins the lines into one R statement inside tryCatch. On an error it closes the devices, deletes
// the half-made file and writes the failure line that PlotFailure looks for, with the message's
// newlines replaced by blanks. Example: {"p <- ggplot(d) +", "geom_point()"} joins to "p <-
// ggplot(d) + geom_point();".
std::string GuardedPlotLine(std::string_view file, const std::vector<std::string>& lines) {
    std::string plot = "invisible(tryCatch({";
    // A line that ends in "+" or "," goes on in the next one.
    for (const std::string& line : lines) plot += " " + line + (line.ends_with('+') || line.ends_with(',') ? "" : ";");
    const std::string quotedFile = RString(file).value();
    plot += " }, error = function(e) { graphics.off(); unlink(" + quotedFile + "); message(" +
            RString(std::string(kPlotFailure) + std::string(file) + ": ").value() +
            ", gsub(\"\\n\", \" \", conditionMessage(e))) }))";
    return plot;
}

std::optional<std::string> PlotFailure(const std::vector<std::string>& log, std::string_view file) {
    const std::string start = std::string(kPlotFailure) + std::string(file) + ": ";
    for (const std::string& line : log) {
        // Returns R's message from the first matching line, without its prefix.
        if (line.starts_with(start)) return line.substr(start.size());
    }
    return std::nullopt;
}

// The fviz_cluster line ends in "+", and the ggtitle line completes it and closes print's
// parenthesis. fviz_cluster standardizes when the analysis did, or otherwise only for more than
// two columns.
std::vector<std::string> FinalClustersPlotLines(std::string_view solution, const std::string& device, bool standardize,
                                                bool englishPlotTexts) {
    return {"suppressPackageStartupMessages(library(factoextra))", "suppressPackageStartupMessages(library(ggplot2))",
            device,
            "print(fviz_cluster(" + std::string(solution) +
                ",data=dat,ellipse.type=\"convex\",pointsize=2,labelsize=0,stand=" +
                std::string(standardize ? "T" : "(ncol(dat) > 2)") + ")+",
            englishPlotTexts ? "ggtitle(\"Final clusters\"))" : "ggtitle(\"Végső klaszterek ábrázolása\"))",
            "dev.off()"};
}

std::optional<int> AddClusterVariable(run::Program& program, const ClusterResult& result,
                                      const std::vector<std::string>& texts, std::string shortName,
                                      std::string longName, int maximum) {
    // One cell per table row. Rows outside the result stay empty, and result.Rows counts from 1.
    std::vector<std::string> cells(static_cast<std::size_t>(program.Table.Mx));
    for (std::size_t r = 0; r < result.Rows.size(); ++r) cells[static_cast<std::size_t>(result.Rows[r] - 1)] = texts[r];
    // A taken short name gets "_1" appended once.
    if (table::ShortNameExists(program, shortName)) shortName += "_1";
    table::ResultVariable variable{std::move(shortName), std::move(longName), 0, maximum};
    return run::AddRunResultVariable(program, std::move(variable), cells);
}

void RunClusterModule(run::Program& program, ClusterModule module) {
    // The module is a copy, so the range narrowing and plot unchoosing done by groups stay within
    // this run.
    ClusterRun cluster(program, module);
    run::RunSteps steps = RRunSteps(program);
    steps.Title = module.Title;
    steps.GroupLabelWidth = table::ShortLabelWidth;
    steps.Prepare = [&](run::AnalysisRun& run) { return cluster.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return cluster.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { cluster.AfterGroups(); };
    // Removes teszt.txt from the base folder, the module's listed files and the script's .Rout
    // log.
    steps.Finish = [&] {
        std::error_code ignored;
        fs::remove(program.Frame.BaseDir / "teszt.txt", ignored);
        std::vector<fs::path> files(module.DeletedAtEnd.begin(), module.DeletedAtEnd.end());
        files.emplace_back(module.Script + ".Rout");
        RemoveRWorkFiles(program, files);
    };
    run::RunAnalysis(program, module.Code, steps);
}

}  // namespace tesmora::rbridge::cluster
