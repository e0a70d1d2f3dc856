#include "stats/DpCountTable.hpp"

#include <algorithm>

namespace tesmora::stats {

namespace {

constexpr int BlockWidth = 10;

struct Block {
    int First = 0;
    int Last = 0;
    bool WithTotals = false;  // the last block carries the totals
};

void WriteBlock(std::ostream& report, std::string_view cornerLabel, std::string_view headLabel,
                const CountGrid& counts, int rows, const Block& block, bool withTotals) {
    if (headLabel != cornerLabel) report << '\t' << headLabel << '\n';
    report << cornerLabel;
    for (int i = block.First; i <= block.Last; ++i) report << "\tDP" << i;
    if (block.WithTotals) report << "\tTotal";
    report << '\n';
    for (int j = 1; j <= rows; ++j) {
        report << "DP" << j;
        for (int i = block.First; i <= block.Last; ++i) report << '\t' << counts.at(j).at(i);
        if (block.WithTotals) report << '\t' << counts.at(j).at(0);
        report << '\n';
    }
    if (withTotals) {
        report << "Total";
        for (int i = block.First; i <= block.Last; ++i) report << '\t' << counts.at(0).at(i);
        if (block.WithTotals) report << '\t' << counts.at(0).at(0);
        report << '\n';
    }
    report << '\n';
}

}  // namespace

void WriteDpCountTable(std::ostream& report, std::string_view title, std::string_view cornerLabel,
                       std::string_view headLabel, const CountGrid& counts, int rows, int columns, bool withTotals) {
    report << title << '\n';
    for (int first = 1; first <= columns; first += BlockWidth) {
        const int last = std::min(first + BlockWidth - 1, columns);
        WriteBlock(report, cornerLabel, headLabel, counts, rows, {first, last, withTotals && last == columns},
                   withTotals);
    }
}

}  // namespace tesmora::stats
