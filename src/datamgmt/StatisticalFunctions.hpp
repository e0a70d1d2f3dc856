#pragma once
// Statistics across variables: for every case, a statistic of the usable values (not empty, a
// number, not user-missing) that the case has in the chosen variables, into a new variable.

#include <span>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// StatFuncKind: 1 mean, 2 SD, 3 variance, 4 minimum, 5 maximum, 6 median, 7 usable values,
// 8 missing values.
enum class CaseStatistic { Mean = 1, SD, Variance, Minimum, Maximum, Median, Usable, Missing };

// The longest text a case value of the result may have.
inline constexpr int StatisticTextWidth = 12;

// The statistic of one case's usable values (reordered) among `chosen` variables; an empty text
// where the statistic has no value.
std::string CaseStatisticText(CaseStatistic statistic, std::vector<double>& usable, int chosen, char decimalSep);

struct StatisticOptions {
    CaseStatistic Statistic = CaseStatistic::Mean;
    std::vector<std::string> Variables;  // short names, in the order of the table
};

// The short-name base and the long name of the result, in the interface language.
std::string StatisticShortNameBase(CaseStatistic statistic);
std::string StatisticLongName(CaseStatistic statistic, const std::vector<std::string>& names, bool english);

// The dialog's Run: the variable appended with the statistic of every case, its success message,
// then every analysis dialog reset.
void RunStatisticalFunction(run::Program& program);
// Computes and appends; false after a message, with the table unchanged.
bool AddStatisticVariable(run::Program& program, const StatisticOptions& options);

}  // namespace tesmora::datamgmt
