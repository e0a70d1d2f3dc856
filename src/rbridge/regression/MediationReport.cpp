/*
 * Writes the mediation section of the hierarchical regression report from the files lavaan left in
 * the work folder. ReportMediation goes through a group's models in order and writes the variable
 * headings. For each model it reads the estimates file with ReadEstimates into two maps: one keyed
 * by parameter label, one keyed by the variable of each residual variance. A ModelTable first
 * checks that every label and variance the model needs is present. It then writes three tables
 * from the maps: coefficients, residual variances and mediated effects with their percentages of a
 * total, followed by a warning when a percentage falls below zero or above 100. A missing or
 * incomplete file stops the section at that model.
 */
#include "rbridge/regression/MediationReport.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "io/FileIo.hpp"
#include "rbridge/regression/HierRegReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::regression {

namespace {

// One row of lavaan's parameterEstimates.
struct LavaanEstimate {
    std::string Lhs;
    // Every value starts as not-a-number, which is what a default-constructed row carries;
    // ReadEstimates sets each of them from its row.
    double Estimate = kNotANumber;
    double SE = kNotANumber;
    double Z = kNotANumber;
    double P = kNotANumber;
    double StdAll = kNotANumber;
};

// The estimates of one model. Labelled holds the rows lavaan gave a label, keyed by that label.
// ResidualVariances holds the rows of a variable's variance with itself, keyed by the variable's R
// name. When a key repeats, the later row replaces the earlier one.
struct ModelEstimates {
    std::map<std::string, LavaanEstimate> Labelled;
    std::map<std::string, LavaanEstimate> ResidualVariances;  // by variable
};

// Takes the first value ParseRTableRow reads from the single field, turning one cell of R's table
// into a double.
double Number(std::string_view field) { return ParseRTableRow(field, 0, 1).front(); }

// The estimates file as R's write.table wrote it: a header of the column names, then a row per
// parameter, TAB-separated. Nothing when it cannot be read or lacks a column.
std::optional<ModelEstimates> ReadEstimates(const std::filesystem::path& path) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines || lines->empty()) return std::nullopt;
    // Columns are found by name in the header, so the order in which write.table wrote them does
    // not matter. If any of the nine is absent, the whole file is unusable.
    const std::vector<std::string_view> header = ui::TabFields(lines->front());
    std::map<std::string, std::size_t> column;
    for (const char* name : {"lhs", "op", "rhs", "label", "est", "se", "z", "pvalue", "std.all"}) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) return std::nullopt;
        column[name] = static_cast<std::size_t>(found - header.begin());
    }
    ModelEstimates estimates;
    // Row 0 is the header, so parameters start at row 1. A file holding only a header gives empty
    // maps, which Complete then rejects.
    for (std::size_t r = 1; r < lines->size(); ++r) {
        const std::vector<std::string_view> fields = ui::TabFields((*lines)[r]);
        // A row with more or fewer fields than the header, as in a file cut short, rejects the
        // whole file rather than being skipped.
        if (fields.size() != header.size()) return std::nullopt;
        const auto field = [&](const char* name) { return fields[column.at(name)]; };
        const LavaanEstimate row{std::string(field("lhs")), Number(field("est")),     Number(field("se")),
                                 Number(field("z")),            Number(field("pvalue")), Number(field("std.all"))};
        if (!field("label").empty()) estimates.Labelled[std::string(field("label"))] = row;
        // A variable's variance with itself (op ~~, lhs equal to rhs) is its residual variance. It
        // is kept by lhs whether or not it also carries a label.
        if (field("op") == "~~" && field("lhs") == field("rhs")) estimates.ResidualVariances[row.Lhs] = row;
    }
    return estimates;
}

// A table of one model, written in the order of its parameters.
class ModelTable {
public:
    // Keeps references only, so the program, group, model and estimates must outlive the table.
    // ReportMediation meets this by building the table from estimates that live for the whole
    // model.
    ModelTable(run::Program& program, const MediationGroup& group, const MediationModel& model,
               const ModelEstimates& estimates)
        : program_(program), out_(program.Frame.OutText), group_(group), model_(model), estimates_(estimates) {}

    // False when the estimates lack one of the model's parameters.
    bool Complete() const;
    void Write(const Model1Coefficients& model1Coef);

private:
    std::string XName(std::size_t x) const { return ShortName(program_, group_.X[model_.X[x]].Variable); }
    std::string MName(std::size_t m) const { return ShortName(program_, group_.X[model_.M[m]].Variable); }
    std::string YName() const { return ShortName(program_, group_.Y[model_.Y].Variable); }
    const LavaanEstimate& Labelled(const std::string& label) const { return estimates_.Labelled.at(label); }
    bool OneAndOne() const { return model_.X.size() == 1 && model_.M.size() == 1; }

    void Values(const LavaanEstimate& e, bool available);
    void Coefficient(const std::string& label, const std::string& effect);
    // A lavaan header line (Y ~) with one X and one M, else the group's own line.
    void GroupLine(const std::string& label, std::string_view english, std::string_view hungarian);
    void Coefficients();
    void ResidualVariances();
    // The mediated effects; true when a percentage is unrealistic.
    bool MediatedEffects(const Model1Coefficients& model1Coef);

    run::Program& program_;
    run::ReportWriter& out_;
    const MediationGroup& group_;
    const MediationModel& model_;
    const ModelEstimates& estimates_;
};

// Gathers every label the tables later look up with at(), so a missing one is caught here instead
// of throwing mid-table. With two X and two M these are total, c1, c2, a11, a12, a21, a22, a11b1,
// a12b2, a21b1, a22b2, then b1 and b2.
bool ModelTable::Complete() const {
    std::vector<std::string> labels{"total"};
    for (std::size_t x = 0; x < model_.X.size(); ++x) {
        labels.push_back(model_.Direct(x));
        for (std::size_t m = 0; m < model_.M.size(); ++m) {
            labels.push_back(model_.ToMediator(x, m));
            labels.push_back(model_.Indirect(x, m));
        }
    }
    for (std::size_t m = 0; m < model_.M.size(); ++m) labels.push_back(model_.FromMediator(m));
    for (const std::string& label : labels) {
        if (!estimates_.Labelled.contains(label)) return false;
    }
    // The variances needed are those of Y and of each mediator, looked up by their R names because
    // lavaan names them that way in lhs. model_.M indexes the group's independent variables, so it
    // indexes Names.X as well.
    std::vector<std::string> variances{group_.Names.Y[model_.Y]};
    for (const std::size_t m : model_.M) variances.push_back(group_.Names.X[m]);
    for (const std::string& name : variances) {
        if (!estimates_.ResidualVariances.contains(name)) return false;
    }
    return true;
}

// Writes the five value cells of a row: standardized estimate, estimate, standard error and z with
// three decimals, then p. A row marked unavailable gets five NA cells instead, which keeps the
// columns aligned.
void ModelTable::Values(const LavaanEstimate& e, bool available) {
    if (!available) {
        for (int k = 0; k < 5; ++k) out_.Cell("NA");
        return;
    }
    for (const double value : {e.StdAll, e.Estimate, e.SE, e.Z})
        out_.Cell(run::CorrSignBlank(value) + stats::FixedText(value, 3, '.'));
    // The bound is written with the decimal point of the values beside it.
    out_.Cell(e.P < 0.0001 ? std::string("< 0.001") : stats::FixedText(e.P, 3, '.'));
}

// Writes one coefficient row, with its label in parentheses. The label is indented three more
// spaces when the model has two X or two M, so the rows sit under their group line. A standard
// error below 1e-8 counts as not estimated: its values become NA and the effect cell is left out.
void ModelTable::Coefficient(const std::string& label, const std::string& effect) {
    const LavaanEstimate& e = Labelled(label);
    out_.Write((OneAndOne() ? "(" : "   (") + label + ")");
    const bool available = e.SE >= 1e-8;
    Values(e, available);
    if (available) out_.Cell(effect);
    out_.EndLine();
}

// With one X and one M, the group line copies lavaan's layout: the left-hand variable of the given
// parameter followed by ~, which for c is Y's R name. Otherwise it is the translated heading
// passed in.
void ModelTable::GroupLine(const std::string& label, std::string_view english, std::string_view hungarian) {
    out_.Line(OneAndOne() ? Labelled(label).Lhs + " ~" : program_.Text(english, hungarian));
}

// The heading names the labels used in the table, with one text for one mediator, one for one X
// with two mediators, and one for the two-by-two case. The rows then follow: direct paths, paths
// into the mediators in x-major order (a11, a12, a21, a22), and paths out of them.
void ModelTable::Coefficients() {
    const bool twoX = model_.X.size() > 1;
    const bool twoM = model_.M.size() > 1;
    if (!twoM) {
        out_.Line(program_.Text("Regression coefficients with X -> Y (c), X -> M (a), and M -> Y (b) effects",
                                "Regressziós együtthatók az X -> Y (c), X -> M (a) és M -> Y (b) hatásokkal"));
    } else if (!twoX) {
        out_.Line(program_.Text("Regression coefficients (direct effect: c; indirect effects: a1*b1, a2*b2)",
                                "Regressziós együtthatók (direkt hatás: c; indirekt hatások: a1*b1, a2*b2)"));
    } else {
        out_.Line(program_.Text("Regression coefficients (direct effects: c1, c2; indirect effects: a11*b1, a12*b2, "
                                "a21*b1, a22*b2)",
                                "Regressziós együtthatók (direkt hatások: c1, c2; indirekt hatások: a11*b1, a12*b2, "
                                "a21*b1, a22*b2)"));
    }
    // The note is a bullet, except in the two-by-two case, whose heading is followed by a plain
    // indented line.
    const std::string note = twoX && twoM ? "  " : "  - ";
    out_.Line(note + program_.Text("Note: on the path diagram there are standardized regression coefficient (Std.Est) "
                                   "values.",
                                   "Mj.: a path diagramon standardizált regressziós együttható (St.eh.) értékek "
                                   "láthatók."));
    out_.Line(program_.Text("Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tEffect",
                            "Kompon.\tSt.eh.\tReg.eh.\tSt.hiba\tz-érték\tp-érték\tHatás"));
    GroupLine(model_.Direct(0), twoX ? "Direct X -> Y effects" : "Direct X -> Y effect",
              twoX ? "Direkt X -> Y hatások" : "Direkt X -> Y hatás");
    for (std::size_t x = 0; x < model_.X.size(); ++x) Coefficient(model_.Direct(x), EffectLabel({XName(x), YName()}));
    GroupLine(model_.ToMediator(0, 0), "X -> M effects", "X -> M hatások");
    for (std::size_t x = 0; x < model_.X.size(); ++x) {
        for (std::size_t m = 0; m < model_.M.size(); ++m)
            Coefficient(model_.ToMediator(x, m), EffectLabel({XName(x), MName(m)}));
    }
    GroupLine(model_.FromMediator(0), twoM ? "M -> Y effects" : "M -> Y effect",
              twoM ? "M -> Y hatások" : "M -> Y hatás");
    for (std::size_t m = 0; m < model_.M.size(); ++m) Coefficient(model_.FromMediator(m), EffectLabel({MName(m), YName()}));
}

// Lists the residual variance of Y, then of each mediator in the model's order, under the
// variable's R name. Complete has already checked that each of them is present.
void ModelTable::ResidualVariances() {
    out_.Line();
    out_.Line(program_.Text("Residual variances", "Regressziós hibavarianciák"));
    const bool twoAndTwo = model_.X.size() > 1 && model_.M.size() > 1;
    out_.Line(program_.Text(twoAndTwo ? "Variable\tSt.Est\tEstimate\tStd.Err\tz-value\tp-value"
                                      : "Variable\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value",
                            "Változó\tSt.eh.\tBecslés\tSt.hiba\tz-érték\tp-érték"));
    std::vector<std::string> variables{group_.Names.Y[model_.Y]};
    for (const std::size_t m : model_.M) variables.push_back(group_.Names.X[m]);
    for (const std::string& name : variables) {
        const LavaanEstimate& e = estimates_.ResidualVariances.at(name);
        out_.Write(name);
        Values(e, e.SE >= 1e-8);
        out_.EndLine();
    }
}

// Each indirect effect's percentage is taken of a denominator. With one X this is the model's
// total; with two X it is model1Coef[x], the entry for that X in the coefficients passed in for
// this Y. Example with one X: an indirect effect of 0.12 and a total of 0.40 give 30.0.
bool ModelTable::MediatedEffects(const Model1Coefficients& model1Coef) {
    const bool twoX = model_.X.size() > 1;
    const bool one = !twoX && model_.M.size() == 1;
    out_.Line();
    out_.Line(one ? program_.Text("Mediated (indirect) effect", "Mediált (indirekt) hatás")
                  : program_.Text("Mediated (indirect) effects", "Mediált (indirekt) hatások"));
    out_.Line(program_.Text("Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tMed%\tMediation path",
                            "Kompon.\tSt.eh.\tBecslés\tSt.hiba\tz-érték\tp-érték\tMed%\tMediációs útvonal"));
    const LavaanEstimate& total = Labelled("total");
    const auto unrealistic = [](double percent) { return percent < -1e-8 || percent > 100; };
    bool anyUnrealistic = false;
    // Per-X sums of the percentages for the summary; there are two slots because block 1 holds at
    // most two variables.
    std::array<double, 2> sums{0.0, 0.0};
    for (std::size_t x = 0; x < model_.X.size(); ++x) {
        const double denominator = twoX ? model1Coef[x] : total.Estimate;
        for (std::size_t m = 0; m < model_.M.size(); ++m) {
            const std::string label = model_.Indirect(x, m);
            const LavaanEstimate& e = Labelled(label);
            out_.Write(label);
            // An effect R could not estimate has no share of the total either.
            const bool estimated = e.SE >= -1e-8;
            Values(e, estimated);
            if (estimated) {
                // A total that is nothing beside the effect itself leaves no share to give.
                const double percent =
                    stats::NegligibleAgainst(denominator, e.Estimate) ? 9999.0 : 100.0 * e.Estimate / denominator;
                // A percentage is unrealistic below zero (beyond a 1e-8 tolerance) or above 100,
                // so 9999 always counts. For example, an effect of 0.1 with a total of -0.4 gives
                // -25.0, which also counts.
                anyUnrealistic = anyUnrealistic || unrealistic(percent);
                sums[x] += percent;
                out_.Cell(stats::FixedText(percent, 1, '.'));
            } else {
                out_.Cell("NA");
            }
            out_.Cell(EffectLabel({XName(x), MName(m), YName()}));
            out_.EndLine();
        }
    }
    out_.Write("total");
    // The total row gets the five value cells but neither a percentage nor a path cell.
    Values(total, total.SE >= -1e-8);
    out_.EndLine();
    // The summed proportions follow only when two X share two mediators, and a sum outside the
    // range also makes the result unrealistic. Example: 30.0 through b1 and 45.0 through b2 give
    // 75.0 for that X.
    if (!twoX || model_.M.size() == 1) return anyUnrealistic;
    out_.Line();
    out_.Line(program_.Text("Summarized mediation proportions:", "Összegzett mediációarányok:"));
    for (std::size_t x = 0; x < 2; ++x) {
        const std::string lead = "  - X" + std::to_string(x + 1);
        out_.Line(lead + program_.Text(" variable (", " változó (") + XName(x) +
                  program_.Text("): Mediation% = ", "): Mediáció% = ") + stats::FixedText(sums[x], 1, '.'));
        anyUnrealistic = anyUnrealistic || unrealistic(sums[x]);
    }
    return anyUnrealistic;
}

// Writes the three tables in order, then the warning when a percentage was unrealistic. The model
// with two X and one M gets no warning even then.
void ModelTable::Write(const Model1Coefficients& model1Coef) {
    Coefficients();
    ResidualVariances();
    const bool unrealistic = MediatedEffects(model1Coef);
    const bool twoX = model_.X.size() > 1;
    if (!unrealistic || (twoX && model_.M.size() == 1)) return;
    if (twoX) out_.Line();
    out_.Line(program_.Text("Warning!", "Figyelem!"));
    out_.Line(program_.Text("Mediation% is unrealistic if direct and indirect effects have opposite signs and/or total "
                            "is too small.",
                            OneAndOne() ? "A mediáció% nem reális, ha a direkt és az indirekt hatás ellentétes előjelű "
                                          "és/vagy a total érték túl kicsi."
                                        : "A mediáció% nem reális, ha a direkt és az indirekt hatások ellentétes "
                                          "előjelűek és/vagy a total érték túl kicsi."));
}

// The short name, with the long name in parentheses when it has one of its own.
std::string NameLine(const run::Program& program, int variable) {
    // A variable outside the range of vnamlong is treated as having no long name.
    const std::string& name = ShortName(program, variable);
    const auto slot = static_cast<std::size_t>(variable);
    const std::string longName = slot < program.Table.vnamlong.size() ? program.Table.vnamlong[slot] : std::string();
    return longName.empty() || longName == name ? name : name + " (" + longName + ")";
}

}  // namespace

// Each step cuts the text to a number of characters with Utf8Prefix. Example with Age, Income,
// Health: "Age -> " has 7 characters and "Age -> Income" has 13, within 20. Adding the next arrow
// gives 17, within 24, and the whole label has 23, within 32 and then 30. A first name of 15
// characters loses its arrow entirely to the cut at 12.
std::string EffectLabel(const std::vector<std::string>& names) {
    std::string label = table::Utf8Prefix(table::Utf8Prefix(names[0] + " -> ", 12) + names[1], 20);
    if (names.size() > 2) label = table::Utf8Prefix(table::Utf8Prefix(label + " -> ", 24) + names[2], 32);
    return table::Utf8Prefix(label, 30);
}

// Writes the models in the order given. The independent variables are printed once, from the first
// model, for all of them, so Models must not be empty.
bool ReportMediation(run::Program& program, const std::filesystem::path& folder, const MediationGroup& group,
                     const RRun& run) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Mediation analyses (Robust MLR maximum likelihood estimation method with robust standard "
                          "errors)",
                          "Mediációs elemzések (Robusztus MLR maximum likelihood modellillesztés, standard hibák "
                          "robusztus becsléssel)"));
    out.Line();
    const std::vector<std::size_t>& block1 = group.Models.front().X;
    if (block1.size() == 1) {
        out.Line(program.Text("Independent variable: ", "Független változó: ") + NameLine(program, group.X[block1[0]].Variable));
    } else {
        out.Line(program.Text("Independent variable 1: ", "1. független változó: ") +
                 NameLine(program, group.X[block1[0]].Variable));
        out.Line(program.Text("Independent variable 2: ", "2. független változó: ") +
                 NameLine(program, group.X[block1[1]].Variable));
    }
    for (std::size_t i = 0; i < group.Models.size(); ++i) {
        const MediationModel& model = group.Models[i];
        // A dependent-variable heading is written whenever Y changes from the previous model, so
        // the models of one Y must be adjacent, as MediationModels lists them.
        const bool firstOfY = i == 0 || group.Models[i - 1].Y != model.Y;
        if (firstOfY) {
            out.Line();
            out.Line(program.Text("Dependent variable: ", "Függő változó: ") + NameLine(program, group.Y[model.Y].Variable));
        }
        // A single mediator gets a blank line before it unless the Y heading has just supplied
        // one. The two-mediator model always gets its own heading.
        if (model.M.size() == 1) {
            if (!firstOfY) out.Line();
            out.Line(program.Text("Mediator variable: ", "Mediátor változó: ") +
                     NameLine(program, group.X[model.M[0]].Variable));
        } else {
            out.Line();
            out.Line(program.Text("Mediation model with two mediator variables", "Mediációs modell két mediátor változóval"));
            out.Line(program.Text("Mediator variable #1: ", "1. mediátor változó: ") +
                     NameLine(program, group.X[model.M[0]].Variable));
            out.Line(program.Text("Mediator variable #2: ", "2. mediátor változó: ") +
                     NameLine(program, group.X[model.M[1]].Variable));
        }
        out.Line();
        const std::string file = model.EstimatesFile(group.Group);
        const std::optional<ModelEstimates> estimates = ReadEstimates(folder / file);
        // The table holds a reference to the estimates, so it is built only from an engaged
        // optional that lives until the end of this iteration.
        std::optional<ModelTable> table;
        if (estimates) table.emplace(program, group, model, *estimates);
        // An unreadable file, or one missing a needed parameter, ends the section here and returns
        // false. The tables of earlier models remain written.
        if (!table || !table->Complete()) {
            WriteRFailure(program, run, file);
            return false;
        }
        // Model1Coef is kept per dependent variable, so the model's Y selects the coefficients
        // that serve as denominators when there are two X.
        table->Write(group.Model1Coef[model.Y]);
    }
    return true;
}

// One diagram gets a single sentence with its path. Any other count, zero included, gets the
// heading followed by one path per line.
void WriteDiagramNotes(run::Program& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& pdfs) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    if (pdfs.size() == 1) {
        out.Line(program.Text("The path diagram for the specified mediator model has been saved to file ",
                              "A kijelölt mediátor modell path diagramját ebbe a fájlba mentettük el: ") +
                 (folder / pdfs.front()).string());
    } else {
        out.Line(program.Text("The path diagrams for the specified mediator models have been saved to these files:",
                              "A kijelölt mediátor modellek path diagramját ezekbe a fájlokba mentettük el:"));
        for (const std::string& pdf : pdfs) out.Line((folder / pdf).string());
    }
    out.Line(program.Text("Do not start a new CFA analysis while a pdf plot file is open.",
                          "Ne indíts el új CFA elemzést, amíg egy QEV-R által készített pdf fájl nyitva van!"));
}

}  // namespace tesmora::rbridge::regression
