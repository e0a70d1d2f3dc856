#pragma once
// The small table the real-R runs of the cluster modules cluster, and the reading of the variables
// they save.

#include <string>
#include <vector>

#include "table/TestTable.hpp"

namespace tesmora::rbridge {

// In R (case 13, which lacks b, left out):
//   x <- cbind(a=c(1.5,2.0,3.2,4.1,10.3,11.0,12.4,20.1,21.7,5.5,8.8,15.2),
//              b=c(2.2,1.1,4.0,3.3,9.1,12.5,10.2,25.0,19.4,6.1,7.7,14.9),
//              c=c(5.0,3.1,4.4,6.2,1.0,2.3,2.2,9.5,8.1,7.0,3.9,6.6))
// With `complete` below 12 the later cases lack b too, so that R clusters x[1:complete, ].
inline std::vector<test::TestVariable> ClusterData(std::size_t complete = 12) {
    std::vector<test::TestVariable> data = {
        {"a", {"1.5", "2.0", "3.2", "4.1", "10.3", "11.0", "12.4", "20.1", "21.7", "5.5", "8.8", "15.2", "3"}},
        {"b", {"2.2", "1.1", "4.0", "3.3", "9.1", "12.5", "10.2", "25.0", "19.4", "6.1", "7.7", "14.9", ""}},
        {"c", {"5.0", "3.1", "4.4", "6.2", "1.0", "2.3", "2.2", "9.5", "8.1", "7.0", "3.9", "6.6", "4"}}};
    for (std::size_t i = complete; i < data[1].Cells.size(); ++i) data[1].Cells[i].clear();
    return data;
}

// The variables a run added after the table's first `inputs` columns: their names, and their
// cells with "," after each case.
struct SavedColumns {
    std::vector<std::string> names;
    std::vector<std::string> columns;
};
inline SavedColumns ReadSavedColumns(test::TestTable& t, std::size_t inputs) {
    SavedColumns saved;
    for (int col = static_cast<int>(inputs) + 1; col < t.Data().ColCount(); ++col) {
        saved.names.push_back(t.Data().Cell(col, 0));
        std::string cells;
        for (int row = 1; row < t.Data().RowCount(); ++row) cells += t.Data().Cell(col, row) + ",";
        saved.columns.push_back(cells);
    }
    return saved;
}

}  // namespace tesmora::rbridge
