#pragma once
// What becomes of the table's document on screen, which only the application shell knows: the
// main window's caption and file dialogs, the recent-files list, the windows over the table, the
// grids' current cell and the opening of a data file of any kind. The shell implements it and the
// program installs it when it is made; the run services and the families reach the shell only
// through it.

#include <filesystem>

namespace tesmora::run {

class DocumentPort {
public:
    virtual ~DocumentPort() = default;

    // The table was read from a native file, which is now the current document: the caption, the
    // save dialog's name, the recent-files list and the new-table window follow it.
    virtual void DataFileRead(const std::filesystem::path& file) = 0;
    // The table was written to a file: the recent-files list takes it at its top.
    virtual void DataFileWritten(const std::filesystem::path& file) = 0;
    // The file is the current document now: the caption shows it.
    virtual void DocumentNamed(const std::filesystem::path& file) = 0;
    // Opens a data file of any kind as File > Open does, import and questions included. False
    // when no file was read.
    virtual bool OpenDataFile(const std::filesystem::path& file) = 0;
    // Makes the cell of the table (its column and case) the grids' current cell and shows it on
    // the page shown; a cell the table does not have is ignored.
    virtual void ShowCell(int col, int row) = 0;
};

}  // namespace tesmora::run
