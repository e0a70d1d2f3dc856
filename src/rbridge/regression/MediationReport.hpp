#pragma once
// The mediation section of the hierarchical regression report: per dependent variable the tables
// of its models (regression coefficients, residual variances, mediated effects with their
// percentages), read by label from the estimates lavaan wrote for each model, and the notes on
// the path diagrams.

#include <filesystem>
#include <string>
#include <vector>

#include "rbridge/regression/HierRegReport.hpp"
#include "rbridge/regression/Mediation.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::regression {

struct MediationGroup {
    int Group = 1;
    const std::vector<VarStats>& X;
    const std::vector<VarStats>& Y;
    const MediationNames& Names;
    const std::vector<MediationModel>& Models;
    const std::vector<Model1Coefficients>& Model1Coef;  // by dependent variable
};

// The section, each model's estimates read from its file in the work folder `folder`; false, after
// R's failure lines naming the file (`run` is the group's R run), when a model's estimates are
// missing, cut or unreadable: the run ends.
bool ReportMediation(run::Program& program, const std::filesystem::path& folder, const MediationGroup& group,
                     const RRun& run);

// The notes after a group's path diagrams were drawn: the path of each diagram drawn (`pdfs`,
// files in the work folder `folder`), and that an open pdf stands in the way of a new analysis.
void WriteDiagramNotes(run::Program& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& pdfs);

// The label of an effect: the names joined by " -> ", at most 30 characters (the first name and
// the arrow at most 12, with the second name 20, with the next arrow 24).
std::string EffectLabel(const std::vector<std::string>& names);

}  // namespace tesmora::rbridge::regression
