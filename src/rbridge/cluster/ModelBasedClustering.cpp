/*
 * Runs model-based cluster analysis through R's mclust package. ReadMbcaSettings turns the page
 * into MbcaSettings, MbcaScript builds each group's MBCA.r from them, and RunMBCA hands both to
 * RunClusterModule together with callbacks into an MbcaRun. Once R has run,
 * MbcaRun::ChooseSolution reads the best model's name and cluster count from Clusk.txt and
 * Mnam.txt and keeps them in best_. WriteSolution depends on those values to report statistics,
 * save the code and uncertainty variables, print the BIC and ICL tables and rewrite the membership
 * probabilities. Because only ChooseSolution sets best_, WriteSolution relies on ChooseSolution
 * having succeeded first for the same group.
 */
#include "rbridge/cluster/ModelBasedClustering.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "io/FileIo.hpp"
#include "pattern/cluster/HierarchicalFusion.hpp"
#include "pattern/common/PatternReport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/cluster/ClusterFrame.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::cluster {

namespace {

namespace fs = std::filesystem;

// Upper bound for the cluster count, used in two places: it caps KMax on the page, and
// BestClusterCount rejects any larger count that R reports.
constexpr int kMostClusters = 25;
// Fewer ICL cluster numbers than this are widened.
constexpr int kLeastIclSpan = 6;
// More complete cases than this may take R an hour.
constexpr int kSlowCaseCount = 5000;

// Files the script writes with write.csv and this code reads back; RunMBCA lists all four for
// deletion at the end.
constexpr std::string_view kBicFile = "BIC.txt", kIclFile = "ICL.txt", kCountFile = "Clusk.txt",
                           kModelFile = "Mnam.txt";

// Handed to the module as its reference list; the Hungarian list below goes to
// module.HungarianReferences.
constexpr std::string_view kMbcaReferences[] = {
    "R Core Team (2022): R: A language and environment for statistical computing. R Foundation for Statistical "
    "Computing, Vienna, Austria.",
    "Scrucca, L., Fop, M., Murphy, T. B., Raftery, A. E. (2016): mclust 5: Clustering, Classification and Density "
    "Estimation Using Gaussian Finite Mixture Models. The R Journal, 8, 289-317.",
    "Fraley, C., Raftery, A. E. (2002): Model-based clustering, discriminant analysis, and density estimation. "
    "Journal of the American Statistical Association, 97, 611-631.",
    "Biernacki, C., Celeux, G., Govaert, G. (2000): Assessing a mixture model for clustering with the integrated "
    "completed likelihood. IEEE Transactions on Pattern Analysis and Machine Intelligence, 22, 719-725.",
    "Kassambara, A., Mundt, F. (2020): factoextra: Extract and Visualize the Results of Multivariate Data Analyses. "
    "R package.",
    "Everitt, B. S., Landau, S., Leese, M., Stahl, D. (2011): Cluster Analysis. 5th edition. Wiley, Chichester."};
constexpr std::string_view kMbcaHungarianReferences[] = {
    "Vargha, A., Bergman, L. R., Takács, Sz. (2016): Performance of cluster analysis algorithms when clusters are "
    "not well separated. Psychological Test and Assessment Modeling, 58, 631-663.",
    "Vargha András (2019): Személyközpontú statisztikai módszerek. Pólya Kiadó, Budapest."};

// What R chose in a group: the best model and its number of clusters.
struct BestModel {
    // Set by BestModelName, so it is at most five characters long.
    std::string Name;
    // Stays 0 until ChooseSolution succeeds; after that it lies between 1 and kMostClusters.
    int K = 0;
};

// Builds an R write.csv call with the file name as RString renders it; e.g. object "mb$G" with
// Clusk.txt writes mb$G into that file.
std::string WriteCsvLine(std::string_view object, std::string_view file) {
    return "write.csv(" + std::string(object) + ",file =" + RString(file).value() + ")";
}

// xpval<g>.txt (R's) and pval<g>.txt (the program's).
std::string ProbabilitiesFile(std::string_view stem, int group) {
    // For example, stem "xpval" and group 2 give "xpval2.txt".
    return std::string(stem) + std::to_string(group) + ".txt";
}

// The Mclust call: no model argument for all types, the chosen ones otherwise, the seventh and
// later on a line of their own.
std::vector<std::string> FitLines(const MbcaSettings& s) {
    // The G argument spans the page's range; e.g. KMin 2 and KMax 9 give "mb<- Mclust(dat, G=2:9".
    std::string call = "mb<- Mclust(dat, G=" + std::to_string(s.KMin) + ":" + std::to_string(s.KMax);
    if (s.AllModels()) return {call + ")"};
    const auto quoted = [](std::string_view model) { return "\"" + std::string(model) + "\""; };
    // When the settings come from ReadMbcaSettings, Models is never empty, because an empty choice
    // is widened to all types.
    if (s.Models.size() == 1) return {call + ", " + quoted(s.Models.front()) + ")"};
    // The first six quoted names stay on the first line. With eight models the second line is
    // ",\"m7\",\"m8\"))", and R keeps reading the call there because its parentheses are still
    // open.
    constexpr std::size_t kFirstLine = 6;
    call += ", c(";
    for (std::size_t m = 0; m < std::min(kFirstLine, s.Models.size()); ++m) call += (m ? "," : "") + quoted(s.Models[m]);
    if (s.Models.size() <= kFirstLine) return {call + "))"};
    std::string rest;
    for (std::size_t m = kFirstLine; m < s.Models.size(); ++m) rest += "," + quoted(s.Models[m]);
    return {call, rest + "))"};
}

// The order of this list matters: entry 0 is the final-structure plot, and entries 1 to 5 line up
// with the drawings table in MbcaPlotLines.
std::vector<PlotOption> MbcaPlots(const MbcaSettings& s) {
    const auto plot = [](bool chosen, const char* stem, const char* english, const char* hungarian,
                         run::BilingualWord name) {
        PlotOption option;
        option.Chosen = chosen;
        option.Stem = stem;
        option.Extension = ".jpg";
        option.EnglishLine = english;
        option.HungarianLine = hungarian;
        option.Name = name;
        return option;
    };
    return {plot(s.BestPlot, "mbplot", "A plot of the final cluster structure has been saved to file ",
                 "A végső klaszterstruktúra ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the final cluster structure", "a végső klaszterstruktúra ábrája"}),
            plot(s.BicPlot, "BIC", "A plot of the BIC values has been saved to file ",
                 "A BIC-értékek ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the BIC values", "a BIC-értékek ábrája"}),
            plot(s.IclPlot, "ICL", "A plot of the ICL values has been saved to file ",
                 "Az ICL-értékek ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the ICL values", "az ICL-értékek ábrája"}),
            plot(s.ClassPlot, "Class", "A plot of the classification has been saved to file ",
                 "A személyenkénti klaszterbesorolások ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the classification", "a személyenkénti klaszterbesorolások ábrája"}),
            plot(s.UncertPlot, "Uncert", "A plot of the uncertainties has been saved to file ",
                 "A személyenkénti bizonytalanságok ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the uncertainties", "a személyenkénti bizonytalanságok ábrája"}),
            plot(s.DensityPlot, "Density", "A plot of the densities has been saved to file ",
                 "A klaszterenkénti sűrűségeloszlások ábráját ebbe a fájlba mentettük: ",
                 {"the plot of the densities", "a klaszterenkénti sűrűségeloszlások ábrája"})};
}

// Builds the plotting part of the script, with each chosen plot wrapped by GuardedPlotLine under
// its own file name.
std::vector<std::string> MbcaPlotLines(const MbcaSettings& s, int group, bool englishPlotTexts) {
    const std::vector<PlotOption> plots = MbcaPlots(s);
    const auto jpeg = [&](const PlotOption& plot) {
        // Each plot is opened as a JPEG of 6 by 10 inches at 350 dpi.
        return "jpeg(" + RString(plot.File(group)).value() + ",height=6,width=10,units='in',res=350)";
    };
    std::vector<std::string> lines;
    // The final-structure plot is drawn from the fitted object mb by the shared
    // FinalClustersPlotLines, not by a plain plot call.
    if (plots[0].Chosen) {
        lines.push_back(GuardedPlotLine(plots[0].File(group),
                                        FinalClustersPlotLines("mb", jpeg(plots[0]), s.Standardize, englishPlotTexts)));
    }
    // drawings[p - 1] belongs to plots[p]. The ICL plot draws from mi, which MbcaScript creates
    // whenever IclPlot is set.
    const std::pair<const char*, const char*> drawings[] = {{"mb", "BIC"},           {"mi", "ICL"},
                                                            {"mb", "classification"}, {"mb", "uncertainty"},
                                                            {"mb", "density"}};
    for (std::size_t p = 1; p < plots.size(); ++p) {
        if (!plots[p].Chosen) continue;
        const auto& [object, what] = drawings[p - 1];
        lines.push_back(GuardedPlotLine(
            plots[p].File(group), {jpeg(plots[p]), "plot(" + std::string(object) + ",\"" + what + "\")", "dev.off()"}));
    }
    // With no plot chosen the script gets no plot lines, not even the heading.
    if (lines.empty()) return {};
    lines.insert(lines.begin(), "# PLOTS");
    return lines;
}

// Reports the chosen model types, the cluster-number range and whether the variables are
// standardized.
void WriteMbcaMethodLines(run::Program& program, const MbcaSettings& s) {
    run::ReportWriter& out = program.Frame.OutText;
    std::string list;
    // Joins the chosen types with ", "; for example EII, VVV.
    for (const std::string_view model : s.Models) list += (list.empty() ? "" : ", ") + std::string(model);
    // When every type is chosen, a fixed phrase is printed in place of the full list.
    out.Line(program.Text("Specified model types of MBCA: " + (s.AllModels() ? std::string("All 14 types") : list),
                          "Az MKA elemzés kijelölt modelltípusai: " +
                              (s.AllModels() ? std::string("mind a 14 típus.") : list)));
    const std::string range = std::to_string(s.KMin) + " - " + std::to_string(s.KMax);
    out.Line(program.Text("Specified region of cluster numbers: " + range, "Kijelölt klaszterszám tartomány: " + range));
    out.Line(s.Standardize
                 ? program.Text("Variables are to be standardized.", "Az elemzés során a változókat standardizáljuk.")
                 : program.Text("Variables will not be standardized.",
                                "Az elemzés során a változókat nem standardizáljuk."));
}

// Used in two cases: when Mnam.txt is too short, and when mclust's no-fit error turns up in the
// log.
void TellNoSolution(run::Program& program) {
    program.Frame.OutText.Line(program.Text(
        "For the specified set of cluster numbers and model types no valid (convergent) solution exists.",
        "A megadott klaszterszámokra és modelltípusokra nincs érvényes (konvergens) megoldás."));
}

// The values of a table R wrote with write.csv (BIC.txt, ICL.txt): the column names of its header
// and, per row, a value for each column; nothing for NA.
struct CriterionTable {
    // Header names after the row-label column, each cut to five characters.
    std::vector<std::string> Models;
    // Rows[r][m] holds the value of model m in row r, or nothing where R wrote NA.
    std::vector<std::vector<std::optional<double>>> Rows;
};

// The first `rows` rows of the file; nothing when it does not read, a row is missing or a field is
// neither a number nor NA.
std::optional<CriterionTable> ReadCriterionTable(const fs::path& path, int rows) {
    // The file needs a header plus `rows` data lines; any further lines are ignored. For ICL from
    // 2 to 8, rows is 7.
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines || static_cast<int>(lines->size()) < rows + 1) return std::nullopt;
    CriterionTable table;
    std::string header = (*lines)[0];
    // Every double quote is removed from the header before it is split, so quoted model names come
    // out bare.
    header.erase(std::remove(header.begin(), header.end(), '"'), header.end());
    const std::vector<std::string_view> names = ui::SeparatedFields(header, ',');
    // The first header field is the column of row labels, so a table needs at least one more
    // field.
    if (names.size() < 2) return std::nullopt;
    for (std::size_t m = 1; m < names.size(); ++m) table.Models.emplace_back(names[m].substr(0, 5));
    for (int r = 1; r <= rows; ++r) {
        const std::vector<std::string_view> fields = ui::SeparatedFields((*lines)[static_cast<std::size_t>(r)], ',');
        // A data row with a different field count from the header rejects the whole table; its
        // first field, the row label, is skipped.
        if (fields.size() != names.size()) return std::nullopt;
        std::vector<std::optional<double>> row;
        for (std::size_t m = 1; m < fields.size(); ++m) {
            row.push_back(table::ParseRealValue(fields[m]));
            // A field that is neither a number nor exactly NA makes the whole table unreadable.
            if (!row.back() && fields[m] != "NA") return std::nullopt;
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

// The value write.csv wrote for a vector of one element (Clusk.txt, Mnam.txt): the field after the
// row label of its second line; nothing when the file holds no such line.
std::optional<std::string_view> CsvValue(const std::optional<std::vector<std::string>>& lines) {
    // write.csv writes a header line and then one line per element. For a one-element vector, a
    // second line such as "\"1\",3" yields the field 3.
    if (!lines || lines->size() < 2) return std::nullopt;
    const std::string_view line = (*lines)[1];
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    return line.substr(comma + 1);
}

// The number of clusters of the best model; nothing unless it is a whole number of clusters.
std::optional<int> BestClusterCount(const std::optional<std::vector<std::string>>& lines) {
    // Fractions, values below 1 and values above kMostClusters are all rejected; for example "3"
    // gives 3 and "2.5" gives nothing.
    const std::optional<std::string_view> field = CsvValue(lines);
    const std::optional<double> k = field ? table::ParseRealValue(*field) : std::nullopt;
    if (!k || *k != std::floor(*k) || *k < 1 || *k > kMostClusters) return std::nullopt;
    return static_cast<int>(*k);
}

// The name of the best model, which R quotes; nothing when it is not there.
std::optional<std::string> BestModelName(const std::optional<std::vector<std::string>>& lines) {
    const std::optional<std::string_view> field = CsvValue(lines);
    // The field must be at least three characters long and quoted at both ends. The inner text is
    // cut to five characters, so "\"VVV\"" gives VVV.
    if (!field || field->size() < 3 || !field->starts_with('"') || !field->ends_with('"')) return std::nullopt;
    return std::string(field->substr(1, std::min<std::size_t>(field->size() - 2, 5)));
}

// mclust's error when no model of the range can be fitted.
bool NoModelFitted(const std::vector<std::string>& error) {
    // Each line R logged as an error is searched for the quoted fragment, and a match anywhere
    // counts.
    return std::any_of(error.begin(), error.end(),
                       [](const std::string& line) { return line.find("Grange, nomatch = 0") != std::string::npos; });
}

// A file of the group that could not be written ends the run, with the reason.
bool ExchangeFileFailed(run::Program& program, const fs::path& file, const io::WriteResult& written) {
    // Shows the file and the write error in the program's language, then returns false so that
    // callers can return its result directly.
    program.Message("The file " + file.string() + " could not be processed.\n" + written.Error(true),
                    "A fájl feldolgozása nem sikerült: " + file.string() + ".\n" + written.Error(false),
                    ui::MessageKind::Error);
    return false;
}

// Carries the best model from ChooseSolution to WriteSolution. s_ is a reference, so the settings
// must outlive the object; in RunMBCA both are locals of the same function.
class MbcaRun {
public:
    MbcaRun(run::Program& program, const MbcaSettings& settings) : program_(program), s_(settings) {}

    std::optional<int> ChooseSolution(const RRun& run, const fs::path& folder);
    bool WriteSolution(const ClusterInputs& inputs, const ClusterResult& result, const RRun& run,
                       const fs::path& folder, int group);

private:
    void SaveVariables(const ClusterResult& result);
    bool WriteCriterionTable(const RRun& run, const fs::path& file, const run::BilingualWord& title, int from, int to);
    bool WriteProbabilities(const RRun& run, const ClusterResult& result, const fs::path& folder, int group);
    // A result file of R that does not read: R's failure is told and the run ends; false.
    bool ResultUnreadable(const RRun& run, const fs::path& file);

    run::Program& program_;
    const MbcaSettings& s_;
    BestModel best_;
};

// Reads both result files first, then decides between no solution, an R failure and a chosen
// model, in that order.
std::optional<int> MbcaRun::ChooseSolution(const RRun& run, const fs::path& folder) {
    run::ReportWriter& out = program_.Frame.OutText;
    const std::optional<std::vector<std::string>> count = io::ReadTextFile(folder / kCountFile);
    const std::optional<std::vector<std::string>> model = io::ReadTextFile(folder / kModelFile);
    // A Mnam.txt whose first line is under three characters is reported as having no valid
    // solution, before Clusk.txt is examined.
    if (model && !model->empty() && model->front().size() < 3) {
        TellNoSolution(program_);
        return std::nullopt;
    }
    const std::optional<int> clusters = BestClusterCount(count);
    const std::optional<std::string> name = BestModelName(model);
    // When either value is missing, R's log decides what is reported. mclust's no-fit error is
    // printed with the log's error lines; anything else is reported as a failure naming Clusk.txt
    // if the count is missing, and Mnam.txt otherwise.
    if (!clusters || !name) {
        const std::vector<std::string> error = RErrorLines(io::ReadTextFile(run.Log).value_or(std::vector<std::string>{}));
        if (!NoModelFitted(error)) {
            WriteRFailure(program_, run, !clusters ? kCountFile : kModelFile);
            return std::nullopt;
        }
        out.Line();
        out.Line(RFailureLine(program_));
        for (const std::string& line : error) out.Line(line);
        out.Line();
        out.Line(program_.Text("The problem of the incorrect run is as follows:",
                               "Az R-szkript az alábbi ok miatt nem futott le normálisan:"));
        TellNoSolution(program_);
        return std::nullopt;
    }
    best_ = {*name, *clusters};
    const std::string k = std::to_string(best_.K);
    out.Line();
    out.Line(program_.Text("The best model for the specified set of models: " + best_.Name + ", with k = " + k +
                               " clusters.",
                           "A legjobb modell a kijelölt modelltartományon belül: " + best_.Name + ", k = " + k +
                               " klaszterszámmal."));
    // The warning appears only when the range covers more than one value and the best count sits
    // at one of its ends. For example, with KMin 2, KMax 9 and best K 9, the upper limit is named.
    if (s_.KMin < s_.KMax && (best_.K == s_.KMin || best_.K == s_.KMax)) {
        const bool lower = best_.K == s_.KMin;
        out.Line(program_.Text(std::string("Warning: the cluster number of the best model equals to the ") +
                                   (lower ? "lower" : "upper") + " limit of the specified value range!",
                               std::string("Figyelem: a kapott legjobb modell klaszterszáma pont a kijelölt "
                                           "értéktartomány ") +
                                   (lower ? "alsó" : "felső") + " határára esik!"));
        out.Line(program_.Text("It may be reasonable to increase the region of possible cluster numbers.",
                               "Lehet, hogy érdemes szélesebb klaszterszám tartományt kijelölni."));
    }
    return best_.K;
}

// Reports R's failure under the bare file name, without its folder.
bool MbcaRun::ResultUnreadable(const RRun& run, const fs::path& file) {
    WriteRFailure(program_, run, file.filename().string());
    return false;
}

// Work is done in a fixed order: statistics, saved variables, ICL table, BIC table, probabilities.
// The first failure stops the rest, but variables already saved stay saved.
bool MbcaRun::WriteSolution(const ClusterInputs& inputs, const ClusterResult& result, const RRun& run,
                            const fs::path& folder, int group) {
    ClusterRange range;
    // Every bound of the range equals best_.K, so only the chosen solution is described and saved.
    range.kmin = range.kmax = range.savemin = range.savemax = best_.K;
    WriteModelBasedStatistics(program_, inputs, ClustersOf(result, range, best_.K));
    SaveVariables(result);
    // The ICL table covers IclFrom to IclTo, which may be wider than the fitted range; the BIC
    // table covers KMin to KMax.
    if (s_.IclTable && !WriteCriterionTable(run, folder / kIclFile, {"Table of ICL values", "ICL értékek táblázata"},
                                            s_.IclFrom, s_.IclTo)) {
        return false;
    }
    if (s_.BicTable && !WriteCriterionTable(run, folder / kBicFile, {"Table of BIC values", "BIC értékek táblázata"},
                                            s_.KMin, s_.KMax)) {
        return false;
    }
    return !s_.PValues || WriteProbabilities(run, result, folder, group);
}

void MbcaRun::SaveVariables(const ClusterResult& result) {
    const std::string k = std::to_string(best_.K);
    // The name each saved variable got, after the words that say what it holds; one paragraph.
    bool told = false;
    // std::exchange returns the old flag, so a blank line is written only before the first message
    // of the paragraph.
    const auto tellSaved = [this, &told](int variable, std::string_view english, std::string_view hungarian) {
        if (!std::exchange(told, true)) program_.Frame.OutText.Line();
        program_.Frame.OutText.Line(program_.Text(english, hungarian) +
                                    program_.Table.vnam[static_cast<std::size_t>(variable)]);
    };
    // Codes are saved only when they are requested and WriteUnlessRoomForClusterCode returns true.
    if (s_.SaveCodes && pattern::WriteUnlessRoomForClusterCode(program_)) {
        std::vector<std::string> codes;
        // Each case's saved code is the first entry of its row in result.Codes.
        for (const std::vector<int>& c : result.Codes) codes.push_back(std::to_string(c.front()));
        const std::optional<int> added = AddClusterVariable(
            program_, result, codes, best_.Name + k,
            best_.Name + program_.Text(" Model-based_Cluster_", " Modell-alapú klaszter kódváltozó_") + k, best_.K);
        // If the code variable cannot be added, the uncertainty variable is skipped as well.
        if (!added) return;
        tellSaved(*added, "The cluster code is saved as a new variable with name: ",
                  "A klaszterkódot elmentettük ezzel a névvel: ");
    }
    if (!s_.SaveUncertainty) return;
    // When no variable can be added, the limit is reported and the uncertainty is not saved.
    if (!pattern::RoomForResultVariable(program_)) {
        const std::string limit = std::to_string(table::MaxVariables);
        program_.Frame.OutText.Line();
        program_.Frame.OutText.Line(program_.Text(
            "The cluster uncertainty as a new variable cannot be saved since the total number of variables would be "
            "over " + limit + ".",
            "A klaszterbesorolás bizonytalansága változó nem menthető el, mert az összes változók száma így "
            "meghaladná a megengedett felső limitet (" + limit + ")."));
        return;
    }
    std::vector<std::string> uncertainties;
    for (const std::vector<double>& after : result.After) {
        // Uses four decimals with the program's decimal separator, cut to eight characters; for
        // example 0.123456 becomes 0.1235 when the separator is a point.
        uncertainties.push_back(stats::FixedText(after.front(), 4, program_.Frame.DecimalSep).substr(0, 8));
    }
    // The short name is the model, k and "u"; for example VVV and 3 give VVV3u.
    const std::optional<int> added =
        AddClusterVariable(program_, result, uncertainties, best_.Name + k + "u",
                           best_.Name +
                               program_.Text(" Model-based Cluster Uncertainty_",
                                             " Modell-alapú klaszterbesorolási bizonytalanság_") +
                               k,
                           1);
    if (added) {
        tellSaved(*added, "The cluster uncertainty is saved as a new variable with name: ",
                  "A klaszterbesorolás bizonytalanságát elmentettük ezzel a névvel: ");
    }
}

// Prints one line per cluster number, labelled k=from to k=to. Row k is taken from Rows[k - from],
// which assumes R wrote the rows in the order of its G range.
bool MbcaRun::WriteCriterionTable(const RRun& run, const fs::path& file, const run::BilingualWord& title, int from,
                                  int to) {
    const std::optional<CriterionTable> table = ReadCriterionTable(file, to - from + 1);
    // If the table does not read, R's failure is reported and false is returned.
    if (!table) return ResultUnreadable(run, file);
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line();
    out.Line(program_.Text(title.English, title.Hungarian));
    out.Write(program_.Text("ModelT:", "Modell:"));
    for (const std::string& model : table->Models) out.Cell(model);
    out.EndLine();
    for (int k = from; k <= to; ++k) {
        out.Write("k=" + std::to_string(k));
        for (const std::optional<double>& value : table->Rows[static_cast<std::size_t>(k - from)]) {
            // Values are printed with one decimal and a point, whatever the program's decimal
            // separator is.
            out.Cell(value ? stats::FixedText(*value, 1, '.') : std::string("NA"));
        }
        out.EndLine();
    }
    return true;
}

// pval<g>.txt: the probabilities R wrote for each complete case of the group, NA for every other
// case of the table.
bool MbcaRun::WriteProbabilities(const RRun& run, const ClusterResult& result, const fs::path& folder, int group) {
    // xpval is R's file and pval is the one written here for the user.
    const fs::path rFile = folder / ProbabilitiesFile("xpval", group), file = folder / ProbabilitiesFile("pval", group);
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line();
    out.Line(program_.Text("The probabilities of cluster memberships for each case can be found in the following file: ",
                           "A személyenkénti klaszterbesorolási valószínűségek a következő fájlban találhatók: ") +
             file.string());
    const std::optional<std::vector<std::string>> rLines = io::ReadTextFile(rFile);
    // R's file needs a header plus one line for every complete case of the group.
    if (!rLines || rLines->size() < result.Rows.size() + 1) return ResultUnreadable(run, rFile);
    std::vector<std::string> lines{program_.Text("Probabilities of cluster memberships", "Klaszterbesorolási valószínűségek"),
                                   program_.Text("Case", "Eset")};
    for (int p = 1; p <= best_.K; ++p) lines[1] += "\tp_KL" + std::to_string(p);
    // Holds one entry per row of the data table, starting as NA. result.Rows holds 1-based table
    // rows, so each entry is indexed by Rows[i] - 1.
    std::vector<std::string> probabilities(static_cast<std::size_t>(program_.Table.Mx), "NA");
    for (std::size_t i = 0; i < result.Rows.size(); ++i) {
        const std::string& line = (*rLines)[i + 1];
        const std::size_t tab = line.find('\t');
        // The row label before the first tab is dropped, and the rest of R's line is kept as it
        // stands; a line with no tab becomes NA.
        probabilities[static_cast<std::size_t>(result.Rows[i] - 1)] = tab == std::string::npos ? "NA" : line.substr(tab + 1);
    }
    // Cases are numbered from 1 to the table's row count, so rows with incomplete cases appear as
    // NA.
    for (std::size_t r = 0; r < probabilities.size(); ++r) lines.push_back(std::to_string(r + 1) + "\t" + probabilities[r]);
    const io::WriteResult written = io::WriteTextFile(file, lines);
    if (!written) return ExchangeFileFailed(program_, file, written);
    std::error_code ignored;
    // R's file is removed only after pval has been written, and a failed removal is ignored.
    fs::remove(rFile, ignored);
    return true;
}

}  // namespace

// Compares counts only: Models counts as all types when it has as many entries as kModelTypes.
// ReadMbcaSettings adds each type at most once.
bool MbcaSettings::AllModels() const { return Models.size() == std::size(kModelTypes); }

// Widens a span under kLeastIclSpan by moving the lower end down, no lower than 2, and then the
// upper end up. For example, (8,10) gives (4,10) and (3,5) gives (2,8).
std::pair<int, int> IclRange(int lo, int hi) {
    if (hi - lo >= kLeastIclSpan) return {lo, hi};
    const int need = kLeastIclSpan - (hi - lo);
    if (lo - 2 >= need) return {lo - need, hi};
    return {2, hi + need - (lo - 2)};
}

MbcaSettings ReadMbcaSettings(run::Program& program, int inputCount) {
    const RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    MbcaSettings s;
    s.Standardize = page.modelStandardise.Checked;
    // KMax is read first because it is the upper bound for KMin.
    s.KMax = run::EditToInt(page.mostClusters.Text, 9, 2, kMostClusters);
    s.KMin = run::EditToInt(page.fewestClusters.Text, 2, 1, s.KMax);
    std::tie(s.IclFrom, s.IclTo) = IclRange(s.KMin, s.KMax);
    // This checkbox order must match the order of kModelTypes, since index m picks the type.
    const ui::CheckBox* types[] = {&page.modelTypeEII, &page.modelTypeVII, &page.modelTypeEEI, &page.modelTypeVEI,
                                   &page.modelTypeEVI, &page.modelTypeVVI, &page.modelTypeEEE, &page.modelTypeVEE,
                                   &page.modelTypeEVE, &page.modelTypeVVE, &page.modelTypeEEV, &page.modelTypeVEV,
                                   &page.modelTypeEVV, &page.modelTypeVVV};
    for (std::size_t m = 0; m < std::size(types); ++m) {
        if (page.allModelTypes.Checked || types[m]->Checked) s.Models.push_back(kModelTypes[m]);
    }
    // If no type is ticked, all types are used.
    if (s.Models.empty()) s.Models.assign(std::begin(kModelTypes), std::end(kModelTypes));
    s.BicTable = page.bicTable.Checked;
    s.IclTable = page.iclTable.Checked;
    s.PValues = page.classificationPTable.Checked;
    s.BicPlot = page.bicPlot.Checked;
    s.IclPlot = page.iclPlot.Checked;
    s.BestPlot = page.bestStructurePlot.Checked;
    // The classification, uncertainty and density plots are allowed only with at most three input
    // variables.
    const bool few = inputCount <= 3;
    s.ClassPlot = few && page.classificationPlot.Checked;
    s.UncertPlot = few && page.uncertaintyPlot.Checked;
    s.DensityPlot = few && page.densityPlot.Checked;
    s.SaveCodes = page.saveClusterCodes.Checked;
    s.SaveUncertainty = page.saveUncertainties.Checked;
    return s;
}

// The script loads mclust and the data, optionally computes ICL, fits the model, then writes the
// count, model name, data with codes, BIC, probabilities and plots.
std::vector<std::string> MbcaScript(const MbcaSettings& s, int group, bool englishPlotTexts) {
    std::vector<std::string> lines{"library(mclust)"};
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    add(ReadDataLines(s.Standardize));
    // mclust starts from a random subset of a large group: the same seed gives the same results.
    constexpr std::string_view kSeed = "set.seed(123)";
    if (s.IclTable || s.IclPlot) {
        lines.emplace_back(kSeed);
        lines.push_back("mi<- mclustICL(dat, G=" + std::to_string(s.IclFrom) + ":" + std::to_string(s.IclTo) + ")");
        if (s.IclTable) lines.push_back(WriteCsvLine("mi", kIclFile));
    }
    // The seed is set again before the fit, so the fit does not depend on whether the ICL step ran
    // first.
    lines.emplace_back(kSeed);
    add(FitLines(s));
    lines.push_back(WriteCsvLine("mb$G", kCountFile));
    lines.push_back(WriteCsvLine("mb$modelName", kModelFile));
    // The classification becomes the column after the data, followed by the uncertainty when
    // requested; RunMBCA sets ColumnsAfterCodes to match.
    lines.emplace_back("d <- cbind(dat,mb$classification)");
    if (s.SaveUncertainty) lines.emplace_back("d <- cbind(d,mb$uncertainty)");
    lines.push_back(RWriteTableLine("d", "tmpdat2.txt"));
    if (s.BicTable) lines.push_back(WriteCsvLine("mb$BIC", kBicFile));
    if (s.PValues) lines.push_back(RWriteTableLine("mb$z", ProbabilitiesFile("xpval", group)));
    add(MbcaPlotLines(s, group, englishPlotTexts));
    return lines;
}

// inputCount is the number of variables with role 'X'. The callbacks below capture s and mbca by
// reference, so they are valid only while this function's locals live.
void RunMBCA(run::Program& program) {
    const int inputCount = static_cast<int>(run::VariablesWithRole(program.Table, 'X').size());
    const MbcaSettings s = ReadMbcaSettings(program, inputCount);
    MbcaRun mbca(program, s);
    ClusterModule module;
    module.Code = ModelClusteringCode;
    module.Title = {"Model-Based Cluster Analysis (MBCA)", "Modell-alapú klaszteranalízis (MKA)"};
    module.Script = "MBCA.r";
    module.Standardize = s.Standardize;
    module.Plots = MbcaPlots(s);
    module.HungarianCaseLimit = "Mivel ez nem nagyobb, mint az input változók száma (";
    module.References.assign(std::begin(kMbcaReferences), std::end(kMbcaReferences));
    module.HungarianReferences.assign(std::begin(kMbcaHungarianReferences), std::end(kMbcaHungarianReferences));
    module.StandardizationLine = false;
    module.HungarianOnlyTheseCases = "A jelen elemzésben csak ezek a komplett esetek vesznek részt.";
    module.AbbreviationVowelsFrom = 5;
    module.ShortNamesForR = true;
    module.ColumnSuffix = s.Standardize ? "_z" : "";
    module.WriteMethodLines = [&](run::Program& p) { WriteMbcaMethodLines(p, s); };
    module.ScriptLines = [&](const ClusterModule&, const GroupScript& g) {
        return MbcaScript(s, g.Group, g.EnglishPlotTexts);
    };
    // Clusk.txt and Mnam.txt are always expected; the BIC and ICL files are expected only with
    // their tables, and xpval only with the probabilities.
    module.ResultFiles = {std::string(kCountFile), std::string(kModelFile)};
    if (s.BicTable) module.ResultFiles.emplace_back(kBicFile);
    if (s.IclTable) module.ResultFiles.emplace_back(kIclFile);
    if (s.PValues) module.GroupResultStems.emplace_back("xpval");
    module.ChooseSolution = [&](run::Program&, const RRun& run, const fs::path& folder) {
        return mbca.ChooseSolution(run, folder);
    };
    module.ColumnsAfterCodes = s.SaveUncertainty ? 1 : 0;
    module.WriteSolution = [&](run::Program&, const ClusterInputs& inputs, const ClusterResult& result,
                               const RRun& run, const fs::path& folder, int group) {
        return mbca.WriteSolution(inputs, result, run, folder, group);
    };
    module.RunEndsWithoutResult = true;
    module.SlowCaseCount = kSlowCaseCount;
    module.PlotsCheckedForContent = true;
    // All four fixed files are listed for deletion, including those that were never written.
    for (const std::string_view file : {kBicFile, kIclFile, kCountFile, kModelFile}) {
        module.DeletedAtEnd.emplace_back(file);
    }
    RunClusterModule(program, std::move(module));
}

}  // namespace tesmora::rbridge::cluster
