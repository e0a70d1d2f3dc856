#pragma once
// The data matrix of a .kvd file: one line per case, its cells TAB-separated. The lines are
// first looked over without storing anything, so that a table the file cannot fill is refused
// before it is allocated; then they are parsed in blocks on worker threads.

#include <cstdint>
#include <vector>

#include "io/ByteSource.hpp"
#include "table/KvdFile.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::table {

// Consecutive case lines, their line ends included (but for the last case line's).
struct CaseBlock {
    std::uint64_t Offset = 0;
    std::size_t Size = 0;
    int FirstCase = 1;
    int Cases = 0;
};

struct CaseLineScan {
    // Case lines found: all lines up to the last one that is not empty, and at least the cases
    // declared when the file holds as many lines.
    int Lines = 0;
    std::uint64_t Tabs = 0;  // field separators in them
    // Whether everything from the first case line to the end of the file is valid UTF-8.
    bool Utf8 = true;
    std::vector<CaseBlock> Blocks;  // the lines found, about 256 kB a block
};

CaseLineScan ScanCaseLines(const io::ByteSource& source, std::uint64_t start, int cases);

// How the cells of the case lines are read.
struct CaseLineFormat {
    std::vector<bool> Numeric;  // for each column of the grid; column 0 holds the case numbers
    bool Cp1250 = false;        // the file's text is Windows-1250, else UTF-8
    char DecimalSep = '.';
};

// Adds the scanned case lines to the data grid, which holds the title row and the format's
// columns. Numbers of numeric columns are normalised (NormalizeNumberText). Progress is told
// every 1000 cases. False when the file no longer holds the lines the scan found.
bool ParseCaseLines(const io::ByteSource& source, const CaseLineScan& scan, const CaseLineFormat& format,
                    ui::GridStore& data, const ReadProgress& progress);

}  // namespace tesmora::table
