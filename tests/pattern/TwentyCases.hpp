#pragma once
// The twenty cases of three variables the clustering, relocation and validation tests share, and
// numeric rows as table variables.

#include <sstream>
#include <string>
#include <vector>

#include "table/TestTable.hpp"

namespace tesmora::test {

// set.seed(7); x <- round(matrix(rnorm(60, 10, 3), 20), 2); xw <- scale(x)
inline const std::vector<std::vector<double>> kTwenty{
    {16.86, 12.52, 13.66}, {6.41, 12.12, 7.9},   {7.92, 13.92, 9.14},  {8.76, 5.84, 6.07},  {7.09, 13.82, 8.83},
    {7.16, 10.55, 8.8},    {12.24, 12.26, 14.05}, {9.65, 11.78, 11.77}, {10.46, 7.05, 10.3}, {16.57, 9.17, 12.79},
    {11.07, 7.39, 9.21},   {18.15, 12.16, 9.98},  {16.84, 10.33, 11.1}, {10.97, 9.76, 15.12}, {15.69, 8.74, 12.17},
    {11.4, 8.31, 11.44},   {7.32, 12.99, 5.3},    {9.08, 6.68, 10.95},  {9.99, 9.57, 10.5},  {12.96, 10.94, 7.3}};

// The rows' columns as variables named prefix1, prefix2, ..., each value written as a stream writes it.
inline std::vector<TestVariable> Variables(const std::vector<std::vector<double>>& rows,
                                                          const std::string& prefix = "v") {
    std::vector<TestVariable> variables(rows.front().size());
    for (std::size_t v = 0; v < variables.size(); ++v) {
        variables[v].Name = prefix + std::to_string(v + 1);
        for (const std::vector<double>& row : rows) {
            std::ostringstream cell;
            cell << row[v];
            variables[v].Cells.push_back(cell.str());
        }
    }
    return variables;
}

// The cells of a column of whole numbers.
inline std::vector<std::string> Texts(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (const int n : numbers) texts.push_back(std::to_string(n));
    return texts;
}

}  // namespace tesmora::test
