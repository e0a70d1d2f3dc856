#include "datamgmt/SavFileImport.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "datamgmt/ImportWarnings.hpp"
#include "datamgmt/SavDictionary.hpp"
#include "io/ByteSource.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {

namespace {

namespace fs = std::filesystem;

// A system file starts with "$FL", its kind's digit ("2", or "3" for a zlib-compressed file) and
// "@(#)".
constexpr std::string_view kSignatureStart = "$FL";
constexpr std::string_view kReadKinds = "23";
constexpr std::string_view kSignatureEnd = "@(#)";
constexpr std::size_t kSignatureSize = 8;
constexpr std::string_view kNumbersFile = "spsssav.bin";
constexpr std::string_view kTextsFile = "spsssav.txt";
constexpr std::string_view kDimsFile = "dd.txt";
constexpr std::string_view kFeaturesFile = "varfeatures.txt";

void SayDamaged(run::Program& program, const fs::path& file, int step) {
    const std::string n = std::to_string(step);
    RefuseSpssFile(program, file, n + ": The file is damaged or not a valid SPSS sav file.",
                   n + ": A megadott fájl sérült, vagy nem valódi SPSS sav fájl.");
}

// The two scripts: "savin.r" writes the cases (no more than the table holds and one) and their
// dimensions, "savin2.r" the variables' features. They hold the path of the file and of the
// program's own R code, as string literals, and the limits; nothing the file holds. R runs both
// at once.
class SavScripts {
public:
    explicit SavScripts(run::Program& program) : program_(program) {}

    // Writes both scripts; false after saying why.
    bool Write(const fs::path& file) {
        file_ = file;
        const std::optional<std::string> path = rbridge::RString(file.string());
        if (!path) {
            RefuseSpssFile(program_, file,
                           "Its name cannot be passed to R: its path holds a line break or another control "
                           "character (shown as \"?\"), or is not UTF-8 text, and an R script cannot hold such a "
                           "path. Rename the file, or the folder of such a name, and open it again.",
                           "A neve nem adható át az R-nek: az elérési útja sortörést vagy más vezérlőkaraktert "
                           "(itt \"?\") tartalmaz, vagy nem UTF-8 szöveg, és ilyen elérési utat R-szkript nem "
                           "tartalmazhat. Nevezze át a fájlt, vagy az ilyen nevű mappát, és nyissa meg újra.");
            return false;
        }
        // The use of the work folder has made sure that the program's own R code can be named.
        const std::optional<std::string> source = rbridge::SourceOwnRCode(program_, "savimport.R");
        if (!source) return false;
        const std::string limits = std::to_string(table::MaxCases) + ", " + std::to_string(table::MaxVariables);
        const std::string data = "tesmora_sav_data(" + *path + ", \"" + std::string(kNumbersFile) + "\", \"" +
                                 std::string(kTextsFile) + "\", \"" + std::string(kDimsFile) + "\", " + limits + ")";
        const std::string features = "tesmora_sav_features(" + *path + ", \"" + std::string(kFeaturesFile) + "\", " +
                                     std::to_string(table::MaxVariables) + ")";
        // The data run clears every file of an earlier import; the features run only what it writes.
        requests_ = {{.Script = program_.Frame.RWorkFolder / "savin.r",
                      .Outputs = {std::string(kFeaturesFile), std::string(kNumbersFile), std::string(kTextsFile),
                                  std::string(kDimsFile)}},
                     {.Script = program_.Frame.RWorkFolder / "savin2.r", .Outputs = {std::string(kFeaturesFile)}}};
        const std::string calls[] = {data, features};
        for (std::size_t i = 0; i < requests_.size(); ++i) {
            const io::WriteResult written = rbridge::WriteRFile(requests_[i].Script, {"library(haven)", *source, calls[i]});
            if (!written) {
                const std::string script = requests_[i].Script.string();
                program_.Message("The R script cannot be written: " + script + "\n" + written.Error(true),
                                 "Az R-szkript nem írható: " + script + "\n" + written.Error(false),
                                 ui::MessageKind::Error);
                return false;
            }
        }
        return true;
    }

    // Runs R on both scripts at once and waits until both runs have ended.
    void Run() { runs_ = rbridge::RunRScripts(program_, requests_); }

    // Whether R ran the data script (0) or the features script (1) to its end with no error in
    // its log; false after saying why.
    bool Succeeded(std::size_t script) {
        const rbridge::RRun& run = runs_[script];
        return run.Failed == rbridge::RFailure::None && !TellLogError(run.Log);
    }

    // Removes the files of the runs that are of no more use: the logs (Rreport.txt holds them),
    // the dimensions and the numbers; of a failed import every file R wrote or left half-written.
    // The scripts stay.
    void RemoveWorkFiles(bool imported) const {
        std::vector<fs::path> files{std::string(kDimsFile), std::string(kNumbersFile)};
        if (!imported) files.insert(files.end(), {std::string(kTextsFile), std::string(kFeaturesFile)});
        for (const rbridge::RRun& run : runs_) files.push_back(run.Log);
        rbridge::RemoveRWorkFiles(program_, files);
    }

private:
    // The error that stopped R, with the advice to install haven when it says that haven is
    // missing; R's running out of memory is told with what it means. Where R read the file and
    // failed, what the program finds wrong in the file itself comes first, as R may name no cause.
    bool TellLogError(const fs::path& log) {
        const std::string error = rbridge::RErrorText(io::ReadTextFile(log).value_or(std::vector<std::string>{}));
        if (error.empty()) return false;
        if (rbridge::IsROutOfMemory(error, rbridge::RNamedPaths(program_, file_))) {
            TellOutOfMemory(error);
            return true;
        }
        std::string english = "Reading the SPSS sav file the following message was obtained: " + error;
        std::string hungarian = "Az SPSS sav fájl beolvasásakor ezt a hibaüzenetet kaptuk: " + error;
        if (error.find("haven") != std::string::npos && error.find("there is no package called") != std::string::npos) {
            const std::string command = "install.packages(\"haven\", dependencies = TRUE)";
            english += ". To run QEV-R properly, install the Debian package r-cran-haven (apt-get install "
                       "r-cran-haven), or run this command in R: " + command;
            hungarian += ". Telepítsd az r-cran-haven Debian-csomagot (apt-get install r-cran-haven), vagy futtasd "
                         "R-ben ezt a parancsot: " + command;
        } else if (SavHeaderGivesNoCasesButDataFollow(io::ByteSource(file_))) {
            english = "The file's header gives 0 cases, but data follow the variables' definitions: the header's case "
                      "count and the data disagree.\n" + english;
            hungarian = "A fájl fejléce szerint 0 esete van, de a változók leírása után adatok következnek: a fejlécben "
                        "megadott esetszám és az adatok ellentmondanak egymásnak.\n" + hungarian;
        }
        RefuseSpssFile(program_, file_, english, hungarian);
        return true;
    }

    void TellOutOfMemory(const std::string& error) {
        RefuseSpssFile(program_, file_,
                       "R ran out of memory while it read the SPSS file (" + error +
                           ").\nThe file's cases and variables need more memory than this computer can give R. "
                           "Save a part of the file in SPSS (fewer cases or variables) and open that part.",
                       "Az R-nek elfogyott a memóriája, miközben az SPSS-fájlt olvasta (" + error +
                           ").\nA fájl esetei és változói több memóriát igényelnek, mint amennyit ez a számítógép "
                           "az R-nek adni tud. Mentse el a fájl egy részét SPSS-ben (kevesebb esettel vagy "
                           "változóval), és azt nyissa meg.");
    }

    run::Program& program_;
    fs::path file_;
    std::vector<rbridge::RRunRequest> requests_;
    std::vector<rbridge::RRun> runs_;
};

// The number of cases and of variables R found; nothing when the file is not two such lines.
std::optional<std::pair<std::int64_t, std::int64_t>> ReadDims(const fs::path& file) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->size() < 2) return std::nullopt;
    std::int64_t numbers[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string& text = (*lines)[static_cast<std::size_t>(i)];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), numbers[i]);
        if (error != std::errc() || end != text.data() + text.size() || numbers[i] < 0) return std::nullopt;
    }
    return std::make_pair(numbers[0], numbers[1]);
}

// The parts of the file beyond its variables and cases, which the table does not keep.
void SayWhatTheTableLacks(run::Program& program, const SavExtras& extras) {
    if (!extras.Any()) return;
    std::string english = "WARNING! The table does not keep these parts of the SPSS file:";
    std::string hungarian = "FIGYELEM! A táblázat nem őrzi meg az SPSS-fájl alábbi részeit:";
    if (!extras.WeightVariable.empty()) {
        const std::string name = ShownFileText(extras.WeightVariable);
        if (extras.WeightIsText) {
            english += "\n- the case weights: the file names the text variable " + name +
                       " as its weight variable, but SPSS never weights by a text variable; the weight is ignored, "
                       "and " + name + " is kept as a variable";
            hungarian += "\n- az esetek súlyozását: a fájl a(z) " + name +
                         " szöveges változót adja meg súlyváltozóként, de az SPSS szöveges változóval sosem súlyoz; "
                         "a súlyozást figyelmen kívül hagyjuk, a(z) " + name + " változóként megmarad";
        } else {
            english += "\n- the case weights: the weight variable " + name +
                       " is kept as a variable, and the cases are not weighted (the program has no case weights)";
            hungarian += "\n- az esetek súlyozását: a(z) " + name +
                         " súlyváltozó változóként megmarad, de az eseteket nem súlyozzuk (a program nem ismer "
                         "esetsúlyokat)";
        }
    }
    if (!extras.FileLabel.empty()) {
        const std::string label = ShownFileText(extras.FileLabel);
        english += "\n- the file label: " + label;
        hungarian += "\n- a fájl címkéjét: " + label;
    }
    if (extras.DocumentLines > 0) {
        const std::string lines = std::to_string(extras.DocumentLines);
        english += "\n- the documents (" + lines + " lines)";
        hungarian += "\n- a dokumentumokat (" + lines + " sor)";
    }
    if (!extras.MultipleResponseSets.Empty()) {
        english += "\n- the multiple-response sets: " + extras.MultipleResponseSets.English();
        hungarian += "\n- a többszörös válaszú halmazokat: " + extras.MultipleResponseSets.Hungarian();
    }
    program.Message(english, hungarian, ui::MessageKind::Warning);
}

void SayWhatWasNotKept(run::Program& program, const SavTable& table) {
    if (table.LongNames) {
        program.Message(
            "WARNING! If a short variable name ends with ***, it indicates that the original SPSS name is longer "
            "than 8 characters. The SPSS name stands then in the beginning of the long variable name.",
            "FIGYELEM! Ha egy rövid változónév végén *** van, az azt jelzi, hogy az eredeti SPSS név hosszabb 8 "
            "karakternél. Ezt az SPSS nevet a hosszú változónév elejére tettük.",
            ui::MessageKind::Warning);
    }
    if (!table.LongGroupLabels.Empty()) {
        const std::string n = std::to_string(table.LongGroupLabels.Count());
        const std::string longer = std::to_string(SavLongGroupLabel);
        const std::string widths = std::to_string(table::ShortLabelWidth) + " or " + std::to_string(table::LongLabelWidth);
        const std::string hungarianWidths =
            std::to_string(table::ShortLabelWidth) + " vagy " + std::to_string(table::LongLabelWidth);
        program.Message("WARNING! For " + n + " variables at least one group label is longer than " + longer +
                            " characters: " + table.LongGroupLabels.English() +
                            ".\nThe table keeps the labels whole; most report tables show only the first " + widths +
                            " characters of a group label.",
                        "FIGYELEM! " + n + " változó esetén van olyan csoportcímke, amely " + longer +
                            "-nél több karakterből áll: " + table.LongGroupLabels.Hungarian() +
                            ".\nA táblázat a címkéket teljes egészükben megőrzi; a legtöbb eredménytáblázat egy "
                            "csoportcímkének csak az első " + hungarianWidths + " karakterét mutatja.",
                        ui::MessageKind::Warning);
    }
    WarnOfTextVariables(program, table.UnkeptLabels, table.UnkeptMissingCodes);
    WarnOfUnheldMissingCodes(program, table.UnheldMissingCodes);
}

// The table from the files R wrote into the work folder, after checking R's logs; nothing after
// saying what failed.
std::optional<SavTable> ReadRsFiles(run::Program& program, const fs::path& file, const fs::path& workFolder,
                                    SavScripts& scripts) {
    if (!scripts.Succeeded(0)) return std::nullopt;
    const std::optional<std::pair<std::int64_t, std::int64_t>> dims = ReadDims(workFolder / kDimsFile);
    if (!dims || dims->second == 0) {
        SayDamaged(program, file, 2);
        return std::nullopt;
    }
    const auto [cases, variables] = *dims;
    if (cases > table::MaxCases) {
        // R read one case past the table's: the file's count is the header's, when it gives one.
        std::optional<std::int64_t> count = SavHeaderCases(io::ByteSource(file));
        if (count && *count <= table::MaxCases) count.reset();
        WarnOfLimit(program, count, table::MaxCases, "cases", "Az esetek száma", "esetet (adatsort)");
    }
    if (variables > table::MaxVariables) {
        WarnOfLimit(program, variables, table::MaxVariables, "variables", "A változók száma", "változót");
    }
    if (!scripts.Succeeded(1)) return std::nullopt;

    const std::optional<std::string> featureText = io::ReadFileBytes(workFolder / kFeaturesFile);
    std::optional<std::vector<SavVariable>> features =
        featureText ? ParseSavFeatures(*featureText, table::MaxVariables) : std::nullopt;
    std::optional<std::string> texts = io::ReadFileBytes(workFolder / kTextsFile);
    const fs::path numbersFile = workFolder / kNumbersFile;
    std::error_code error;
    const std::uintmax_t numbersSize = fs::file_size(numbersFile, error);
    const io::ByteSource numbers(numbersFile);
    if (!features || features->empty() || !texts || error || !numbers.Opened()) {
        SayDamaged(program, file, 2);
        return std::nullopt;
    }

    SavTable table = BuildSavTable(*features, {.Cases = cases, .Numbers = numbers, .NumbersSize = numbersSize, .Texts = *texts},
                                   {program.Frame.DecimalSep, program.Frame.UiEnglish},
                                   [&](std::int64_t read) {
                                       const std::string count = std::to_string(read);
                                       run::ShowMainStatus(
                                           program, program.Text("Reading cases: " + count, "Esetek olvasása: " + count));
                                   });
    texts.reset();
    run::ShowMainStatus(program, "");
    if (!table.Read) {
        RefuseSpssFile(program, file, "***An error occurred during reading the data file.",
                       "***Adatbeolvasási hiba: a megadott fájl sérült, vagy nem valódi SPSS sav fájl.");
        return std::nullopt;
    }
    return table;
}

}  // namespace

std::optional<SavTable> LoadSavFile(run::Program& program, const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        RefuseSpssFile(program, file, "File specified to load does not exist.",
                       "A megadott fájl nem létezik, ezért nem lehet betölteni.");
        return std::nullopt;
    }
    std::string head;
    const std::string_view signature = io::ByteSource(file).Read(0, kSignatureSize, head);
    const char kindDigit = signature.size() == kSignatureSize ? signature[kSignatureStart.size()] : '\0';
    if (!signature.starts_with(kSignatureStart) || !signature.ends_with(kSignatureEnd) || kindDigit < '0' ||
        kindDigit > '9') {
        SayDamaged(program, file, 1);
        return std::nullopt;
    }
    if (kReadKinds.find(kindDigit) == std::string_view::npos) {
        const std::string kind(signature.substr(0, kSignatureStart.size() + 1));
        RefuseSpssFile(program, file, "1: This kind of SPSS sav file (" + kind + ") is not supported.",
                       "1: Ez a fajta SPSS sav fájl (" + kind + ") nem támogatott.");
        return std::nullopt;
    }
    // The work folder stays this program's until the files R wrote have been read and removed.
    const rbridge::RWorkFolderUse workFolderUse(program);
    const std::optional<fs::path>& workFolder = workFolderUse.Folder();
    if (!workFolder) return std::nullopt;

    SavScripts scripts(program);
    if (!scripts.Write(file)) return std::nullopt;
    scripts.Run();
    std::optional<SavTable> table = ReadRsFiles(program, file, *workFolder, scripts);
    scripts.RemoveWorkFiles(table.has_value());
    if (!table) return std::nullopt;
    SayWhatWasNotKept(program, *table);
    SayWhatTheTableLacks(program, ReadSavExtras(io::ByteSource(file)));
    return table;
}

}  // namespace tesmora::datamgmt
