#pragma once
// The run every R cluster module shares: the accent probe, the limits, per conditional group the
// descriptives of the input variables, the complete cases written for R, the module's script run,
// the cluster codes of every k read back for the program's own statistics and saved as new
// variables, and the list of the plots R drew. A module gives its settings and texts.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rbridge/RRunner.hpp"
#include "rbridge/cluster/ClusterStatistics.hpp"
#include "run/BilingualWords.hpp"
#include "run/RunFrame.hpp"

namespace tesmora::rbridge::cluster {

// The cluster numbers of a run: the detailed solutions kmin..kmax and the saved ones
// savemin..savemax; R cuts its tree for From()..To().
struct ClusterRange {
    int kmin = 2, kmax = 9;
    bool Save = false;
    int savemin = 2, savemax = 2;

    int From() const;
    int To() const;
};

// The ranges as the page's four fields give them: each field an integer 2..25 (2 when it is
// none), a reversed range swapped, at most six saved solutions.
ClusterRange ReadClusterRange(std::string_view detailFrom, std::string_view detailTo, bool save,
                              std::string_view saveFrom, std::string_view saveTo);

// A plot the module's script may draw into the work folder, named by its stem and the group.
struct PlotOption {
    bool Chosen = false;
    bool Drawn = true;           // false: chosen but not drawn for these settings
    bool OffWhenMissing = false;  // switched off for the later groups when R drew no file
    std::string Stem;             // "Dendr" gives Dendr<group>.jpg
    std::string Extension;
    std::string EnglishLine, HungarianLine;  // followed by the file's path
    std::string EnglishNote, HungarianNote;  // a line after it, when there is one
    run::BilingualWord Name;                // when it could not be drawn: "the dendrogram"

    std::string File(int group) const { return Stem + std::to_string(group) + Extension; }
};

// The values R clustered and its codes of every k of the range, by case, from tmpdat2.txt.
struct ClusterResult {
    std::vector<int> Rows;  // the data table's row of each case
    std::vector<std::vector<double>> Values;
    std::vector<std::vector<int>> Codes;     // Codes[r][k - From()]
    std::vector<std::vector<double>> After;  // the module's columns after the codes
};

// What a group's script is written for.
struct GroupScript {
    int Group = 1;
    int N = 0;  // complete cases
    bool EnglishPlotTexts = true;
};

struct ClusterModule {
    int Code = 0;
    run::ReportTitle Title;
    std::string Script;        // "AHCA.r"
    bool Standardize = true;
    ClusterRange Range;
    bool Descending = false;  // the solutions from kmax down to kmin
    std::vector<PlotOption> Plots;
    // Written once in place of the chosen plots that are not drawn.
    run::BilingualWord NotDrawnLine;
    run::BilingualWord ShortStem;  // of the saved variables: "AHC" gives AHC3
    run::BilingualWord LongStem;
    std::string_view HungarianCaseLimit;  // the second line's start when N is too small
    std::vector<std::string_view> References;
    std::vector<std::string_view> HungarianReferences;  // after them in the Hungarian interface
    run::BilingualWord ReferencesTitle{"References", "Hivatkozások"};
    bool StandardizationLine = true;  // the descriptives end with whether the variables are standardized
    std::string_view HungarianOnlyTheseCases = "A jelen elemzésben csak ezek az esetek vesznek részt.";
    std::size_t AbbreviationVowelsFrom = 7;  // see ClusterAbbreviation
    // The data file's columns carry the variables' short names as R names, unless R refuses
    // accented names; then, and without this, the abbreviations.
    bool ShortNamesForR = false;
    std::string ColumnSuffix;  // after each column name of the data file: "_z"
    std::function<void(run::Program&)> WriteMethodLines;
    // The script for a group: its lines after the data file has been read into `dat`.
    std::function<std::vector<std::string>(const ClusterModule&, const GroupScript&)> ScriptLines;
    // The solutions are cuts of a tree of the group's cases, so k stays below their number.
    bool CutsTree = false;
    // Asked before R runs for a group of N complete cases; false ends the run (told).
    std::function<bool(run::Program&, int N)> GoOnWithCases;

    // A module of one solution of its own sets these. The files its script writes besides the
    // data with the codes and the plots.
    std::vector<std::string> ResultFiles;
    // Written only for a group of at most SmallGroupCases complete cases.
    std::vector<std::string> SmallGroupResultFiles;
    int SmallGroupCases = 0;
    std::vector<std::string> GroupResultStems;  // files named by the stem, the group and ".txt"
    // A module whose number of clusters R chooses reads it from the result files before the data
    // with the codes; nothing when the run ends here (told).
    std::function<std::optional<int>(run::Program&, const RRun&, const std::filesystem::path& folder)>
        ChooseSolution;
    int ColumnsAfterCodes = 0;  // in the data with the codes, read into ClusterResult::After
    int SlowCaseCount = 0;      // more complete cases are told that R may run long
    // The statistics and anything else of the solution in place of the range's solutions: reads
    // the result files of R's run from the folder; false when the run ends here (told).
    std::function<bool(run::Program&, const ClusterInputs&, const ClusterResult&, const RRun& run,
                       const std::filesystem::path& folder, int group)>
        WriteSolution;
    // A group whose data with the codes R did not write whole ends the run; else the next group runs.
    bool RunEndsWithoutResult = false;
    // A plot file shorter than kLeastPlotBytes counts as not drawn.
    bool PlotsCheckedForContent = false;
    // The files of the R work folder the run deletes as it ends, before its report shows (besides
    // R's log of the script).
    std::vector<std::string> DeletedAtEnd;
};

// The clusters of the k-cluster solution of the result.
std::vector<ClusterRow> ClustersOf(const ClusterResult& result, const ClusterRange& range, int k);

// A plot file shorter than this holds no picture.
inline constexpr std::uintmax_t kLeastPlotBytes = 128;

// The most input variables a cluster module analyses.
inline constexpr int kMaxClusterVariables = 25;

// The R-safe name of a short name (its ASCII letters and digits, 8 at most) shortened for the
// tables: from the letter `vowelsFrom` on, vowels are left out.
std::string ClusterAbbreviation(std::string_view shortName, std::size_t vowelsFrom = 7);

// The script lines common to the modules: the data file read into `dat`, standardized when asked.
std::vector<std::string> ReadDataLines(bool standardize);
// The lines that cut the tree `hc` at every k of the range and write the data with the cluster
// codes for the program to read.
std::vector<std::string> CutTreeLines(const ClusterRange& range);

// The line after R's failure (WriteRFailure) when a result file R should have written is missing
// or does not read: nothing of the group can be computed or saved.
void TellNoClusterResults(run::Program& program);

// The script line that writes the R object into the file as a TAB-separated table.
std::string RWriteTableLine(std::string_view object, std::string_view file);

// The lines that draw one plot into the file, run as one guarded line: an error in them closes
// the plot's device, leaves the script's results standing and writes the line PlotFailure finds.
std::string GuardedPlotLine(std::string_view file, const std::vector<std::string>& lines);
// R's message of a plot that GuardedPlotLine could not draw, from R's log; nothing when the log
// holds none.
std::optional<std::string> PlotFailure(const std::vector<std::string>& log, std::string_view file);
// The lines that draw factoextra's plot of the final clusters of `solution` into the device the
// line `device` opens, and close it.
std::vector<std::string> FinalClustersPlotLines(std::string_view solution, const std::string& device, bool standardize,
                                                bool englishPlotTexts);

// A saved variable of cluster results: the texts of the result's cases, empty for every other
// case; its short name, when taken, with "_1" made unique. Its variable number; nothing when it
// could not be added (told).
std::optional<int> AddClusterVariable(run::Program& program, const ClusterResult& result, const std::vector<std::string>& texts,
                        std::string shortName, std::string longName, int maximum);

// The whole run of the module.
void RunClusterModule(run::Program& program, ClusterModule module);

}  // namespace tesmora::rbridge::cluster
