#pragma once
// Path diagrams of the models R fits. The program's R function tesmora_path_dot (R/pathdot.R)
// writes a model's paths as graphviz DOT text into the R work folder, and graphviz's dot draws
// that text as a pdf beside it. A script that writes diagrams sources pathdot.R (SourceOwnRCode)
// and lists the DOT files among its run's outputs.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

enum class DiagramDirection { LeftToRight, TopToBottom };

struct PathDiagramStyle {
    DiagramDirection Direction = DiagramDirection::LeftToRight;
    int Digits = 2;                    // decimals of the standardized coefficients
    double ShownBelowP = 1.0;          // a coefficient is shown where its p-value is below this
    std::vector<std::string> Starred;  // the lavaan operators ("~", "=~", "~~") whose coefficients get stars
    bool Covariances = false;          // the covariances of two variables drawn
};

// The script line by which R writes the paths of `model` as DOT text into the work folder's file
// `dotFile`: `model` is an R expression giving a fitted lavaan model, or a list of paths (lhs, op,
// rhs, est.std, pvalue) as pathdot.R describes.
std::string PathDiagramCall(std::string_view model, std::string_view dotFile, const PathDiagramStyle& style);

// The longest dot may take for one diagram.
inline constexpr std::chrono::minutes kDotTimeLimit{1};

struct PathDiagramFile {
    std::string Dot;  // written by R, in the work folder
    std::string Pdf;  // drawn beside it
};

// Draws each diagram's DOT file as its pdf with `dot -Tpdf`, started without a shell in the work
// folder `folder`, while the R dialog shows its running notice and Cancel, for at most
// kDotTimeLimit each; a pdf left from an earlier run is deleted first. When a diagram cannot be
// drawn (no dot, or dot failing), the report says once that graphviz is needed and the drawing
// goes on; Cancel leaves the rest undrawn. The number of diagrams drawn.
int DrawPathDiagrams(run::Program& program, const std::filesystem::path& folder,
                     const std::vector<PathDiagramFile>& diagrams);

}  // namespace tesmora::rbridge
