#include "datamgmt/SpssExport.hpp"

#include <string>
#include <vector>

#include "datamgmt/SpssSyntax.hpp"
#include "frame/MainWindow.hpp"
#include "frame/TextHelpers.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/TabExport.hpp"
#include "table/TextParts.hpp"

namespace tesmora::datamgmt {

namespace {

// Labels of codes and intervals are written up to this many characters.
constexpr std::size_t kValueLabelLength = 80;

std::vector<table::LabelEntry> GroupLabels(frame::Program& program, int row, table::GroupKind kind) {
    if (kind == table::GroupKind::None) return {};
    table::LabelParse parsed = kind == table::GroupKind::Codes ? table::LoadValueLabels(program, row)
                                                               : table::LoadIntervalLabels(program, row);
    for (table::LabelEntry& entry : parsed.Entries) entry.Name = table::Utf8Prefix(entry.Name, kValueLabelLength);
    return std::move(parsed.Entries);
}

// The variables of the table as the export writes them, their fields side by side.
std::vector<SpssVariable> ExportVariables(frame::Program& program) {
    table::LoadMissingSpecs(program);
    const ui::StringGrid& vars = program.MainWindow().variableGrid;
    const ui::GridStore& data = program.MainWindow().dataGrid.Store();
    const char decimalSep = program.Frame.DecimalSep;
    std::vector<SpssVariable> variables;
    int start = 1;
    for (int i = 1; i < vars.RowCount(); ++i) {
        SpssVariable variable;
        variable.Name = SpssExportName(vars.CellView(table::VarShortName, i));
        variable.Label = vars.Cell(table::VarLongName, i);
        SpssField& field = variable.Field;
        field.Numeric = vars.CellView(table::VarType, i).starts_with("num");
        if (static_cast<std::size_t>(i) < data.ColCount()) {
            for (std::size_t row = 1; row < data.RowCount(); ++row) {
                WidenField(field, data.Get(static_cast<std::size_t>(i), row), decimalSep);
            }
        }
        SettleWidth(field);
        field.Start = start;
        start += field.Width;
        variable.MissingKind = program.Table.MissingKind[static_cast<std::size_t>(i)];
        variable.MissingValues = program.Table.MissingValues[static_cast<std::size_t>(i)];
        variable.Groups = table::GroupTypeOf(vars.CellView(table::VarGroupKind, i));
        variable.Labels = GroupLabels(program, i, variable.Groups);
        variables.push_back(std::move(variable));
    }
    return variables;
}

// The serial of the first recoded variable: 1 while "Var" or one of "Var0" to "Var9" is no
// variable's name, else the number of the first free name of that series.
int FirstRecodeSerial(frame::Program& program) {
    if (!frame::ShortNameExists(program, "Var")) return 1;
    for (int k = 0; k < 100; ++k) {
        if (!frame::ShortNameExists(program, "Var" + std::to_string(k))) return k <= 9 ? 1 : k;
    }
    return 1;
}

// One record per case into the writer, in Windows-1250; the count of characters it cannot hold.
std::size_t WriteDataRecords(io::AtomicFileWriter& out, const ui::GridStore& data,
                             const std::vector<SpssVariable>& variables, char decimalSep) {
    constexpr std::size_t kFlushSize = 1 << 20;
    std::size_t unwritable = 0;
    std::string line;
    std::string bytes;
    for (std::size_t row = 1; row < data.RowCount(); ++row) {
        line.clear();
        for (std::size_t j = 0; j < variables.size(); ++j) {
            const auto cell = j + 1 < data.ColCount() ? data.Get(j + 1, row) : ui::CellText{};
            AppendField(line, variables[j].Field, cell, decimalSep);
        }
        line += "\r\n";
        io::Cp1250Text encoded = io::EncodeCp1250(line);
        unwritable += encoded.Unwritable;
        bytes += encoded.Bytes;
        if (bytes.size() >= kFlushSize) {
            out.Write(bytes);
            bytes.clear();
        }
    }
    out.Write(bytes);
    return unwritable;
}

}  // namespace

bool ExportToSpss(frame::Program& program, const std::filesystem::path& dataFile,
                  const std::filesystem::path& syntaxFile) {
    const std::vector<SpssVariable> variables = ExportVariables(program);
    if (!variables.empty() && variables.back().Field.End() > SpssRecordLength) {
        const std::string warning = "The length of one data record exceeds " + std::to_string(SpssRecordLength) +
                                    " characters. Running SPSS syntax may be problematic.";
        program.Message(warning, warning, ui::MessageKind::Warning);
    }
    const char decimalSep = program.Frame.DecimalSep;
    SpssSyntaxOptions options;
    options.DataFile = dataFile.string();
    options.DecimalComma = decimalSep == ',';
    options.English = program.Frame.UiEnglish;
    options.FirstSerial = FirstRecodeSerial(program);

    io::AtomicFileWriter dataOut(dataFile);
    std::size_t unwritable = WriteDataRecords(dataOut, program.MainWindow().dataGrid.Store(), variables, decimalSep);
    io::AtomicFileWriter syntaxOut(syntaxFile);
    io::Cp1250Text syntax = io::EncodeCp1250(SpssSyntaxText(variables, options));
    unwritable += syntax.Unwritable;
    syntaxOut.Write(syntax.Bytes);

    // Neither file is put in place unless both were written whole.
    io::AtomicFileWriter& failed = dataOut.Ok() ? syntaxOut : dataOut;
    io::WriteResult written = failed.Ok() ? dataOut.Commit() : failed.Commit();
    if (written) written = syntaxOut.Commit();
    if (!written) {
        program.Message("The file could not be written:\n" + written.Error,
                        "A fájl írása nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return false;
    }
    program.Message("SPSS data and syntax files have been succesfully created.",
                    "Az SPSS adatfájl és syntax fájl sikeresen létrejött.");
    table::WarnOfUnwritableCharacters(program, unwritable);
    return true;
}

}  // namespace tesmora::datamgmt
