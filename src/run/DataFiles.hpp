#pragma once
// Loading and saving the native data file as the program's document: the table, its document
// path and what the user is told. What follows on screen (caption, recent-files list, the windows
// over the table) the shell does through the program's document port.

#include <filesystem>
#include <string>

#include "io/FileIo.hpp"
#include "table/KvdFile.hpp"

namespace tesmora::run {

class Program;

// Replaces the table by the file's and runs what follows a load (names, caption, recent-files
// list, name check, dialog reset). A foreign or damaged file is reported and changes nothing.
bool ReadDataFile(Program& program, const std::filesystem::path& file);

// Writes the table to the file, records it in the recent-files list and says "Saved: ". The
// current document and the caption stay as they are, so side files can be written with it.
bool SaveDataFile(Program& program, const std::filesystem::path& file,
                  io::Durability durability = io::Durability::Kept);
// Save As: writes the table, then the file becomes the current document.
bool SaveDocumentAs(Program& program, const std::filesystem::path& file);
// Save: writes the table to the current document.
bool SaveCurrentDocument(Program& program);
// Before the table is given up (another file read in, a new table, the program's end): a table
// with unsaved changes is saved when the user answers Yes to `question` (Yes, No, Cancel). False
// when the user cancelled or the save failed: the caller keeps the table as it is then.
bool SaveChangesBeforeLeaving(Program& program, const std::string& question);

// The file dialogs' file type of a data file to save, in the user's language.
std::string DataFileFilter(const Program& program);

// Case lines below those the header counts (a collecting script appends them) are read as
// cases; the user learns that the file says otherwise.
void TellUncountedCases(Program& program, const table::ReadResult& result);

}  // namespace tesmora::run
