#pragma once
// Scale scores of the three questionnaires of the program's own web pages, computed for one
// case and written with two decimals into fixed columns of its row.
//
// An item is the first of variables 1..71 whose long name, cut before its first ")", is the
// item's code; its cell must hold a whole number. Reversed items enter as 7 - item.

#include <optional>
#include <string>

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::datamgmt {

enum class Questionnaire { FullTest, WellBeing, Met };

// The profile distance k (1..5) of four well-being scores: the mean squared difference from
// the profile's centre.
double ProfileDistance(int profile, const double (&scores)[4]);

// Writes the scores of the questionnaire into the case's row. Nothing is written when the table
// lacks one of the target columns, an item has no variable or an item cell is not a whole
// number; the message says which (in Hungarian, as the questionnaire commands speak it).
std::optional<std::string> ComputeScaleScores(ui::CellTable& data, const ui::CellTable& vars, int row,
                                              Questionnaire questionnaire);

}  // namespace tesmora::datamgmt
