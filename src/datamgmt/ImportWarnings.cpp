/*
 * Builds the warnings and the refusal of a data import, each handed to program.Message with its
 * English and Hungarian texts; variable names are formatted in each language by NamedList. A
 * warning with nothing to report returns without a message.
 */
#include "datamgmt/ImportWarnings.hpp"

#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"

namespace tesmora::datamgmt {

void WarnOfTextVariables(run::Program& program, const std::vector<std::string>& withoutLabels,
                         const std::vector<std::string>& withoutMissingCodes) {
    // No message when both lists are empty; each list adds its line only when it has names, so the
    // heading is followed by one line or two.
    if (withoutLabels.empty() && withoutMissingCodes.empty()) return;
    std::string english = "WARNING! The table holds these variables as text, without";
    std::string hungarian = "FIGYELEM! A táblázat ezeket a változókat szövegként tárolja,";
    if (!withoutLabels.empty()) {
        const NamedList names(withoutLabels);
        english += "\n- their value labels: " + names.English();
        hungarian += "\n- értékcímkéik nélkül: " + names.Hungarian();
    }
    if (!withoutMissingCodes.empty()) {
        const NamedList names(withoutMissingCodes);
        english += "\n- their missing-value codes: " + names.English();
        hungarian += "\n- hiányzóérték-kódjaik nélkül: " + names.Hungarian();
    }
    program.Message(english, hungarian, ui::MessageKind::Warning);
}

void WarnOfUnheldMissingCodes(run::Program& program, const std::vector<std::string>& names) {
    if (names.empty()) return;
    // One NamedList gives both languages' renderings of the same names.
    const NamedList list(names);
    program.Message("WARNING! The table cannot hold every missing-value code of these variables as it is (more "
                    "than three codes, more than one beside a range, an infinite code or one with more than four "
                    "decimals), and left such codes out; check their missing values in the variable list: " +
                        list.English(),
                    "FIGYELEM! Ezeknek a változóknak nem minden hiányzóérték-kódját tudja a táblázat változatlanul "
                    "tárolni (háromnál több kód, tartomány mellett egynél több kód, végtelen kód vagy négynél több "
                    "tizedesjegy), ezeket a kódokat kihagytuk; ellenőrizze a hiányzó értékeiket a változólistában: " +
                        list.Hungarian(),
                    ui::MessageKind::Warning);
}

void WarnOfLimit(run::Program& program, std::optional<std::int64_t> count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings) {
    const std::string first = std::to_string(limit);
    // Example: count 1200, limit 1000, things "cases" gives "Number of cases: 1200 > 1000. Only
    // the first 1000 cases will be loaded."; with no count it says "more than 1000".
    const std::string counted = count ? std::to_string(*count) + " > " + first : "";
    // The Hungarian text starts from hungarianCount as the caller gives it, since the counted noun
    // goes before the colon there.
    program.Message("Number of " + things + ": " + (count ? counted : "more than " + first) + ". Only the first " +
                        first + " " + things + " will be loaded.",
                    hungarianCount + ": " + (count ? counted : "több mint " + first) + ". Csak az első " + first +
                        " " + hungarianThings + " olvassuk be.",
                    ui::MessageKind::Warning);
}

void RefuseSpssFile(run::Program& program, const std::filesystem::path& file, const std::string& english,
                    const std::string& hungarian) {
    // The path goes through ShownTextForR before it is put into both texts.
    const std::string path = rbridge::ShownTextForR(file.string());
    program.Message("The SPSS file cannot be opened: " + path + "\n" + english,
                    "Az SPSS-fájl nem nyitható meg: " + path + "\n" + hungarian, ui::MessageKind::Error);
}

}  // namespace tesmora::datamgmt
