// Reads arbitrary bytes as a data file and, when the reader accepts them, exports the table for
// SPSS: every case must be one record as long as the syntax declares, every variable and recoded
// variable must have a name of its own that a syntax reader takes, every number format must keep
// to what the F format allows, and the syntax must be UTF-8 lines whose texts cannot end a line.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "datamgmt/SpssSyntax.hpp"
#include "io/TextCodec.hpp"
#include "table/KvdFile.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

using namespace tesmora;

namespace {

bool IsReservedWord(std::string_view name) {
    for (std::string_view word : {"ALL", "AND", "BY", "EQ", "GE", "GT", "LE", "LT", "NE", "NOT", "OR", "TO", "WITH"}) {
        if (name == word) return true;
    }
    return false;
}

// A name of at most 8 characters that starts with a letter or "@", holds letters, digits and
// "." "_" "$" "#" "@" only, does not end in "." and is no reserved word. Characters beyond ASCII
// are letters here, as the Hungarian ones are.
bool IsValidName(const std::string& name) {
    if (name.empty() || table::Utf8Length(name) > 8 || name.back() == '.' || IsReservedWord(name)) return false;
    const auto first = static_cast<unsigned char>(name.front());
    if (!(first >= 0x80 || first == '@' || (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        return false;
    }
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        const bool allowed = u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                             std::string_view("._$#@").find(c) != std::string_view::npos;
        if (!allowed) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char separator : {'.', ','}) {
        table::ReadResult read = table::ParseDataFile(bytes, separator);
        if (read.Outcome != table::ReadOutcome::Ok) continue;
        const datamgmt::SpssExportTable exported =
            datamgmt::SpssExportVariables(read.Model.Data, read.Model.Vars, separator);
        std::set<std::string> names;
        int recordLength = 0;
        for (const datamgmt::SpssVariable& variable : exported.Variables) {
            for (const std::string* name : {&variable.Name, &variable.RecodedName}) {
                if (name == &variable.RecodedName && name->empty()) continue;
                if (!IsValidName(*name) || !names.insert(table::UpperCaseHu(*name)).second) __builtin_trap();
            }
            const datamgmt::SpssField& field = variable.Field;
            if (field.Start != recordLength + 1 || field.Width < 1) __builtin_trap();
            if (field.Numeric && (field.Width > 40 || field.Decimals > 16 || field.Decimals >= field.Width)) {
                __builtin_trap();
            }
            recordLength = field.End();
        }
        std::string records;
        datamgmt::SpssExportCells cells;
        const std::size_t rows = read.Model.Data.RowCount();
        datamgmt::AppendSpssRecords(records, read.Model.Data, 1, rows, exported.Variables, separator, cells);
        const auto recordSize = static_cast<std::size_t>(recordLength) + 2;
        if (records.size() != (rows > 1 ? rows - 1 : 0) * recordSize) __builtin_trap();
        for (std::size_t start = 0; start < records.size(); start += recordSize) {
            const std::string_view record = std::string_view(records).substr(start, recordSize);
            if (HasLineBreak(record.substr(0, recordSize - 2)) || !record.ends_with("\r\n")) __builtin_trap();
        }
        datamgmt::SpssSyntaxOptions options;
        options.DataFile = "/tmp/export.dat";
        options.DecimalComma = separator == ',';
        const std::string syntax = datamgmt::SpssSyntaxText(exported.Variables, options);
        if (!io::IsValidUtf8(syntax) || syntax.size() < 2 || !syntax.ends_with("\r\n")) __builtin_trap();
        for (std::size_t start = 0; start < syntax.size();) {
            const std::size_t end = syntax.find("\r\n", start);
            if (HasLineBreak(std::string_view(syntax).substr(start, end - start))) __builtin_trap();
            start = end + 2;
        }
    }
    return 0;
}
