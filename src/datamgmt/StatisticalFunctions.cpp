#include "datamgmt/StatisticalFunctions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/FunctionTargets.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "frame/MainWindow.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/ResetDialogs.hpp"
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

bool AddStatisticVariable(frame::Program& program, const StatisticOptions& options) {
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
    for (int column : columns) names.push_back(program.MainWindow().variableGrid.Cell(table::VarShortName, column));
    const ui::StringGrid& data = program.MainWindow().dataGrid;
    const char sep = program.Frame.DecimalSep;
    // The usable values are read a block of cases at a time, column by column: the cells held as
    // numbers at once, the few others one by one.
    constexpr int kBlock = 4096;
    const int cases = std::max(data.RowCount() - 1, 0);
    std::vector<std::string> cells(static_cast<std::size_t>(cases));
    std::vector<double> block(columns.size() * kBlock);
    std::vector<double> usable;
    for (int first = 1; first <= cases; first += kBlock) {
        const int count = std::min(kBlock, cases - first + 1);
        for (std::size_t j = 0; j < columns.size(); ++j) {
            double* values = block.data() + j * kBlock;
            data.StoredNumbers(columns[j], first, count, values);
            for (int i = 0; i < count; ++i) {
                const Operand x = std::isnan(values[i]) ? ReadOperand(program, columns[j], first + i)
                                  : table::IsUserMissing(program.Table, columns[j], values[i])
                                      ? Operand{OperandKind::Missing, values[i]}
                                      : Operand{OperandKind::Number, values[i]};
                values[i] = x.Kind == OperandKind::Number ? x.Value : std::nan("");
            }
        }
        for (int i = 0; i < count; ++i) {
            usable.clear();
            for (std::size_t j = 0; j < columns.size(); ++j) {
                const double x = block[j * kBlock + static_cast<std::size_t>(i)];
                if (!std::isnan(x)) usable.push_back(x);
            }
            cells[static_cast<std::size_t>(first + i - 1)] =
                CaseStatisticText(options.Statistic, usable, static_cast<int>(columns.size()), sep);
        }
    }
    table::ResultVariable variable;
    variable.ShortName = StatisticShortNameBase(options.Statistic);
    variable.LongName = StatisticLongName(options.Statistic, names, program.Frame.UiEnglish);
    return table::AddResultVariable(program, variable, cells).has_value();
}

void RunStatisticalFunction(frame::Program& program) {
    StatisticalFunctionDialog& dialog = program.Window<StatisticalFunctionDialog>();
    StatisticOptions options;
    options.Statistic = static_cast<CaseStatistic>(std::clamp(program.Frame.StatFuncKind, 1, 8));
    options.Variables = dialog.chosenVariables.Items;
    if (AddStatisticVariable(program, options))
        program.Message("The new variable has been successfully created.", "Az új változót sikeresen létrehoztuk.");
    table::ResetAnalysisDialogs(program);
}

}  // namespace tesmora::datamgmt
