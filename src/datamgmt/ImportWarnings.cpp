#include "datamgmt/ImportWarnings.hpp"

#include "run/Program.hpp"

namespace tesmora::datamgmt {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

void WarnOfTextVariables(run::Program& program, const std::vector<std::string>& withoutLabels,
                         const std::vector<std::string>& withoutMissingCodes) {
    if (withoutLabels.empty() && withoutMissingCodes.empty()) return;
    std::string english = "WARNING! The table holds these variables as text, without";
    std::string hungarian = "FIGYELEM! A táblázat ezeket a változókat szövegként tárolja,";
    if (!withoutLabels.empty()) {
        english += "\n- their value labels: " + NameList(withoutLabels);
        hungarian += "\n- értékcímkéik nélkül: " + NameList(withoutLabels);
    }
    if (!withoutMissingCodes.empty()) {
        english += "\n- their missing-value codes: " + NameList(withoutMissingCodes);
        hungarian += "\n- hiányzóérték-kódjaik nélkül: " + NameList(withoutMissingCodes);
    }
    program.Message(english, hungarian, ui::MessageKind::Warning);
}

void WarnOfUnheldMissingCodes(run::Program& program, const std::vector<std::string>& names) {
    if (names.empty()) return;
    program.Message("WARNING! The table cannot hold every missing-value code of these variables as it is (more "
                    "than three codes, more than one beside a range, an infinite code or one with more than four "
                    "decimals), and left such codes out; check their missing values in the variable list: " +
                        NameList(names),
                    "FIGYELEM! Ezeknek a változóknak nem minden hiányzóérték-kódját tudja a táblázat változatlanul "
                    "tárolni (háromnál több kód, tartomány mellett egynél több kód, végtelen kód vagy négynél több "
                    "tizedesjegy), ezeket a kódokat kihagytuk; ellenőrizze a hiányzó értékeiket a változólistában: " +
                        NameList(names),
                    ui::MessageKind::Warning);
}

void WarnOfLimit(run::Program& program, std::int64_t count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings) {
    const std::string counted = std::to_string(count) + " > " + std::to_string(limit);
    const std::string first = std::to_string(limit);
    program.Message("Number of " + things + ": " + counted + ". Only the first " + first + " " + things +
                        " will be loaded.",
                    hungarianCount + ": " + counted + ". Csak az első " + first + " " + hungarianThings +
                        " olvassuk be.",
                    ui::MessageKind::Warning);
}

}  // namespace tesmora::datamgmt
