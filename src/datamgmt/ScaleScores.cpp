/*
 * Computes one case's scale scores for a chosen questionnaire and writes them into that case's
 * row. ScoresOf lists the scores in the order they must be computed. ComputeScaleScores walks that
 * list in order, keeping each result in a map. Item scores come first and read cells found through
 * ItemVariable; means of scores and profile distances then reuse results already in the map.
 * Nothing is written until every score has been computed, so a failure leaves the row unchanged.
 */
#include "datamgmt/ScaleScores.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "datamgmt/WholeNumber.hpp"
#include "table/DataTable.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::datamgmt {
namespace {

// Item variables are searched only in rows 1 up to this row of the variable table.
constexpr int ItemSearchLimit = 71;

// One row per profile (1..5 maps to rows 0..4) and one column per well-being score, read by
// ProfileDistance.
constexpr double ProfileCentres[5][4] = {{2.392, 2.65, 2.246, 2.461},
                                         {3.737, 3.935, 3.013, 3.116},
                                         {3.722, 3.925, 4.106, 4.398},
                                         {4.717, 4.864, 4.419, 4.565},
                                         {5.211, 5.346, 5.415, 5.586}};

// An item code, reversed when it starts with "~".
using ItemList = std::vector<std::string_view>;

// One score: the mean of items, the mean of scores computed before, or a profile distance of
// four scores computed before.
struct Score {
    // The data column that receives the score.
    int Column = 0;
    // When not empty, the score is the mean of these items and the other kinds are ignored.
    ItemList Items;
    // Used only when Items is empty: the mean of the columns already computed.
    std::vector<int> MeanOfColumns;
    // Used when both lists are empty: the profile number 1..5 whose distance this score is.
    int Profile = 0;
    std::array<int, 4> ProfileColumns{};
};

const ItemList WellBeing1 = {"G01", "G02", "G03", "G04", "G08"};
const ItemList WellBeing2 = {"G05", "G06", "G07", "G15"};
const ItemList WellBeing3 = {"G09", "G11", "G12", "G16"};
const ItemList WellBeing4 = {"G10", "G13", "G14", "G17"};
const ItemList Met2 = {"M05", "M07", "M10", "M16", "M18"};
// A "~" marks a reversed item, which ComputeScaleScores scores as 7 minus the cell.
const ItemList Met3 = {"M04", "M12", "~M06", "~M14"};
const ItemList Met4 = {"~M02", "~M08", "~M17"};
const ItemList Met6 = {"M09", "M19", "~M20"};

// Builds the five profile-distance scores for columns first..first+4, profile k going to column
// first+k-1; 33 gives columns 33..37.
std::vector<Score> Distances(int first, std::array<int, 4> scores) {
    std::vector<Score> distances;
    for (int k = 1; k <= 5; ++k) distances.push_back({.Column = first + k - 1, .Profile = k, .ProfileColumns = scores});
    return distances;
}

// A score built from other columns must come after them in this list, because ComputeScaleScores
// looks those columns up with map::at, which throws for a column not yet computed.
std::vector<Score> ScoresOf(Questionnaire questionnaire) {
    std::vector<Score> scores;
    switch (questionnaire) {
        case Questionnaire::Met:
            scores = {{32, {"M01", "M15", "M21"}}, {33, Met2},
                      {34, Met3},
                      {35, Met4},
                      {36, {"M03", "M11", "M13"}},
                      {37, Met6},
                      {.Column = 38, .MeanOfColumns = {32, 33, 34, 35, 36}}};
            break;
        case Questionnaire::WellBeing:
            scores = {{28, WellBeing1}, {29, WellBeing2}, {30, WellBeing3}, {31, WellBeing4},
                      {.Column = 32, .MeanOfColumns = {28, 29, 30, 31}}};
            for (Score& distance : Distances(33, {28, 29, 30, 31})) scores.push_back(distance);
            break;
        case Questionnaire::FullTest:
            scores = {{72, {"A7", "A9", "A10"}},
                      {73, {"P1", "P2", "P3", "P4", "P5", "~P6", "P7", "P8"}},
                      {74, {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"}},
                      {75, WellBeing1},
                      {76, WellBeing2},
                      {77, WellBeing3},
                      {78, WellBeing4},
                      {.Column = 79, .MeanOfColumns = {75, 76, 77, 78}},
                      {80, Met2},
                      {81, Met3},
                      {82, Met4},
                      {83, Met6},
                      {85, {"M03", "M11", "S2"}},
                      {86, {"S3", "S5", "S7"}},
                      {87, {"S1", "S4", "S6", "M13"}},
                      {.Column = 84, .MeanOfColumns = {85, 86, 87}},
                      {.Column = 88, .MeanOfColumns = {79, 80, 81, 82, 84}}};
            for (Score& distance : Distances(89, {75, 76, 77, 78})) scores.push_back(distance);
            break;
    }
    return scores;
}

// The variable row of an item code; 0 when none of the first variables carries it.
int ItemVariable(const ui::CellTable& vars, std::string_view code) {
    // Row 0 is skipped, and the limit keeps the search inside the table. With 50 rows, only rows
    // 1..49 are searched.
    const int last = std::min(ItemSearchLimit, vars.RowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        const std::string longName = vars.Cell(table::VarLongName, row);
        // find returns npos when there is no ")", and then the whole long name is compared. The
        // first matching row wins.
        if (std::string_view(longName).substr(0, longName.find(')')) == code) return row;
    }
    return 0;
}

// snprintf rounds to two decimals, so 3.5 becomes "3.50".
std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// The profile is not range-checked, so it must be 1..5. If every difference is 1, the sum is 4 and
// the distance is 1.
double ProfileDistance(int profile, const double (&scores)[4]) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double difference = ProfileCentres[profile - 1][i] - scores[i];
        sum += difference * difference;
    }
    return sum / 4;
}

std::optional<std::string> ComputeScaleScores(ui::CellTable& data, const ui::CellTable& vars, int row,
                                              Questionnaire questionnaire) {
    const std::vector<Score> scores = ScoresOf(questionnaire);
    int lastColumn = 0;
    for (const Score& score : scores) lastColumn = std::max(lastColumn, score.Column);
    // Columns and variable rows are counted from 1, so the usable count is the smaller size minus
    // one. With 30 variables, the Met scores, which reach column 38, are refused.
    const int variables = std::min(data.ColCount(), vars.RowCount()) - 1;
    if (variables < lastColumn)
        return "A skálák a(z) " + std::to_string(lastColumn) + ". oszlopig íródnak, de a táblában csak " +
               std::to_string(variables) + " változó van.";
    // Row 0 does not hold a case.
    if (row < 1 || row >= data.RowCount()) return "Nincs kijelölt eset.";

    std::map<int, double> values;
    for (const Score& score : scores) {
        double sum = 0;
        if (!score.Items.empty()) {
            for (std::string_view item : score.Items) {
                const bool reversed = item.starts_with('~');
                if (reversed) item.remove_prefix(1);
                const int variable = ItemVariable(vars, item);
                if (variable == 0)
                    return "A(z) " + std::string(item) + " tétel nem található: az első " +
                           std::to_string(ItemSearchLimit) + " változó egyikének hosszú neve sem kezdődik így: \"" +
                           std::string(item) + ")\".";
                const std::string cell = data.Cell(variable, row);
                const std::optional<int> value = ReadWholeNumber(cell);
                if (!value) return "'" + cell + "' is not a valid integer value";
                // A reversed cell of 2 adds 5.
                sum += reversed ? 7 - *value : *value;
            }
            values[score.Column] = sum / static_cast<double>(score.Items.size());
        } else if (!score.MeanOfColumns.empty()) {
            for (int column : score.MeanOfColumns) sum += values.at(column);
            values[score.Column] = sum / static_cast<double>(score.MeanOfColumns.size());
        } else {
            double four[4];
            for (int i = 0; i < 4; ++i) four[i] = values.at(score.ProfileColumns[static_cast<std::size_t>(i)]);
            values[score.Column] = ProfileDistance(score.Profile, four);
        }
    }
    // The map holds each score column once and writes them in ascending column order.
    for (const auto& [column, value] : values) data.SetCell(column, row, TwoDecimals(value));
    return std::nullopt;
}

}  // namespace tesmora::datamgmt
