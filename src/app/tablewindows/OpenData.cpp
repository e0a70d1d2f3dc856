#include "app/tablewindows/OpenData.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "datamgmt/ExcelWorkbook.hpp"
#include "datamgmt/PortableFileImport.hpp"
#include "datamgmt/SavFileImport.hpp"
#include "io/ByteSource.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "io/ScratchFolder.hpp"
#include "io/SystemCause.hpp"
#include "io/TextCodec.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/DataFiles.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/StatusMessage.hpp"
#include "run/WorkFolders.hpp"
#include "table/DataTable.hpp"
#include "table/FileNameParts.hpp"
#include "table/TableShape.hpp"
#include "table/TextImport.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

enum class FileKind { Native, Text, Portable, Spss, Excel, Unknown };

FileKind KindOf(const std::filesystem::path& file) {
    const std::string extension = table::UpperCaseAscii(file.extension().string());
    if (extension == ".KVD") return FileKind::Native;
    if (extension == ".TXT" || extension == ".CSV") return FileKind::Text;
    if (extension == ".POR") return FileKind::Portable;
    // A compressed system file (.zsav) is a system file too: its signature tells them apart.
    if (extension == ".SAV" || extension == ".ZSAV") return FileKind::Spss;
    if (datamgmt::IsWorkbookFile(file)) return FileKind::Excel;
    return FileKind::Unknown;
}

// The lines of a text file in UTF-8; nothing when it cannot be read.
std::optional<io::TextLines> ReadImportLines(run::Program& program, const std::filesystem::path& file) {
    std::string head;
    if (io::IsUtf16Text(io::ByteSource(file).Read(0, 4, head))) {
        program.Message(
            "This is a unicode text file.\nNow we try to decode all lines.\nDo not use this file type in the future.",
            "Ez egy unicode formátumú szövegfájl.\nMost megpróbáljuk átkódolni a sorokat.\n"
            "A jövőben kerülje ezt a fájl formátumot!");
    }
    return io::ReadTextLines(file);
}

// A text too large for the memory the program can have changes nothing.
void SayNoMemory(run::Program& program, const std::filesystem::path& file) {
    program.Message("The file does not fit into memory: " + file.string(),
                    "A fájl nem fér el a memóriában: " + file.string(), ui::MessageKind::Error);
}

// The text of a workbook's sheet, which the user knows by the workbook and the sheet, not by the
// text file: what to say when it holds no data, and when its only row became the names row.
struct SheetOfWorkbook {
    std::string NoDataEnglish;
    std::string NoDataHungarian;
    std::string NamesOnlyEnglish;
    std::string NamesOnlyHungarian;
};

// Shows the import dialog over the file's lines and builds the table; nothing, after saying
// why, when the file cannot be read or is empty, when the user cancels, or when the text does
// not fit the table's limits. A text of cells (a workbook's sheet) is read without quote rules.
std::optional<table::ImportedTable> ImportTextFile(run::Program& program, const std::filesystem::path& file,
                                                   const SheetOfWorkbook* sheet = nullptr) {
    std::optional<io::TextLines> lines = ReadImportLines(program, file);
    if (!lines) {
        program.Message("Unsuccessful data input.", "Sikertelen adatfájl input.", ui::MessageKind::Error);
        return std::nullopt;
    }
    auto sayEmpty = [&] {
        if (sheet != nullptr) program.Message(sheet->NoDataEnglish, sheet->NoDataHungarian, ui::MessageKind::Error);
        else program.Message("The file is empty: " + file.string(), "A fájl üres: " + file.string(),
                             ui::MessageKind::Error);
    };
    if (std::all_of(lines->begin(), lines->end(), table::IsEmptyImportRow)) {
        sayEmpty();
        return std::nullopt;
    }
    TextImportDialog& dialog = program.Window<TextImportDialog>();
    dialog.LoadText(std::move(*lines));
    // A sheet's cells are separated by TAB, whatever its first row holds.
    if (sheet != nullptr) dialog.SelectSeparator('\t');
    // Only Continue goes on; Cancel, Escape and the close box leave everything as it was.
    const bool continued = program.Host().ShowModal(dialog) == ui::ModalResult::Ok;
    io::TextLines text = std::move(dialog.fileText.Lines);
    dialog.fileText.SetLines({});
    if (!continued) return std::nullopt;

    table::ImportOptions options;
    options.DataInFirstRow = dialog.dataInFirstRow.Checked;
    options.Separator = dialog.Separator();
    options.TextPercent = dialog.TextPercent();
    options.DecimalSep = program.Frame.DecimalSep;
    options.Quoted = sheet == nullptr;
    table::ImportedTable imported = table::BuildImportedMatrix(std::move(text), options, [&](int line) {
        const std::string number = std::to_string(line);
        run::ShowMainStatus(program, program.Text("Case: " + number, "Eset: " + number));
    });
    run::ShowMainStatus(program, "");
    switch (imported.Outcome) {
        case table::ImportOutcome::Ok:
            if (sheet != nullptr && imported.Cases == 0) {
                if (options.DataInFirstRow) sayEmpty();
                else program.Message(sheet->NamesOnlyEnglish, sheet->NamesOnlyHungarian, ui::MessageKind::Error);
                break;
            }
            if (imported.NotAvailableCells > 0) {
                const std::string count = std::to_string(imported.NotAvailableCells);
                program.Message("Cells NA of numeric columns read as missing values: " + count + ".",
                                "A numerikus oszlopok NA celláit hiányzó értéknek vettük: " + count + ".");
            }
            return imported;
        case table::ImportOutcome::Empty: sayEmpty(); break;
        case table::ImportOutcome::TooManyVariables:
            table::TellVariableLimit(program, static_cast<std::size_t>(imported.Variables), ui::MessageKind::Error);
            break;
        case table::ImportOutcome::TooManyCases:
            table::TellCaseLimit(program, imported.Cases, ui::MessageKind::Error);
            break;
    }
    return std::nullopt;
}

// The cells of numeric columns that are not numbers, which read as missing in every analysis.
// The cells of text columns are no errors and stay off the list.
std::vector<std::string> NumericColumnErrors(const table::ImportedTable& imported) {
    std::vector<std::string> errors;
    for (const std::string& entry : imported.EntryErrors) {
        const std::optional<run::ErrorListTarget> cell = run::ParseErrorListItem(entry, false);
        if (cell && cell->Col > 0 && static_cast<std::size_t>(cell->Col) < imported.Model.Vars.RowCount() &&
            table::IsNumericType(imported.Model.Vars.Get(table::VarType, static_cast<std::size_t>(cell->Col)))) {
            errors.push_back(entry);
        }
    }
    return errors;
}

// The table of a portable file; nothing, after saying why, when it cannot be read.
std::optional<table::ImportedTable> ImportPortableFile(run::Program& program, const std::filesystem::path& file,
                                                       std::vector<std::uint8_t>& typeMarks) {
    std::optional<datamgmt::PorImport> portable = datamgmt::LoadPorFile(program, file);
    if (!portable) {
        program.Message("Unsuccessful data input.", "Sikertelen adatfájl input.", ui::MessageKind::Error);
        return std::nullopt;
    }
    typeMarks = std::move(portable->TypeMarks);
    table::ImportedTable imported;
    imported.Model = std::move(portable->Model);
    return imported;
}

// The table of an SPSS system file, read through R; nothing, after saying why, when the import
// failed.
std::optional<table::ImportedTable> ImportSavFile(run::Program& program, const std::filesystem::path& file) {
    std::optional<datamgmt::SavTable> sav = datamgmt::LoadSavFile(program, file);
    if (!sav) {
        program.Message("Unsuccessful data input.", "Sikertelen adatfájl input.", ui::MessageKind::Error);
        return std::nullopt;
    }
    table::ImportedTable imported;
    imported.Model = std::move(sav->Model);
    return imported;
}

// The active sheet of a workbook (ExcelToTabText), written as text into "_provi.txt" in a folder of
// this import's own under the work folder, so that copies of the program that import at the same
// time never read each other's sheet, and read by the text import while the folder stands and its
// lock file still holds it; the folder goes again whatever the outcome. A sheet without data is told of by
// the workbook's name and the sheet's, which the user knows.
std::optional<table::ImportedTable> ImportExcelFile(run::Program& program, const std::filesystem::path& file) {
    const io::ScratchFolder folder(program.Frame.BaseDir, run::ExcelSheetFolder.Prefix);
    if (!folder.Ok()) {
        const io::FileFailure failure = io::SystemFailure(program.Frame.BaseDir, folder.ErrorNumber());
        program.Message("The sheet cannot be converted in the work folder:\n" + failure.Text(true) +
                            "\nMake room in the work folder, or make it writable, and open the workbook again."
                            "\nUnsuccessful data input.",
                        "A munkalap nem alakítható át a munkamappában:\n" + failure.Text(false) +
                            "\nSzabadítson fel helyet a munkamappában, vagy tegye írhatóvá, és nyissa meg újra a "
                            "munkafüzetet.\nSikertelen adatfájl input.",
                        ui::MessageKind::Error);
        return std::nullopt;
    }
    const std::filesystem::path text = folder.Path() / run::ExcelSheetText;
    const datamgmt::ExcelConversion converted = datamgmt::ExcelToTabText(file, text);
    if (!converted.Ok) {
        program.Message(converted.English + "\nUnsuccessful data input.",
                        converted.Hungarian + "\nSikertelen adatfájl input.", ui::MessageKind::Error);
        return std::nullopt;
    }
    program.Message("The active sheet of the selected EXCEL file opens.\nTo open another sheet, select its tab in the "
                    "spreadsheet program, save the workbook and open it again.",
                    "A kiválasztott EXCEL fájl aktív lapja kerül megnyitásra.\nMásik lap megnyitásához válassza ki a "
                    "fülét a táblázatkezelőben, mentse a munkafüzetet, és nyissa meg újra.");
    for (const datamgmt::WorkbookWarning& warning : converted.Warnings) {
        program.Message(warning.English, warning.Hungarian, ui::MessageKind::Warning);
    }
    const std::string workbook = file.filename().string();
    const SheetOfWorkbook sheet{
        "The active sheet (" + converted.SheetName + ") of " + workbook +
            " holds no data.\nMake the sheet with the data active and save the workbook, or save that sheet alone "
            "as a workbook of its own.",
        "A munkafüzet (" + workbook + ") aktív lapja (" + converted.SheetName +
            ") nem tartalmaz adatot.\nTegye aktívvá az adatokat tartalmazó lapot, és mentse a munkafüzetet, vagy "
            "mentse azt a lapot egymagában, külön munkafüzetként.",
        "The active sheet (" + converted.SheetName + ") of " + workbook +
            " holds one row only, which became the names row, so there is no case.\nTo read that row as a case, "
            "choose \"Data begin in the first row\" in the import window.",
        "A munkafüzet (" + workbook + ") aktív lapjának (" + converted.SheetName +
            ") egyetlen sora van, ez lett a változónevek sora, így nincs egy esete sem.\nHa ezt a sort esetként "
            "akarja beolvasni, válassza az importálóablakban „Az adatok az első sorban kezdődnek” lehetőséget."};
    // The messages above may stand open for long: the folder is read only while it is still the one
    // made and its lock file holds it.
    if (const io::ScratchFolderLoss loss = folder.Loss(); loss != io::ScratchFolderLoss::None) {
        const std::string shown = folder.Path().string();
        const std::string lock = folder.LockFile().string();
        const bool folderWent = loss == io::ScratchFolderLoss::Folder;
        program.Message("The sheet of " + workbook + " cannot be read: " +
                            (folderWent ? "the folder " + shown + ", which held its text for this copy of the "
                                          "program, was removed while the workbook was being opened."
                                        : "the lock file " + lock + ", which kept the folder " + shown +
                                              " of its text for this copy of the program, was removed while the "
                                              "workbook was being opened, so the folder may no longer hold this "
                                              "copy's text.") +
                            " Open the workbook again.\nUnsuccessful data input.",
                        "A munkafüzet (" + workbook + ") munkalapja nem olvasható be: " +
                            (folderWent ? "a(z) " + shown + " mappát, amely a szövegét a program ezen példánya "
                                          "számára tartalmazta, a munkafüzet megnyitása közben törölték."
                                        : "a(z) " + lock + " zárolófájlt, amely a szövegét tartalmazó " + shown +
                                              " mappát a program ezen példányának tartotta fenn, a munkafüzet "
                                              "megnyitása közben törölték, így lehet, hogy a mappában már nem "
                                              "ennek a példánynak a szövege van.") +
                            " Nyissa meg újra a munkafüzetet.\nSikertelen adatfájl input.",
                        ui::MessageKind::Error);
        return std::nullopt;
    }
    return ImportTextFile(program, text, &sheet);
}

void AdoptImportedTable(run::Program& program, table::ImportedTable&& imported) {
    program.Table.EntryErrorList = NumericColumnErrors(imported);
    // The views hear of the imported table when its names are settled.
    table::ChangeBatch batch(program.Data);
    program.Data.Replace(std::move(imported.Model));
    table::ShortenVariableNames(program.Data.Cases, program.Data.Dictionary);
    run::CheckImportedVariableNames(program);
}

// The native file an import is saved as: the name with extension ".kvd", or what the user
// gives instead of overwriting; an empty answer takes the first free new_<i>.kvd beside the
// imported file. Nothing when the user cancels the new name.
std::optional<std::filesystem::path> ImportTarget(run::Program& program, const std::filesystem::path& file) {
    ui::Host& host = program.Host();
    std::filesystem::path target = std::filesystem::path(file).replace_extension(".kvd");
    std::error_code error;
    while (std::filesystem::exists(target, error)) {
        const std::string shown = target.string();
        if (host.AskYesNo(program.Text("The file (" + shown + ") already exists. Do you want to overwrite it?",
                                       "A fájl (" + shown + ") már létezik. Felül akarja írni?"),
                          ui::YesRisk::LosesWork) == ui::Answer::Yes) {
            return target;
        }
        std::optional<std::string> answer = host.InputBox(
            program.Text("Specify a new filename", "Adjon meg egy új fájlnevet"),
            program.Text("Type a new name for the data file (.kvd) of the imported table.\n"
                         "A name without a folder is saved beside the imported file;\n"
                         "an empty field takes the first free name new_<number>.kvd.",
                         "Írja be az importált tábla adatfájljának (.kvd) új nevét.\n"
                         "A mappa nélküli név az importált fájl mellé kerül;\n"
                         "üres mezővel az első szabad new_<szám>.kvd nevet kapja."),
            shown);
        if (!answer) return std::nullopt;
        if (answer->empty()) {
            for (int i = 1; i <= 10000; ++i) {
                std::filesystem::path candidate = file.parent_path() / ("new_" + std::to_string(i) + ".kvd");
                if (!std::filesystem::exists(candidate, error)) return candidate;
            }
            // Every numbered name is taken: the last one is asked about again.
            target = file.parent_path() / "new_10000.kvd";
            continue;
        }
        target = std::filesystem::path(*answer).replace_extension(".kvd");
        if (target.is_relative()) target = file.parent_path() / target;
    }
    return target;
}

// What follows every successful read: names, lists, grids' cursors and the dialogs.
// An imported table that could not be saved stays marked as changed, so that closing asks for it.
void CompleteOpening(run::Program& program, const std::filesystem::path& file, const std::filesystem::path& document,
                     bool onDisk) {
    app::MainWindow& main = program.Window<app::MainWindow>();
    main.saveDataFileDialog.FileName = document.string();
    main.saveDataFileDialog.InitialDir = file.parent_path();
    program.Window<pattern::PatternDialog>().imputedDataFile.Text = table::ReplaceExtension(file.string(), "_imp");
    main.Caption = "Tesmora: " + document.string();
    program.Table.DocumentPath = document;
    program.Table.DataFileFolder = document.parent_path();
    program.Table.OpenedFilePath = file;
    RecordLoadedFile(program, std::filesystem::path(file).replace_extension(".kvd"));
    run::CheckVariableNames(program);
    RecordNewestFile(program, document);

    ResetAnalysisDialogs(program);
    main.cellDialogButton.Visible = false;
    main.groupKindBox.Visible = false;
    program.Frame.DataDir = file.parent_path();
    program.Frame.DataFilePath = file;
    main.dataGrid.SelectCell(1, 1);
    main.variableGrid.SelectCell(1, 1);
    main.RememberDataCell();
    main.ShowSelectedVariable();
    program.Frame.CurrentTable = "DataTabl";
    FillVariableListBox(program);
    main.exportFileDialog.InitialDir = file.parent_path();
    if (onDisk) program.Data.MarkUnchanged();
    // What the reading, an import and its save freed goes back to the system.
    io::ReturnFreedMemory();
}

}  // namespace

bool OpenDataFile(run::Program& program, const std::filesystem::path& named) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(named, error);
    const FileKind kind = KindOf(file);
    if (kind == FileKind::Unknown) {
        program.Message("This type of file cannot be opened: " + file.string(),
                        "Ez a fájltípus nem nyitható meg: " + file.string(), ui::MessageKind::Error);
        return false;
    }
    if (!run::SaveChangesBeforeLeaving(
            program, program.Text("Do you want to save current project?", "El akarja menteni az aktuális projektet?")))
        return false;

    if (kind == FileKind::Native) {
        if (!run::ReadDataFile(program, file)) return false;
        CompleteOpening(program, file, file, true);
        return true;
    }

    program.Host().SetBusy(true);
    std::optional<table::ImportedTable> imported;
    std::vector<std::uint8_t> porTypeMarks;
    try {
        switch (kind) {
            case FileKind::Portable: imported = ImportPortableFile(program, file, porTypeMarks); break;
            case FileKind::Spss: imported = ImportSavFile(program, file); break;
            case FileKind::Excel: imported = ImportExcelFile(program, file); break;
            default: imported = ImportTextFile(program, file); break;
        }
    } catch (const std::bad_alloc&) {
        SayNoMemory(program, file);
    } catch (const std::length_error&) {
        SayNoMemory(program, file);
    }
    // An import that failed or was cancelled, or whose native file's new name was cancelled, leaves
    // the table as it was.
    const std::optional<std::filesystem::path> target = imported ? ImportTarget(program, file) : std::nullopt;
    if (!target) {
        program.Host().SetBusy(false);
        return false;
    }
    AdoptImportedTable(program, std::move(*imported));
    // The marks of the last portable file stay through the reading of other files.
    if (kind == FileKind::Portable) program.Table.PorTypeMarks = std::move(porTypeMarks);
    // The imported file stays on disk: its copy is not waited for until the disk has it.
    const bool saved = run::SaveDataFile(program, *target, io::Durability::Scratch);
    CompleteOpening(program, file, *target, saved);
    program.Host().SetBusy(false);
    if (!program.Table.EntryErrorList.empty()) run::ShowErrorList(program, program.Table.EntryErrorList, false);
    return true;
}

}  // namespace tesmora::tablewindows
