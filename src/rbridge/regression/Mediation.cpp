#include "rbridge/regression/Mediation.hpp"

#include <algorithm>

#include "rbridge/PathDiagram.hpp"
#include "rbridge/RNames.hpp"
#include "rbridge/RProbe.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::rbridge::regression {

namespace {

// The most dependent variables and block-1 variables of a mediation design.
constexpr std::size_t kMaxMediationDependents = 9;
constexpr std::size_t kMaxMediationIndependents = 2;

// The diagrams show the standardized coefficients to three decimals where p < .99, with stars on
// the regressions.
const PathDiagramStyle kMediationDiagram{.Digits = 3, .ShownBelowP = 0.99, .Starred = {"~"}};

// A number after a label when there are two of its kind.
std::string Counted(std::string_view stem, std::size_t count, std::size_t k) {
    return std::string(stem) + (count > 1 ? std::to_string(k + 1) : "");
}

// A name as it may stand in a file name: ASCII letters, digits, "." and "_".
bool PlainFilePart(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

std::string FilePart(const std::string& name, int position) {
    return PlainFilePart(name) ? name : std::to_string(position);
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) text += (k > 0 ? std::string(separator) : "") + parts[k];
    return text;
}

void WriteNameTable(run::Program& program, const std::vector<std::pair<const VarStats*, RNameVerdict>>& rejected) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::size_t count = rejected.size();
    out.Line();
    out.Line(program.Text(count == 1 ? "Mediation analysis will not be performed because the following variable "
                                       "name is not acceptable by R."
                                     : "Mediation analysis will not be performed because the following variable "
                                       "names are not acceptable by R.",
                          "Mediációs elemzés nem végezhető, mert " + std::to_string(count) +
                              " változó nevét az R szoftver nem fogadja el."));
    out.Line(program.Text("Varind\tVarname\tProblem", "V_index\tV_név\tProbléma"));
    for (const auto& [variable, verdict] : rejected) {
        out.Write(std::to_string(variable->Variable));
        out.Cell(ShortName(program, variable->Variable));
        out.Cell(verdict == RNameVerdict::NoAcceptableCharacter
                     ? program.Text("No acceptable character in this variable name",
                                    "Nincs elfogadható karakter ebben a változónévben")
                     : program.Text("Missing letter before the first digit in this variable name",
                                    "Nincs betű az első számjegy előtt ebben a változónévben"));
        out.EndLine();
    }
    out.Line(program.Text("Note. Acceptable variable names begin with a letter followed by letters and/or digits.",
                          "Mj. Az elfogadható változónevek betűvel kezdődnek, utána írhatók tetszőleges betűk vagy "
                          "számok."));
    out.Line();
}

}  // namespace

std::optional<bool> RRefusesAccentedNames(run::Program& program) {
    RProbe probe(program);
    const std::vector<std::string> script{
        "pdf(NULL)",
        "dt <- " + RDataWriter::ReadCall(probe.DataPath()),
        "plot(dt, main = \"Ékezetes cím\")",
        "library(lavaan)",
        "names(dt) <- c(\"Első\", \"Második\", \"Harmadik\")",
        "modell <- paste(c(\"Második ~ a*Első\", \"Harmadik ~ c*Első + b*Második\"), collapse = \"\\n\")",
        "illesztés <- sem(modell, data = dt)",
    };
    if (!WrittenForR(program, probe.Write(script, RProbe::Data::Table))) return std::nullopt;
    const RRun run = probe.Run();
    if (run.Failed != RFailure::None) return std::nullopt;
    return RRefusedAccents(run);
}

bool MediationDesign(const RegressionBlocks& blocks, std::size_t yCount) {
    return blocks.size() == 2 && blocks[0].size() <= kMaxMediationIndependents && yCount <= kMaxMediationDependents;
}

bool AskMediationQuestion(run::Program& program, std::size_t mediators) {
    const std::string caption = program.Text("Question about additional mediation analysis (Enter = Yes):",
                                             "Kérdés kiegészítő mediátorelemzésről:");
    const std::string question =
        mediators == 1 ? program.Text("Do you want to perform mediation analysis with the variable of Block 2 as "
                                      "mediator?",
                                      "Végrehajtsunk mediációs elemzést a 2. blokk változójával mint mediátorral?")
                       : program.Text("Do you want to perform mediation analysis with variables of Block 2 as "
                                      "mediators?",
                                      "Végrehajtsunk mediációs elemzést a 2. blokk változóival mint mediátorokkal?");
    return program.Host().AskYesNo(caption + "\n" + question, ui::YesRisk::Safe) != ui::Answer::No;
}

bool MediationNamesAcceptable(run::Program& program, const std::vector<VarStats>& x, const std::vector<VarStats>& y) {
    std::vector<std::pair<const VarStats*, RNameVerdict>> rejected;
    for (const std::vector<VarStats>* variables : {&x, &y}) {
        for (const VarStats& v : *variables) {
            const RNameVerdict verdict = RNameDiagnosis(ShortName(program, v.Variable));
            if (verdict != RNameVerdict::Acceptable) rejected.emplace_back(&v, verdict);
        }
    }
    if (rejected.empty()) return true;
    WriteNameTable(program, rejected);
    return false;
}

MediationNames MediationRNames(const run::Program& program, const std::vector<VarStats>& x,
                               const std::vector<VarStats>& y, bool noAccents) {
    MediationNames names;
    std::vector<std::string> taken;
    for (const auto& [variables, named] : {std::pair{&x, &names.X}, std::pair{&y, &names.Y}}) {
        for (const VarStats& v : *variables) {
            std::string name = RScriptName(ShortName(program, v.Variable), noAccents);
            while (std::find(taken.begin(), taken.end(), name) != taken.end()) name += "." + std::to_string(v.Position);
            taken.push_back(name);
            named->push_back(name);
        }
    }
    return names;
}

std::string MediationModel::Direct(std::size_t x) const { return Counted("c", X.size(), x); }

std::string MediationModel::ToMediator(std::size_t x, std::size_t m) const {
    return Counted("a", X.size(), x) + (M.size() > 1 ? std::to_string(m + 1) : "");
}

std::string MediationModel::FromMediator(std::size_t m) const { return Counted("b", M.size(), m); }

std::string MediationModel::EstimatesFile(int group) const {
    return "medest" + std::to_string(group) + "_" + std::to_string(Number) + ".txt";
}

std::string MediationModel::DotFile(int group) const {
    return "modplot" + std::to_string(group) + "_" + std::to_string(Number) + ".dot";
}

std::string MediationModel::PdfFile(int group, const MediationNames& names, const std::vector<VarStats>& x,
                                    const std::vector<VarStats>& y) const {
    const auto parts = [&](const std::vector<std::size_t>& indices) {
        std::vector<std::string> texts;
        for (const std::size_t i : indices) texts.push_back(FilePart(names.X[i], x[i].Position));
        return Joined(texts, "&");
    };
    return "modplot" + std::to_string(group) + "_" + parts(X) + "." + parts(M) + "." +
           FilePart(names.Y[Y], y[Y].Position) + ".pdf";
}

std::vector<MediationModel> MediationModels(const RegressionBlocks& blocks, std::size_t yCount) {
    std::vector<MediationModel> models;
    const auto add = [&](std::vector<std::size_t> mediators, std::size_t y) {
        models.push_back({static_cast<int>(models.size()) + 1, blocks[0], std::move(mediators), y});
    };
    for (std::size_t y = 0; y < yCount; ++y) {
        for (const std::size_t m : blocks[1]) add({m}, y);
        if (blocks[1].size() == 2) add(blocks[1], y);
    }
    return models;
}

std::vector<std::string> MediationSyntax(const MediationModel& model, const MediationNames& names) {
    const std::string& y = names.Y[model.Y];
    const auto xName = [&](std::size_t x) { return names.X[model.X[x]]; };
    const auto mName = [&](std::size_t m) { return names.X[model.M[m]]; };
    std::vector<std::string> lines;
    std::string total;
    for (std::size_t x = 0; x < model.X.size(); ++x) {
        lines.push_back(y + " ~ " + model.Direct(x) + "*" + xName(x));
        total += (x > 0 ? " + " : "") + model.Direct(x);
    }
    for (std::size_t x = 0; x < model.X.size(); ++x) {
        for (std::size_t m = 0; m < model.M.size(); ++m)
            lines.push_back(mName(m) + " ~ " + model.ToMediator(x, m) + "*" + xName(x));
    }
    for (std::size_t m = 0; m < model.M.size(); ++m)
        lines.push_back(y + " ~ " + model.FromMediator(m) + "*" + mName(m));
    for (std::size_t x = 0; x < model.X.size(); ++x) {
        for (std::size_t m = 0; m < model.M.size(); ++m) {
            const std::string product = model.ToMediator(x, m) + "*" + model.FromMediator(m);
            lines.push_back(model.Indirect(x, m) + " := " + product);
            total += " + (" + product + ")";
        }
    }
    lines.push_back("total := " + total);
    return lines;
}

std::vector<std::string> MediationScriptLines(const std::vector<MediationModel>& models, const MediationNames& names,
                                              int group) {
    std::string columns = "colnames(dat) <- c(\"Index\"";
    for (const std::vector<std::string>* named : {&names.X, &names.Y}) {
        for (const std::string& name : *named) columns += ", " + RString(name).value();
    }
    std::vector<std::string> lines{columns + ")"};
    for (const MediationModel& model : models) {
        std::vector<std::string> statements;
        for (const std::string& statement : MediationSyntax(model, names))
            statements.push_back(RString(statement).value());
        lines.push_back("model <- paste(c(" + Joined(statements, ", ") + "), collapse = \"\\n\")");
        lines.emplace_back("fit <- sem(model, data = dat, estimator = \"MLR\", se = \"robust\")");
        lines.emplace_back("summary(fit, standardized = TRUE)");
        lines.push_back("write.table(parameterEstimates(fit, standardized = TRUE), file = " +
                        RString(model.EstimatesFile(group)).value() +
                        ", sep = \"\\t\", quote = FALSE, row.names = FALSE)");
        lines.push_back(PathDiagramCall("fit", model.DotFile(group), kMediationDiagram));
    }
    return lines;
}

}  // namespace tesmora::rbridge::regression
