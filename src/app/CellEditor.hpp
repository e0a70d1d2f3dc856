#pragma once
// The cell editor: one cell's text over several lines, a line per "|" of the cell.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class CellEditor : public ui::Form {
public:
    explicit CellEditor(run::Program& program);

    ui::Memo cellLines{*this, "Memo1"};
    ui::BitBtn applyButton{*this, "BitBtn1", 3251};  // "Alkalmazd"
    ui::BitBtn cancelButton{*this, "BitBtn2", 3194};

    // Writes the lines, joined by "|", into the current cell of the active page's grid.
    void ApplyToCell();

private:
    run::Program& program_;
};

// Shows the cell editor with the text, its line breaks given as CR LF.
void ShowCellEditor(run::Program& program, const std::string& text);

}  // namespace tesmora::app
