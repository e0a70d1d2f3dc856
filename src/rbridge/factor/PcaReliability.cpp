/*
 * Reads what R printed into a group's sink file and turns it into the report's alpha and omega
 * lines. ReliabilityLines wraps the call tesmora_reliability(d) between two sink() calls, so that
 * the call's printed output lands in oo<group>.txt. WriteReliability reads that file back and
 * checks that it has the expected shape. It then takes each estimate and bound from a fixed line
 * position and passes each measure, with its English and Hungarian texts, to WriteMeasure, which
 * picks the language from the frame's setting.
 */
#include "rbridge/factor/PcaReliability.hpp"

#include <optional>

#include "io/FileIo.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge::factor {

namespace {

// A measure and its interval; nothing for a figure R could not compute.
struct Measure {
    // Each figure is optional on its own, so an estimate can be present while one or both of its
    // bounds are not.
    std::optional<double> Estimate, Lower, Upper;
};

// The figure of a line R printed as "[1] 0.85", nothing for NA or anything else.
std::optional<double> PrintedNumber(const std::string& line) {
    // The line must start with exactly "[1] ". substr(4) drops those four characters, and the rest
    // is trimmed before parsing.
    if (!line.starts_with("[1] ")) return std::nullopt;
    return table::ParseRealValue(table::TrimSpaces(line.substr(4)));
}

constexpr std::string_view kNoIntervalHu = "A konfidencia-intervallum valamilyen okból nem számítható ki.";

struct MeasureTexts {
    std::string_view Name, Description, Interval, NoInterval, Missing;
};

void WriteMeasure(run::Program& program, const Measure& m, const MeasureTexts& english,
                  const MeasureTexts& hungarian) {
    run::ReportWriter& out = program.Frame.OutText;
    const MeasureTexts& t = program.Frame.UiEnglish ? english : hungarian;
    // Without an estimate, the missing-text is the only line written, even when bounds were read.
    if (!m.Estimate) {
        out.Line(t.Missing);
        return;
    }
    out.Line(std::string(t.Name) + "\t" + stats::FixedText(*m.Estimate, 3, '.') + "\t" + std::string(t.Description));
    // Both bounds are needed; a single bound counts as no interval. The Interval text ends with
    // "(" and this line closes it, giving for example "CI_0.95 for alpha: (0.712; 0.884)".
    if (m.Lower && m.Upper) {
        out.Line(std::string(t.Interval) + stats::FixedText(*m.Lower, 3, '.') + "; " +
                 stats::FixedText(*m.Upper, 3, '.') + ")");
    } else {
        out.Line(t.NoInterval);
    }
}

}  // namespace

// For example, group 3 gives "oo3.txt". RunR uses the same name both in the script lines and in
// the list of outputs it expects, so the two always agree.
std::string ReliabilitySink(int group) { return "oo" + std::to_string(group) + ".txt"; }

std::vector<std::string> ReliabilityLines(int group) {
    // A sink() call with no argument sends R's output back to the console, so only the reliability
    // call's output goes into the file.
    return {"sink(" + RString(ReliabilitySink(group)).value() + ")", "tesmora_reliability(d)", "sink()"};
}

bool WriteReliability(run::Program& program, const std::filesystem::path& sink) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::vector<std::string> lines = io::ReadTextFile(sink).value_or(std::vector<std::string>{});
    // A missing file reads as an empty vector and lands here as well. The check for at least eight
    // lines is what allows lines[1] to lines[7] to be indexed below.
    if (lines.size() < 8 || lines[0].find("alpha") == std::string::npos) {
        out.Line();
        out.Line(program.Text("R did not compute the reliability measures.",
                              "Az R nem számította ki a reliabilitás mutatókat."));
        out.Line(program.Text("For more details see file " + program.RBridge.RReportPath + ".",
                              "További részletek ebben a fájlban találhatók: " + program.RBridge.RReportPath + "."));
        out.Line(program.Text("For just a PCA analysis withdraw the reliability check-in and rerun the modul.",
                              "Ha csak FKA elemzést szeretnél, szüntesd meg a reliabilitás kijelölést és futtasd újra a "
                              "modult."));
        return false;
    }
    // Lines 1-3 alpha and its bounds, line 4 the type of omega, lines 5-7 omega and its bounds.
    const Measure alpha{PrintedNumber(lines[1]), PrintedNumber(lines[2]), PrintedNumber(lines[3])};
    const Measure omega{PrintedNumber(lines[5]), PrintedNumber(lines[6]), PrintedNumber(lines[7])};
    out.Line();
    out.Line(program.Text(
        "Alpha and omega reliability measures for the input variables, regarding them as items of one single scale",
        "Alfa és omega reliabilitás mutatók az input változókra, egyetlen skála tételeinek tekintve őket"));
    out.Line(program.Text(
        "(If an item is to be reversed, this transformation must be performed prior to the reliability analysis)",
        "(Ha egy item átfordítandó, ezt a transzformációt a reliabilitás elemzés előtt kell elvégezni)"));
    out.Line();
    // The English texts come first and the Hungarian texts second. Each Interval text supplies the
    // opening parenthesis.
    WriteMeasure(program, alpha,
                 {"alpha =", "  - Cronbach's alpha", "CI_0.95 for alpha: (",
                  "The confidence interval for alpha cannot be computed for some reason.",
                  "  - Cronbach's alpha cannot be computed for some reason."},
                 {"alfa =", "  - Cronbach-alfa belső konzisztencia mutató", "CI_0,95 alfára: (", kNoIntervalHu,
                  "  - A Cronbach-alfa valamilyen okból nem számítható ki."});
    out.Line();
    WriteMeasure(program, omega,
                 {"omega =", "  - McDonald's omega", "CI_0.95 for omega: (",
                  "The confidence interval for omega cannot be computed for some reason.",
                  "  - McDonald's omega cannot be computed for some reason."},
                 {"omega =", "  - McDonald-féle omega belső konzisztencia mutató", "CI_0,95 omegára: (", kNoIntervalHu,
                  "  - A McDonald-féle omega valamilyen okból nem számítható ki."});
    return true;
}

}  // namespace tesmora::rbridge::factor
