#include "datamgmt/SpssExport.hpp"

#include <string>
#include <utility>
#include <vector>

#include "datamgmt/SpssSyntax.hpp"
#include "frame/Program.hpp"
#include "io/FileIo.hpp"

namespace tesmora::datamgmt {

namespace {

// One record per case into the writer.
void WriteDataRecords(io::AtomicFileWriter& out, const ui::GridStore& data, const std::vector<SpssVariable>& variables,
                      char decimalSep) {
    constexpr std::size_t kFlushSize = 1 << 20;
    std::string bytes;
    for (std::size_t row = 1; row < data.RowCount(); ++row) {
        AppendSpssRecord(bytes, data, row, variables, decimalSep);
        bytes += "\r\n";
        if (bytes.size() >= kFlushSize) {
            out.Write(bytes);
            bytes.clear();
        }
    }
    out.Write(bytes);
}

std::string RenamingList(const std::vector<std::pair<std::string, std::string>>& renamed) {
    std::string list;
    for (const auto& [shortName, exportName] : renamed) list += (list.empty() ? "" : ", ") + shortName + " -> " + exportName;
    return list;
}

}  // namespace

bool ExportToSpss(frame::Program& program, const std::filesystem::path& dataFile,
                  const std::filesystem::path& syntaxFile) {
    const char decimalSep = program.Frame.DecimalSep;
    const ui::GridStore& data = program.Data.Cases.Store();
    const SpssExportTable table = SpssExportVariables(data, program.Data.Dictionary.Store(), decimalSep);
    const std::vector<SpssVariable>& variables = table.Variables;
    if (!variables.empty() && variables.back().Field.End() > SpssRecordLength) {
        const std::string warning = "The length of one data record exceeds " + std::to_string(SpssRecordLength) +
                                    " characters. Running SPSS syntax may be problematic.";
        program.Message(warning, warning, ui::MessageKind::Warning);
    }
    SpssSyntaxOptions options;
    options.DataFile = dataFile.string();
    options.DecimalComma = decimalSep == ',';
    options.English = program.Frame.UiEnglish;

    io::AtomicFileWriter dataOut(dataFile);
    WriteDataRecords(dataOut, data, variables, decimalSep);
    io::AtomicFileWriter syntaxOut(syntaxFile);
    syntaxOut.Write(SpssSyntaxText(variables, options));

    // Neither file is put in place unless both were written whole.
    io::AtomicFileWriter& failed = dataOut.Ok() ? syntaxOut : dataOut;
    io::WriteResult written = failed.Ok() ? dataOut.Commit() : failed.Commit();
    if (written) written = syntaxOut.Commit();
    if (!written) {
        program.Message("The file could not be written:\n" + written.Error,
                        "A fájl írása nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return false;
    }
    std::string english = "SPSS data and syntax files have been succesfully created.";
    std::string hungarian = "Az SPSS adatfájl és syntax fájl sikeresen létrejött.";
    if (!table.Renamed.empty()) {
        const std::string list = RenamingList(table.Renamed);
        english += "\nThese variables have new names in the syntax, as their names would coincide: " + list;
        hungarian += "\nEzek a változók új nevet kaptak a syntax fájlban, mert a nevük egybeesne: " + list;
    }
    program.Message(english, hungarian);
    return true;
}

}  // namespace tesmora::datamgmt
