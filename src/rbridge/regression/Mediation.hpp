#pragma once
// The mediation analysis of the hierarchical regression. In a design of exactly two blocks the
// variables of block 2, the mediators M, may carry part of the effect of those of block 1, X, on
// each dependent variable Y. lavaan fits the models by robust maximum likelihood: per dependent
// variable one model for each mediator and, with two mediators, one with both. The models name
// the variables by R names made from their short names.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::regression {

// The accent probe of the Hungarian interface (an RProbe): R reads a data file, draws a plot with
// an accented title and fits a lavaan model on accented names. True when R refused the accented
// names; nothing when R could not run or the probe's files could not be written (told).
std::optional<bool> RRefusesAccentedNames(run::Program& program);

// Whether a group's design allows the analysis: two blocks, at most two variables in block 1 and
// at most nine dependent variables.
bool MediationDesign(const RegressionBlocks& blocks, std::size_t yCount);

// Asks whether to run it, with the block's one mediator or several; true for Yes.
bool AskMediationQuestion(run::Program& program, std::size_t mediators);

// True when R can take the short name of every analysed variable; otherwise the report gets the
// table of the names it cannot take, and the group runs without the analysis.
bool MediationNamesAcceptable(run::Program& program, const std::vector<VarStats>& x, const std::vector<VarStats>& y);

// The R names of a group's analysed variables (RScriptName of the short names), unique: a name
// equal to an earlier one gets "." and its list position.
struct MediationNames {
    std::vector<std::string> X;
    std::vector<std::string> Y;
};
MediationNames MediationRNames(const run::Program& program, const std::vector<VarStats>& x,
                               const std::vector<VarStats>& y, bool noAccents);

// One model: the independent variables of block 1 (X, by index into the group's independent
// variables), one or two mediators (M, likewise) and a dependent variable (Y, by index).
struct MediationModel {
    int Number = 1;  // in the group, in the order of the script
    std::vector<std::size_t> X;
    std::vector<std::size_t> M;
    std::size_t Y = 0;

    // lavaan's labels of the parameters, x and m counted from 0: the direct paths c (c, c1, c2),
    // the paths from X to M (a, a1, a2, a11, a12, a21, a22), from M to Y (b, b1, b2), and the
    // indirect effects (ab, a1b1, ...), whose sum with the direct paths is "total".
    std::string Direct(std::size_t x) const;
    std::string ToMediator(std::size_t x, std::size_t m) const;
    std::string FromMediator(std::size_t m) const;
    std::string Indirect(std::size_t x, std::size_t m) const { return ToMediator(x, m) + FromMediator(m); }

    // The files of the model's estimates and of its path diagram's DOT text in the work folder.
    std::string EstimatesFile(int group) const;
    std::string DotFile(int group) const;
    // Its path diagram: modplot<group>_ and the names of X, M and Y, each a plain R name or else
    // its list position, "&" between two of X or of M, "." between the kinds, then ".pdf".
    std::string PdfFile(int group, const MediationNames& names, const std::vector<VarStats>& x,
                        const std::vector<VarStats>& y) const;
};

// The models of a group, per dependent variable: one for each mediator, then with two mediators
// one with both.
std::vector<MediationModel> MediationModels(const RegressionBlocks& blocks, std::size_t yCount);

// The model's lavaan syntax, a statement a line.
std::vector<std::string> MediationSyntax(const MediationModel& model, const MediationNames& names);

// The script lines after the regressions: the data's columns named by the R names, then each
// model fitted, its summary printed, its estimates written and its path diagram's DOT text.
std::vector<std::string> MediationScriptLines(const std::vector<MediationModel>& models, const MediationNames& names,
                                              int group);

}  // namespace tesmora::rbridge::regression
