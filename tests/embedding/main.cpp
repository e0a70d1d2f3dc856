// Reads a data file with the core library and writes its cells as a workbook, so that both the
// library and its own dependencies are linked: embedded_reader <file.kvd> <out.xlsx>
#include <iostream>
#include <string>
#include <vector>

#include "run/ReportCopies.hpp"
#include "table/KvdFile.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embedded_reader <file.kvd> <out.xlsx>\n";
        return 2;
    }
    tesmora::table::ReadResult read = tesmora::table::ReadDataFileAt(argv[1], '.');
    if (read.Outcome != tesmora::table::ReadOutcome::Ok) {
        std::cerr << "cannot read " << argv[1] << ": " << read.Problem.English << "\n";
        return 1;
    }
    const tesmora::ui::GridStore& data = read.Model.Data;
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < data.RowCount(); ++row) {
        std::string line;
        for (std::size_t col = 0; col < data.ColCount(); ++col) {
            if (col > 0) line += '\t';
            line += data.Get(col, row);
        }
        lines.push_back(line);
    }
    return tesmora::run::WriteReportWorkbook(argv[2], lines, "cells", '.').Ok ? 0 : 1;
}
