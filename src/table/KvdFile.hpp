#pragma once
// The native data file (.kvd): a header, one block of key-value lines per variable, then one
// TAB-separated line per case. This module only turns bytes into a table and a table into a
// file; what a load or a save does to the program is in frame/DataFiles.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::table {

// A table apart from the windows, laid out as the data grid and the variable-definition grid.
// Row 0 of Vars (the column titles) is left empty by the reader.
struct TableModel {
    ui::GridStore Data;
    ui::GridStore Vars;
};

enum class ReadOutcome { Ok, NotTesmoraFile, Damaged };

// What is wrong with a file that cannot be read, in both interface languages.
struct ReadProblem {
    std::string English;
    std::string Hungarian;
};

struct ReadResult {
    ReadOutcome Outcome = ReadOutcome::Damaged;
    ReadProblem Problem;
    TableModel Model;  // complete only when Outcome is Ok
    // The cases the header counts; the model may hold more, from case lines appended below them.
    int DeclaredCases = 0;
};

// Called when the data matrix starts (done 0) and every 1000 cases.
using ReadProgress = std::function<void(int done, int cases)>;
// Called before every 1000th case line and after the last one.
using WriteProgress = std::function<void(int written)>;

ReadResult ParseDataFile(std::string_view bytes, char decimalSep, const ReadProgress& progress = {});
// Reads the file block by block: the file is never held in memory whole.
ReadResult ReadDataFileAt(const std::filesystem::path& path, char decimalSep, const ReadProgress& progress = {});

// Writes the table atomically: the named file is replaced only when the whole table is written,
// and a kept file only once it is on disk.
io::WriteResult WriteDataFile(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                              const WriteProgress& progress = {}, io::Durability durability = io::Durability::Kept);

// A block of the table: variables (data columns, written in this order) and cases
// FirstRow..LastRow (none when LastRow < FirstRow).
struct TablePart {
    std::vector<std::size_t> Columns;
    std::size_t FirstRow = 1;
    std::size_t LastRow = 0;
};
// Writes the block atomically as a data file of its own.
io::WriteResult WriteDataFilePart(const std::filesystem::path& path, const ui::GridStore& data,
                                  const ui::GridStore& vars, const TablePart& part, const WriteProgress& progress = {},
                                  io::Durability durability = io::Durability::Kept);

// TAB, CR and LF cannot stand in a cell or a key-value line of the file; the writer puts them
// as ESC followed by "t", "r" or "n" (and ESC itself as two ESCs), and a character that
// Windows-1250 cannot hold as ESC, "u" and its code point in six hex digits ("\x1Bu0000F1" for
// "ñ"). The reader turns them back. Files without ESC, all older files among them, read
// unchanged. A table whose Windows-1250 bytes would all read as UTF-8 has every character beyond
// ASCII escaped, so that the file cannot be read as other text.
enum class Escaping { BeyondCp1250, BeyondAscii };
std::string EscapeField(std::string_view text, Escaping escaping = Escaping::BeyondCp1250);
std::string UnescapeField(std::string_view text);

}  // namespace tesmora::table
