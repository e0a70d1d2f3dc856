/*
 * Writes the open table as an SPSS fixed-column data file plus the syntax that reads it.
 * SpssExportVariables first fixes the names, field widths and columns. The records are then built
 * in blocks by the workers, and the syntax text is generated, each into its own atomic writer. The
 * commits are ordered so the outcome is reported once, as an error or as success with any
 * renamings.
 */
#include "datamgmt/SpssExport.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datamgmt/SpssSyntax.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "run/Program.hpp"

namespace tesmora::datamgmt {

namespace {

// The records of the cases into the writer, blocks of them made by the workers and written in
// their order.
void WriteDataRecords(io::AtomicFileWriter& out, const ui::GridStore& data, const std::vector<SpssVariable>& variables,
                      char decimalSep) {
    constexpr std::size_t kRecordsPerBlock = 4096;
    // Row 0 is the header, so the cases are rows 1 to RowCount()-1; an empty grid gives no blocks.
    const std::size_t cases = data.RowCount() > 0 ? data.RowCount() - 1 : 0;
    // Blocks of 4096 cases, rounded up: 10000 cases make 3 blocks, the last covering rows 8193 to
    // 10000.
    const std::size_t blocks = (cases + kRecordsPerBlock - 1) / kRecordsPerBlock;
    std::vector<std::string> made(blocks);
    // One SpssExportCells per worker, picked by the worker index a block runs on, so no two
    // threads share scratch buffers.
    std::vector<SpssExportCells> cells(io::WorkerCount());
    io::RunInOrder(
        blocks,
        [&](std::size_t block, std::size_t worker) {
            const std::size_t first = block * kRecordsPerBlock + 1;
            const std::size_t end = std::min(first + kRecordsPerBlock, cases + 1);
            AppendSpssRecords(made[block], data, first, end, variables, decimalSep, cells[worker]);
        },
        [&](std::size_t block) {
            // Blocks reach the writer in block order. Each block's text is released once written,
            // so finished blocks do not pile up in memory.
            out.Write(made[block]);
            std::string().swap(made[block]);
        });
}

std::string RenamingList(const std::vector<std::pair<std::string, std::string>>& renamed) {
    std::string list;
    for (const auto& [shortName, exportName] : renamed) list += (list.empty() ? "" : ", ") + shortName + " -> " + exportName;
    return list;
}

}  // namespace

bool ExportToSpss(run::Program& program, const std::filesystem::path& dataFile,
                  const std::filesystem::path& syntaxFile) {
    const char decimalSep = program.Frame.DecimalSep;
    const ui::GridStore& data = program.Data.Cases.Store();
    const SpssExportTable table = SpssExportVariables(data, program.Data.Dictionary.Store(), decimalSep);
    const std::vector<SpssVariable>& variables = table.Variables;
    // The last variable's field ends each record, so its End is the record length. A longer record
    // is only warned of.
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
    // When both are fine, the data file is committed first, and the syntax file only if that
    // commit succeeded.
    io::WriteResult written = failed.Ok() ? dataOut.Commit() : failed.Commit();
    if (written) written = syntaxOut.Commit();
    if (!written) {
        program.Message("The file could not be written:\n" + written.Error(true),
                        "A fájl írása nem sikerült:\n" + written.Error(false), ui::MessageKind::Error);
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
