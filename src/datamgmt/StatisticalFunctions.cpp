#include "datamgmt/StatisticalFunctions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "io/OrderedBlocks.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/ResultVariable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

struct StatisticNames {
    const char* Base;
    const char* English;    // before the names
    const char* Hungarian;  // around or after them
};

constexpr std::array<StatisticNames, 8> kNames = {{
    {"MEAN", "MEAN of variables: ", "Átlag("},
    {"SD", "SD of variables: ", "Szórás("},
    {"VARI", "VARIANCE of variables: ", "Variancia("},
    {"MIN", "MINIMUM of variables: ", "Min("},
    {"MAX", "MAXIMUM of variables: ", "Max("},
    {"MED", "MEDIAN of variables: ", "Medián("},
    {"VALID", "NUMBER of usable values of variables: ", " érvényes értékeinek a száma"},
    {"MISS", "NUMBER of missing values of variables: ", " hiányzó értékeinek a száma"},
}};

const StatisticNames& NamesOf(CaseStatistic statistic) { return kNames[static_cast<std::size_t>(statistic) - 1]; }

// Two passes: the mean first, then the squares of the deviations, so that large values with a
// small spread keep their digits.
double Variance(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0;
    for (double x : values) squares += (x - mean) * (x - mean);
    return std::max(squares / (n - 1), 0.0);
}

double Median(std::vector<double>& values) {
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2;
}

// Blocks of cases read and computed side by side on worker threads, each into a block of cells
// of its own that the result variable takes in one step. A worker reads its block a few cases at
// a time, so that their values stay in its cache until the cases are computed. The workers only
// read the grid and the table: a cell not held as a number is parsed from its text, as the case
// readers would parse it.
constexpr std::size_t kCaseBlock = 16384;
constexpr std::size_t kCasesAtOnce = 128;

std::vector<ui::RowBlock> ComputeCaseBlocks(run::Program& program, CaseStatistic statistic,
                                            const std::vector<int>& columns) {
    const ui::CellTable& data = program.Data.Cases;
    const table::TableState& table = program.Table;
    const char sep = program.Frame.DecimalSep;
    const std::size_t cases = static_cast<std::size_t>(std::max(data.RowCount() - 1, 0));
    const std::size_t chosen = columns.size();
    std::vector<bool> userMissing;
    for (int column : columns) {
        userMissing.push_back(static_cast<std::size_t>(column) < table.MissingKind.size() &&
                              table.MissingKind[static_cast<std::size_t>(column)] != 0);
    }
    std::vector<ui::RowBlock> cells;
    for (std::size_t first = 0; first < cases; first += kCaseBlock)
        cells.emplace_back(1, std::min(kCaseBlock, cases - first));
    // A block's values of the cases at hand, column after column, and one case's usable values. Each
    // block has its own, so that no two workers write to one cache line.
    struct Buffers {
        std::vector<double> Values;
        std::vector<double> Usable;
    };
    // Cases [first, first + count) into the block's cells from row `at` on, with the worker's buffers.
    const auto computeCases = [&](std::size_t first, std::size_t count, ui::RowBlock& block, std::size_t at,
                                  Buffers& buffer) {
        const int firstRow = static_cast<int>(first) + 1;
        for (std::size_t j = 0; j < chosen; ++j) {
            const int col = columns[j];
            const bool hasMissing = userMissing[j];
            double* values = buffer.Values.data() + j * kCasesAtOnce;
            data.StoredNumbers(col, firstRow, static_cast<int>(count), values);
            for (std::size_t i = 0; i < count; ++i) {
                double x = values[i];
                if (std::isnan(x)) {
                    const int row = firstRow + static_cast<int>(i);
                    x = table::ReadCellNumber(data.CellView(col, row), sep).value_or(x);
                }
                if (hasMissing && table::IsUserMissing(table, col, x)) x = std::nan("");
                values[i] = x;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            buffer.Usable.clear();
            for (std::size_t j = 0; j < chosen; ++j) {
                const double x = buffer.Values[j * kCasesAtOnce + i];
                if (!std::isnan(x)) buffer.Usable.push_back(x);
            }
            block.Set(0, at + i, CaseStatisticText(statistic, buffer.Usable, static_cast<int>(chosen), sep));
        }
    };
    const auto computeBlock = [&](std::size_t block, std::size_t) {
        Buffers buffer;
        buffer.Values.resize(chosen * kCasesAtOnce);
        buffer.Usable.reserve(chosen);
        const std::size_t start = block * kCaseBlock;
        const std::size_t end = start + cells[block].RowCount();
        for (std::size_t first = start; first < end; first += kCasesAtOnce)
            computeCases(first, std::min(kCasesAtOnce, end - first), cells[block], first - start, buffer);
    };
    io::RunInOrder(cells.size(), computeBlock, [](std::size_t) {});
    return cells;
}

}  // namespace

std::string CaseStatisticText(CaseStatistic statistic, std::vector<double>& usable, int chosen, char decimalSep) {
    const int n = static_cast<int>(usable.size());
    if (statistic == CaseStatistic::Usable) return std::to_string(n);
    if (statistic == CaseStatistic::Missing) return std::to_string(chosen - n);
    if (n == 0) return "";
    double value = 0;
    switch (statistic) {
        case CaseStatistic::Mean: value = std::accumulate(usable.begin(), usable.end(), 0.0) / n; break;
        case CaseStatistic::SD: value = n == 1 ? 0.0 : std::sqrt(Variance(usable)); break;
        case CaseStatistic::Variance: value = n == 1 ? 0.0 : Variance(usable); break;
        case CaseStatistic::Minimum: value = *std::min_element(usable.begin(), usable.end()); break;
        case CaseStatistic::Maximum: value = *std::max_element(usable.begin(), usable.end()); break;
        case CaseStatistic::Median: value = Median(usable); break;
        default: break;
    }
    return NumberTextWithin(value, StatisticTextWidth, decimalSep);
}

std::string StatisticShortNameBase(CaseStatistic statistic) { return NamesOf(statistic).Base; }

std::string StatisticLongName(CaseStatistic statistic, const std::vector<std::string>& names, bool english) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name.substr(0, 8);
    const StatisticNames& text = NamesOf(statistic);
    if (english) return text.English + joined;
    if (statistic >= CaseStatistic::Usable) return joined + text.Hungarian;
    return text.Hungarian + joined + ")";
}

bool AddStatisticVariable(run::Program& program, const StatisticOptions& options) {
    if (options.Variables.empty()) {
        program.Message("No variable has been selected. Program stops.",
                        "Nincs kiválasztott változó, ezért a program megáll.");
        return false;
    }
    // The variables in the order of the table.
    std::vector<int> columns;
    for (const std::string& name : options.Variables) {
        if (const int column = table::FindVariableRow(program, name); column > 0) columns.push_back(column);
    }
    std::sort(columns.begin(), columns.end());
    std::vector<std::string> names;
    for (int column : columns) names.push_back(program.Data.Dictionary.Cell(table::VarShortName, column));
    std::vector<ui::RowBlock> cells = ComputeCaseBlocks(program, options.Statistic, columns);
    table::ResultVariable variable;
    variable.ShortName = StatisticShortNameBase(options.Statistic);
    variable.LongName = StatisticLongName(options.Statistic, names, program.Frame.UiEnglish);
    return table::AddResultVariable(program, variable, std::move(cells)).has_value();
}

void RunStatisticalFunction(run::Program& program) {
    StatisticalFunctionDialog& dialog = program.Window<StatisticalFunctionDialog>();
    StatisticOptions options;
    options.Statistic = static_cast<CaseStatistic>(std::clamp(program.Frame.StatFuncKind, 1, 8));
    options.Variables = dialog.chosenVariables.Items;
    if (!AddStatisticVariable(program, options)) return;
    program.Message("The new variable has been successfully created.", "Az új változót sikeresen létrehoztuk.");
    program.Data.Announce({.VariablesAdded = true});
}

}  // namespace tesmora::datamgmt
