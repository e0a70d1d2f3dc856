/*
 * Shapes the names and writes the descriptive tables of the factor modules' inputs.
 * FactorTableName gives a short name its table form. FactorInputDescriptives writes the
 * complete-case lines and, from N = 3 on, one row per input with mean, SD, minimum, maximum and
 * long name. ConfirmatoryInputDescriptives writes the same statistics beside each input's R name
 * and adds a note when inputs lack spread.
 */
#include "rbridge/factor/FactorInputs.hpp"

#include "rbridge/ReportCells.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "stats/Negligible.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

std::string FactorTableName(std::string_view shortName) {
    std::string name(shortName);
    // Length is counted in UTF-8 characters, not bytes, so a name of five accented letters is kept
    // as it is.
    if (table::Utf8Length(name) <= 5) return name;
    // Only bytes A..Z from the second byte on change; the bytes of multibyte UTF-8 characters lie
    // above that range, so non-ASCII capitals such as É keep their case.
    for (std::size_t k = 1; k < name.size(); ++k) {
        if (name[k] >= 'A' && name[k] <= 'Z') name[k] = static_cast<char>(name[k] - 'A' + 'a');
    }
    return name;
}

bool FactorInputDescriptives(run::Program& program, const std::vector<FactorInput>& inputs, int N) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const std::string n = std::to_string(N);
    // The two languages write their two lines in opposite order.
    if (english) {
        out.Line("Only complete cases are used in the analysis.");
        out.Line("Number of complete cases: N = " + n);
    } else {
        out.Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
        out.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
    }
    // With fewer than 3 complete cases the line is written and the table skipped; the caller
    // decides whether to go on.
    if (N < 3) {
        out.Line(program.Text("Since the number of complete cases is too small (< 3), the program stops",
                              "Mivel N túl kicsi (< 3), a program megáll."));
        return false;
    }
    out.Line();
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES", "ALAPSTATISZTIKÁK a komplett esetekre"));
    out.Line(program.Text("Index\tVariable     \tMean\tSD\tMin\tMax\tLong name (if it exists)",
                          "Index\tVáltozó     \tÁtlag\tSzórás\tMin\tMax\tHosszú név (ha van)"));
    for (const FactorInput& input : inputs) {
        out.Write(run::RightAligned(input.Variable, 3));
        out.Cell(run::PadName(input.Name));
        WriteReportCell(out, english, 8, 8, input.Stats.Mean, 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 8, input.Stats.SD(), 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 0, input.Stats.Minimum, 1, 1, CellVariant::Factor);
        WriteReportCell(out, english, 8, 0, input.Stats.Maximum, 1, 1, CellVariant::Factor);
        out.Cell(run::LongNameSuffix(program.Table, input.Variable));
        out.EndLine();
    }
    return true;
}

void ConfirmatoryInputDescriptives(run::Program& program, const std::vector<FactorInput>& inputs,
                                   const std::vector<std::string>& rNames) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR THE SELECTED VARIABLES",
                          "ALAPSTATISZTIKÁK A KIVÁLASZTOTT VÁLTOZÓKRA"));
    out.Line(program.Text("Index\tVariable     \tAbbrev.\tMean\tSD\tMin\tMax",
                          "Index\tVáltozó     \tJelzet\tÁtlag\tSzórás\tMin\tMax"));
    bool withoutSpread = false;
    // rNames is read with the same index as inputs, so it needs an entry for each input.
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        const RunningDescriptives& s = inputs[j].Stats;
        out.Write(run::RightAligned(inputs[j].Variable, 3));
        out.Cell(run::PadName(inputs[j].Name));
        out.Cell(rNames[j]);
        WriteReportCell(out, english, 8, 8, s.Mean, 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 8, s.SD(), 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 0, s.Minimum, 1, 1, CellVariant::Confirmatory);
        WriteReportCell(out, english, 8, 0, s.Maximum, 1, 1, CellVariant::Confirmatory);
        out.EndLine();
        // An input with fewer than 2 cases counts as without spread, since its variance cannot be
        // judged. The note is written once after the table, and this function drops nothing.
        withoutSpread = withoutSpread || s.N < 2 || stats::WithoutSpread(s.Variance(), s.Mean);
    }
    if (withoutSpread) {
        out.Line(program.Text("Variables having zero SD will be dropped from the analysis.",
                              "A nulla szórású független változók nem vesznek részt az elemzésben"));
    }
}

}  // namespace tesmora::rbridge::factor
