#pragma once
// The report sections of IMPUTE: the twin lines, the regression's R-square lines and the two
// tables of basic statistics.

#include <string>
#include <vector>

#include "pattern/impute/ImputeMethods.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The analysed variables of a run as its report names them.
struct ImputeVariables {
    std::vector<int> Columns;         // data-grid columns, in selection order
    std::vector<std::string> Names;   // the report's short names, by selection place
    std::vector<double> Weights;      // the weights the user gave, by selection place
};

// The method's name in the settings block; another code leaves `text` as it is.
void ImputationMethodName(int method, std::string& text, bool english);

// Title and header of the twin lines of method 21 or 22.
void WriteTwinSectionHead(run::Program& program, int method);
void WriteTwinLines(run::Program& program, const ImputeVariables& variables, const ImputeGroup& group,
                    const std::vector<TwinLine>& lines, int method);

// The statistics of the group's valid values after the mean and twin methods, with the values
// imputed per variable (with a dependent variable, its count alone).
void WriteImputeStatistics(run::Program& program, const ImputeVariables& variables,
                           const std::vector<VariableSummary>& summaries, int groupSize,
                           const std::vector<int>& imputed);

// The statistics of the regression: the complete cases, then every selected variable with, when
// `imputed` is given, the values imputed (the cases missing that variable only).
void WriteCompleteCaseStatistics(run::Program& program, const ImputeVariables& variables,
                                 const std::vector<VariableSummary>& summaries, int groupSize, int completeCases,
                                 const std::vector<int>* imputed);

void WriteRSquareLines(run::Program& program, const ImputeVariables& variables,
                       const std::vector<RSquareLine>& lines);

}  // namespace tesmora::pattern
