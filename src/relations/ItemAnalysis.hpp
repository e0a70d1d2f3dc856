#pragma once
// Scale reliability and item analysis: a scale summed from positive and (reversed) negative
// items, per conditional group its mean, SD and Cronbach's alpha, the items' basic statistics,
// item-total and item-remainder correlations and alpha when an item is omitted; on request the
// scale score saved as a new variable.

#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

class RelationshipDialog;

// The most cases and items the analysis takes.
inline constexpr int kMaxItemAnalysisCases = 20000;
inline constexpr int kItemLimit = 1000;

struct ItemAnalysisOptions {
    std::string ScaleName = "Scale";
    bool SaveScale = false;
    bool BasicStatistics = true;
    bool ConvertNegativeItems = false;
    // The frequency-table box, hidden for this code: the sociometric analysis runs instead.
    bool Sociometry = false;
    // The item range; unset when an edit holds no integer.
    bool RangeValid = true;
    int ItemMinimum = 0;
    int ItemMaximum = 1;
};

ItemAnalysisOptions ReadItemAnalysisOptions(const RelationshipDialog& dialog);

// The long name of a saved scale: "6+ A1 + A2 - B1" for positive items A1, A2, negative B1 and
// the reversal constant 6.
std::string ScaleLongName(const std::vector<std::string>& positive, const std::vector<std::string>& negative,
                          int reversal);

// A limit of the saved scale's type: x rounded to the nearest integer, halves to the even one.
int RoundHalfEven(double x);

// The head of a scale-definition file: "<minimum> <maximum> <prefix>", and its lines.
struct ScaleFile {
    bool LimitsValid = false;  // both limits are integers
    int Minimum = 0;
    int Maximum = 0;
    std::string Prefix;
    std::vector<std::string> Lines;
};
ScaleFile ReadScaleFileHead(std::string_view line);

// A scale line made ready for its items: trailing blanks gone, a final "." made ",", a ","
// appended when missing; a line of at most 3 characters stays as it is.
std::string TidyScaleLine(std::string_view line);

// One item of a scale line: the part of a variable's name after the common prefix.
struct ScaleItem {
    std::string Name;
    bool Negative = false;  // marked by a leading "-"
};
// The items of a tidied line's list after the colon: each ended by a comma.
std::vector<ScaleItem> ScaleItems(std::string_view list);

// The run of code 35 with the options of the relationship dialog.
void ItemAnalysis(run::Program& program);

}  // namespace tesmora::relations
