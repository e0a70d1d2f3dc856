#pragma once
// The error-list window: problem cells found by the data verification, the conversions and the
// imports, or the hits of the variable search; a click on an item moves the data grid there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

struct ErrorListTarget {
    int Col = 0;
    int Row = 0;
};

// Reads the three item forms: "Col=3;  Row=12; ..." (and its Hungarian twin), "3=12;" with an
// optional note after it, and "3=name;" which names the variable's first case. With byName set
// (the variable search) the row is always 1. Nothing when the numbers do not read as integers.
std::optional<ErrorListTarget> ParseErrorListItem(std::string_view item, bool byName);

class ErrorListWindow : public ui::Form {
public:
    explicit ErrorListWindow(Program& program);

    ui::ListBox entries{*this, "ListBox1"};
    ui::Label instructionLabel{*this, "Label1", 3228};
    ui::Button clearButton{*this, "Button1"};  // hidden
    ui::Button closeButton{*this, "Button2", 3169};

    void FormActivate();
    void FormClose();
    // Moves the data grid's current cell to the cell of the selected item.
    void GoToEntry();
    void ClearList();

private:
    Program& program_;
};

// Replaces the window's items by the entries and shows it; modal, or without waiting where the
// front end can show it so.
void ShowErrorList(Program& program, const std::vector<std::string>& entries, bool modal);

}  // namespace tesmora::run
