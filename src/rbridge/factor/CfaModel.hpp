#pragma once
// The factor model of the confirmatory factor analysis: the settings of its page, the items with
// their R names and factor indices, the factors they make, the names of the factors and the lavaan
// scripts that fit the model.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/PathDiagram.hpp"

namespace tesmora::rbridge {
class RAnalysisDialog;
}

namespace tesmora::rbridge::factor {

// The most items the analysis takes.
inline constexpr int kMaxCfaItems = 200;
// Factor indices 1..kMaxFactors make factors; an item with another index belongs to none.
inline constexpr int kMaxFactors = 9;
// The longest factor name, and the longest second-order and general factor name.
inline constexpr std::size_t kFactorNameLength = 8;
inline constexpr std::size_t kSecondOrderNameLength = 10;

// An estimator as a pair: the robust one lavaan is asked for and the standard one it reports
// beside it, with the report's line on them.
struct CfaEstimatorNames {
    std::string_view Robust;
    std::string_view Standard;
    std::string_view English;
    std::string_view Hungarian;
};
// Estimators 1 MLMV, 2 MLR, 3 ULSMV, 4 WLSM, 5 WLSMV.
const CfaEstimatorNames& EstimatorNames(int estimator);
inline constexpr int kMlrEstimator = 2;

struct CfaSettings {
    int Estimator = 1;
    bool SecondOrder = false;
    bool Bifactor = false;  // the bifactor run asked for (with SecondOrder)
    bool SaveScales = false;
    bool HorizontalPaths = false;
    double WithinThreshold = 400;   // of the modification indices within factors
    double BetweenThreshold = 500;  // between factors
    double ForeignThreshold = 600;  // of an item to a foreign factor

    // The direction of the path diagrams: the horizontal setting draws them left to right, the
    // vertical one top to bottom.
    rbridge::DiagramDirection PathDirection() const {
        return HorizontalPaths ? rbridge::DiagramDirection::LeftToRight : rbridge::DiagramDirection::TopToBottom;
    }
    // ML-type estimators (MLMV, MLR) are fitted with the Wishart likelihood and report AIC and BIC.
    bool MaximumLikelihood() const { return Estimator <= kMlrEstimator; }
};

// The settings of the CFA page: the first checked estimator (none: MLMV), each threshold a real
// 5..100000 ("," read as "."; a text that is no number gives 200).
CfaSettings ReadCfaSettings(const RAnalysisDialog& page);

// An item of the model.
struct CfaItem {
    int Variable = 0;
    std::string RName;    // its name in the data file, the scripts and the tables
    int FactorIndex = 0;  // as typed beside it, rounded
};

// The R names of the items, in their order.
std::vector<std::string> RNamesOf(const std::vector<CfaItem>& items);

// The R-safe form of a name: StripToRName, folded to ASCII when R refuses accented names.
std::string CfaSafeName(std::string_view text, bool accentFlag);
// An item's R name: the R-safe short name, with the fifth letter of a leading "Factor" / "factor"
// (English interface) or "Faktor" / "faktor" (Hungarian) deleted, so that no item takes the name
// of a default factor.
std::string ItemRName(std::string_view shortName, bool english, bool accentFlag);

// The factors the items make: each used index of 1..9 in index order, numbered 1..NF without gaps.
struct FactorStructure {
    std::vector<std::vector<std::size_t>> Items;  // by factor, the positions of its items, in order
    int NF() const { return static_cast<int>(Items.size()); }
};
FactorStructure BuildFactorStructure(const std::vector<CfaItem>& items);

// True when both names are R names of items of one and the same factor.
bool SameFactorItems(const std::vector<CfaItem>& items, const FactorStructure& structure, std::string_view a,
                     std::string_view b);

// The default name of factor f: "Factor<f>" ("Faktor<f>").
std::string DefaultFactorName(int f, bool english);
// The name the items of a factor propose: the longest common beginning (8 letters at most) of
// their R names without digits; the default when there is none or R could not take it, with "F"
// before one that begins with a digit.
std::string ProposedFactorName(const std::vector<std::string>& itemRNames, const std::string& defaultName);
// The longest common beginning of the texts, at most `most` characters.
std::string CommonBeginning(const std::vector<std::string>& texts, std::size_t most);
// Names that repeat are told apart: dep and dep give dep_1 and dep_2, dep1 and dep1 dep1 and dep2.
void RemoveDuplicateNames(std::vector<std::string>& names);
// A typed factor name made R-safe, trimmed and cut to `length`: empty when nothing of it is
// acceptable, "F" before one that begins with a digit, and never a reserved word of R.
std::string TypedFactorName(std::string_view answer, bool accentFlag, std::size_t length);
// The names the boxes offer the factors, each one the run takes as it is: an offer that, taken as a
// typed name is, gives nothing, an item's R name, a name of `reserved`, or the name another factor
// is offered or its default name, gives way to the factor's default name.
std::vector<std::string> PassingFactorOffers(const std::vector<std::string>& offers,
                                             const std::vector<std::string>& itemRNames,
                                             const std::vector<std::string>& reserved, bool english, bool accentFlag);
// The name the box offers the second-order factor, one the run takes as it is: the offer, unless,
// taken as a typed name is, it gives nothing, an item's R name or a factor's name; then the
// default name, with "F" before it as long as the default is one of them.
std::string PassingSecondOrderOffer(const std::string& offer, const std::vector<std::string>& itemRNames,
                                    const std::vector<std::string>& factorNames, bool english, bool accentFlag);
// The default name of the second-order factor and the name of the general factor of the bifactor
// model.
std::string DefaultSecondOrderName(bool english);
std::string GeneralFactorName(bool english, bool accentFlag);

// The names of the factors as the last run left them: CFAfaknam$$$.txt beside the work folder.
struct FactorNames {
    std::vector<std::string> Factors;
    std::optional<std::string> SecondOrder;  // with a second-order model
};
inline constexpr std::string_view kFactorNamesFile = "CFAfaknam$$$.txt";
// The stored names when the file holds NF factors; nothing otherwise. The file lies outside the
// program's hands, so each name is taken as a typed one is (TypedFactorName): one that gives
// nothing acceptable is empty, and the run uses its own name in its place.
std::optional<FactorNames> ReadFactorNamesFile(const std::filesystem::path& file, int NF, bool accentFlag);
io::WriteResult WriteFactorNamesFile(const std::filesystem::path& file, const FactorNames& names);

// What the scripts of a group fit.
struct CfaModel {
    std::vector<std::string> ItemNames;               // the R names of the group's items
    std::vector<std::vector<std::size_t>> Factors;    // by factor, positions in ItemNames
    std::vector<std::string> FactorNames;
    std::string SecondOrderName;  // empty: no second-order model
    std::string GeneralName;      // of the bifactor model
};

// A block of the loadings and communalities: a factor and what it is measured by. The blocks of a
// model are its factors with their items, then with a second-order model the second-order factor
// with the factors.
struct CfaBlock {
    std::string Factor;
    std::vector<std::string> Items;
};
std::vector<CfaBlock> CfaBlocks(const CfaModel& model);

// A factor's line(s) of a lavaan model: "<name>=~ " and its items joined by "+", seven a line.
std::vector<std::string> ItemListLines(std::string_view factor, const std::vector<std::string>& items);

// A path the improved model adds to the initial one: a residual covariance ("~~") of two items or
// a loading ("=~") of an item on a foreign factor.
struct CfaAddedPath {
    std::string Left;
    std::string Operator;
    std::string Right;
};

// The files of a group's fit: lavaan's printout for the user, the figures the program reads and
// the path diagram, as DOT text from R and as the pdf dot draws from it.
std::string CfaSinkFile(int group);
std::string CfaResultFile(int group);
std::string CfaModIndexFile(int group);
PathDiagramFile CfaDiagramFile(int group);
PathDiagramFile BifactorDiagramFile(int group);
// The bifactor model's printout of group k.
std::string BifactorSinkFile(int group);
// The same files of the improved model: one printout, o2.txt, that each group's run rewrites.
inline constexpr std::string_view kImprovedSinkFile = "o2.txt";
std::string ImprovedResultFile(int group);
std::string ImprovedModIndexFile(int group);
PathDiagramFile ImprovedDiagramFile(int group);
std::string ImprovedBifactorSinkFile(int group);
PathDiagramFile ImprovedBifactorDiagramFile(int group);

// CFA.r of group k: reads tmpdat<k>.txt, fits the model, prints lavaan's summary and modification
// indices into oo<k>.txt, writes the path diagram's DOT text (covariances drawn) and the figures
// through tesmora_cfa_results. `sourceLines` read the program's cfa.R and pathdot.R.
std::vector<std::string> CfaScriptLines(const CfaModel& model, const CfaSettings& settings, int group,
                                        const std::vector<std::string>& sourceLines);
// CFA2.r (group 1) or CFA3.r (a later group): CFA.r's model with the added paths after it, its
// printout into o2.txt, its path diagram and figures into the improved model's files.
std::vector<std::string> ImprovedCfaScriptLines(const CfaModel& model, const std::vector<CfaAddedPath>& added,
                                                const CfaSettings& settings, int group,
                                                const std::vector<std::string>& sourceLines);
// The part of CFAbif.r for group k: the bifactor model of the second-order model's factors, its
// printout into CFAbif<k>.txt and its path diagram (without covariances). The first part starts
// with the library and `sourceLines` (after its group line when the run has more groups), a later
// part with an empty line and its group line. With `improved` the part of CFAbifR.r: the residual
// covariances follow the model (with more than two factors), and its printout and diagram go into
// CFAbifR<k>.txt and bifplotR<k>.
std::vector<std::string> BifactorScriptLines(const CfaModel& model, const CfaSettings& settings, int group,
                                             bool firstPart, bool moreGroups,
                                             const std::vector<std::string>& sourceLines,
                                             const std::vector<CfaAddedPath>* improved = nullptr);

}  // namespace tesmora::rbridge::factor
