/*
 * Opens an SPSS portable file for the program. It checks that the file exists, reads its bytes and
 * parses them with ParsePorFile while the status bar counts the cases. A failed parse is refused
 * with the number of its step. After a successful read, warnings follow in a fixed order:
 * variables, a broken case, cases, labels, text variables and missing codes. A success message
 * comes last, and the caller gets the PorImport.
 */
#include "datamgmt/PortableFileImport.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "datamgmt/ImportWarnings.hpp"
#include "io/FileIo.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {

namespace {

// One warning for every numeric variable whose value labels were not kept whole (those of
// variables held as text are named with their missing codes).
void WarnOfLabelLosses(run::Program& program, const PorLabelLosses& losses) {
    // Only cut labels and pairs beyond the record limit raise this warning. Labels of variables
    // held as text go to WarnOfTextVariables instead, so a file with only those shows nothing
    // here.
    if (!losses.AnyNumeric()) return;
    std::string english = "WARNING! Some value labels could not be kept:";
    std::string hungarian = "FIGYELEM! Néhány értékcímkét nem tudtunk megtartani:";
    // Each nonempty list adds one line to both language texts, with the names joined by NamedList
    // in that language.
    auto add = [&](const std::vector<std::string>& names, const std::string& why, const std::string& miert) {
        if (names.empty()) return;
        const NamedList list(names);
        english += "\n- " + why + ": " + list.English();
        hungarian += "\n- " + miert + ": " + list.Hungarian();
    };
    const std::string length = std::to_string(PorLabelLength);
    add(losses.CutLabels, "cut at " + length + " characters", length + " karakternél levágtuk");
    const std::string count = std::to_string(PorLabelsPerRecord);
    add(losses.BeyondLimit, "left out after the first " + count + " labels of a record",
        "egy rekord első " + count + " címkéje utániak kimaradtak");
    program.Message(english, hungarian, ui::MessageKind::Warning);
}

void SayWhatDidNotFit(run::Program& program, const PorImport& imported) {
    if (imported.FileVariables > table::MaxVariables) {
        WarnOfLimit(program, imported.FileVariables, table::MaxVariables, "variables", "A változók száma", "változót");
    }
    // The text gives the count of complete cases kept and the 1-based variable whose value broke
    // off. For example, 120 cases and variable 7 give "Mx = 120, j = 7", and the same text serves
    // both languages.
    if (imported.CutCase) {
        const std::string text = "Mx = " + std::to_string(imported.CutCase->first) +
                                 ", j = " + std::to_string(imported.CutCase->second);
        program.Message(text, text, ui::MessageKind::Warning);
    }
    if (imported.FileCases > table::MaxCases) {
        WarnOfLimit(program, imported.FileCases, table::MaxCases, "cases", "Az esetek száma", "esetet (adatsort)");
    }
    WarnOfLabelLosses(program, imported.LabelLosses);
    WarnOfTextVariables(program, imported.LabelLosses.StringVariables, imported.MissingLosses.TextVariables);
    WarnOfUnheldMissingCodes(program, imported.MissingLosses.NotHeld);
}

}  // namespace

std::optional<PorImport> LoadPorFile(run::Program& program, const std::filesystem::path& file) {
    std::error_code error;
    // With an error_code, a failed existence check returns false, so such a path is refused as
    // missing.
    if (!std::filesystem::exists(file, error)) {
        RefuseSpssFile(program, file, "File specified to load does not exist.",
                       "A megadott fájl nem létezik, ezért nem lehet betölteni.");
        return std::nullopt;
    }
    std::optional<std::string> bytes = io::ReadFileBytes(file);
    if (!bytes) {
        program.Message("The file cannot be read: " + file.string(), "A fájl nem olvasható: " + file.string(),
                        ui::MessageKind::Error);
        return std::nullopt;
    }
    PorOptions options{program.Frame.DecimalSep, program.Frame.UiEnglish};
    // The callback runs every 1000 cases and rewrites the status bar in the interface language.
    PorImport imported = ParsePorFile(*bytes, options, [&](std::int64_t cases) {
        const std::string count = std::to_string(cases);
        run::ShowMainStatus(program, program.Text("Reading cases: " + count, "Esetek olvasása: " + count));
    });
    // The raw bytes are released once parsing is done, before any messages are shown.
    bytes.reset();
    run::ShowMainStatus(program, "");
    // The message starts with the failed PorStep number. For example, a variable count of 0 gives
    // "6: The file is damaged…".
    if (imported.FailedStep != PorRead) {
        const std::string step = std::to_string(imported.FailedStep);
        RefuseSpssFile(program, file, step + ": The file is damaged or not a valid SPSS portable file.",
                       step + ": A megadott fájl sérült, vagy nem valódi SPSS portable fájl.");
        return std::nullopt;
    }
    SayWhatDidNotFit(program, imported);
    program.Message("The SPSS portable file has been successfully loaded.",
                    "Az SPSS hordozható fájl betöltése sikerült.");
    return imported;
}

}  // namespace tesmora::datamgmt
