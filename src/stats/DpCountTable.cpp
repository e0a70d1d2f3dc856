/*
 * Writes a count grid as a titled table cut into column blocks. WriteDpCountTable walks the
 * columns in steps of BlockWidth, and WriteBlock prints each block's header, one row per DP and an
 * optional Total row. Every block repeats all the rows.
 */
#include "stats/DpCountTable.hpp"

#include <algorithm>
#include <string>

namespace tesmora::stats {

namespace {

constexpr int BlockWidth = 10;

struct Block {
    int First = 0;
    int Last = 0;
    bool WithTotals = false;  // the last block carries the totals
};

void WriteBlock(run::ReportWriter& report, std::string_view cornerLabel, std::string_view headLabel,
                const CountGrid& counts, int rows, const Block& block, bool withTotals) {
    // The head label gets its own line only when it differs from the corner label.
    if (headLabel != cornerLabel) report.Line("\t" + std::string(headLabel));
    report.Write(cornerLabel);
    for (int i = block.First; i <= block.Last; ++i) report.Write("\tDP" + std::to_string(i));
    if (block.WithTotals) report.Write("\tTotal");
    report.EndLine();
    auto writeCount = [&](std::int32_t count) { report.Write("\t" + std::to_string(count)); };
    for (int j = 1; j <= rows; ++j) {
        report.Write("DP" + std::to_string(j));
        for (int i = block.First; i <= block.Last; ++i) writeCount(counts.at(j).at(i));
        if (block.WithTotals) writeCount(counts.at(j).at(0));
        report.EndLine();
    }
    // The Total row comes from the caller's flag and appears in every block. The Total column
    // appears only in the block flagged as the last.
    if (withTotals) {
        report.Write("Total");
        for (int i = block.First; i <= block.Last; ++i) writeCount(counts.at(0).at(i));
        if (block.WithTotals) writeCount(counts.at(0).at(0));
        report.EndLine();
    }
    report.EndLine();
}

}  // namespace

void WriteDpCountTable(run::ReportWriter& report, std::string_view title, std::string_view cornerLabel,
                       std::string_view headLabel, const CountGrid& counts, int rows, int columns, bool withTotals) {
    report.Line(title);
    // With 23 columns the blocks are 1-10, 11-20 and 21-23, and only 21-23 carries the totals
    // column.
    for (int first = 1; first <= columns; first += BlockWidth) {
        const int last = std::min(first + BlockWidth - 1, columns);
        WriteBlock(report, cornerLabel, headLabel, counts, rows, {first, last, withTotals && last == columns},
                   withTotals);
    }
}

}  // namespace tesmora::stats
