#pragma once
// The sets of NIST's Statistical Reference Datasets in tests/data/strd: the one-way analysis of
// variance sets with their certified values, and the columns of the regression sets.

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tesmora::test {

struct NistSet {
    std::vector<std::vector<std::string>> groups;  // responses as written in the file
    double betweenSS = 0, betweenMS = 0, f = 0, withinMS = 0;
    double betweenDf = 0, withinDf = 0;
};

inline NistSet LoadNist(const std::string& name) {
    std::ifstream in(std::string(TESMORA_STRD_DIR) + "/" + name + ".dat");
    NistSet set;
    std::map<int, std::vector<std::string>> byGroup;
    bool inData = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        const std::size_t k = w.size();
        if (w[0] == "Between") {
            set.betweenDf = std::stod(w[k - 4]);
            set.betweenSS = std::stod(w[k - 3]);
            set.betweenMS = std::stod(w[k - 2]);
            set.f = std::stod(w[k - 1]);
        } else if (w[0] == "Within") {
            set.withinDf = std::stod(w[k - 3]);
            set.withinMS = std::stod(w[k - 1]);
        } else if (w[0] == "Data:" && k == 3 && !std::isdigit(static_cast<unsigned char>(w[1][0]))) {
            inData = true;  // "Data:  Treatment  Response" heads the observations
        } else if (inData && k == 2) {
            byGroup[std::stoi(w[0])].push_back(w[1]);
        }
    }
    for (auto& [group, values] : byGroup) set.groups.push_back(values);
    return set;
}

// The data lines of a certified regression set: the columns after "Data:", as in the file.
inline std::vector<std::vector<double>> StrdColumns(const std::string& name, int columnCount) {
    std::ifstream in(std::string(TESMORA_STRD_DIR) + "/" + name + ".dat");
    std::string line;
    while (std::getline(in, line) && line.find("Data:") == std::string::npos) {}
    std::vector<std::vector<double>> columns(static_cast<std::size_t>(columnCount));
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        double x = 0;
        while (fields >> x) row.push_back(x);
        if (static_cast<int>(row.size()) != columnCount) continue;
        for (std::size_t c = 0; c < row.size(); ++c) columns[c].push_back(row[c]);
    }
    return columns;
}

// Number of correct significant digits (the log relative error).
inline double Digits(double value, double certified) {
    const double relative = std::fabs(value - certified) / std::fabs(certified);
    return relative == 0.0 ? 16.0 : -std::log10(relative);
}

}  // namespace tesmora::test
