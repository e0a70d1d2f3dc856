/*
 * Turns error-list items into a column and row and moves the grids to that cell. ShowErrorList
 * fills the window's list and shows it. Choosing an item, or activating the window, which chooses
 * the first, runs GoToEntry. GoToEntry parses the item with ParseErrorListItem and hands the cell
 * to DocumentPort::ShowCell. Frame.ErrorListMode switches parsing to name mode when it is
 * "VarFind", and closing the window clears it.
 */
#include "run/ErrorListWindow.hpp"

#include <charconv>

#include "run/DocumentPort.hpp"
#include "run/Program.hpp"
#include "table/Strings.hpp"

namespace tesmora::run {

namespace {

// Spaces around the number are trimmed, so " 12 " gives 12, while "", "12x" and "x" give nothing.
std::optional<int> IntegerField(std::string_view text) {
    const std::string trimmed = table::TrimSpaces(text);
    int value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

// The text between the "=" at or after `from` and the ";" after it; `from` moves past the ";".
std::optional<std::string_view> NextField(std::string_view item, std::size_t& from) {
    // For "Col=3;  Row=12;" starting at 0, the first call returns "3" and the second returns "12".
    // With no ';' the field runs to the end of the item.
    const std::size_t equals = item.find('=', from);
    if (equals == std::string_view::npos) return std::nullopt;
    const std::size_t semicolon = item.find(';', equals);
    const std::size_t end = semicolon == std::string_view::npos ? item.size() : semicolon;
    // from lands on the ';' itself, and the next search for '=' starts there.
    from = end;
    return item.substr(equals + 1, end - equals - 1);
}

}  // namespace

std::optional<ErrorListTarget> ParseErrorListItem(std::string_view item, bool byName) {
    std::size_t from = 0;
    const std::optional<std::string_view> first = NextField(item, from);
    if (!first) return std::nullopt;
    const std::optional<std::string_view> second = NextField(item, from);
    // Two fields mean the labelled form. A note after the first ';' counts as a second field only
    // if it holds its own '='.
    if (second) {
        // "Col=c;  Row=r; ..."
        const std::optional<int> col = IntegerField(*first);
        const std::optional<int> row = IntegerField(*second);
        if (!col || !row) return std::nullopt;
        return ErrorListTarget{*col, *row};
    }
    // "c=r;" or "c=name;": the column stands before the "=".
    const std::optional<int> col = IntegerField(item.substr(0, item.find('=')));
    if (!col) return std::nullopt;
    // In name mode, "3=age;" gives column 3, row 1.
    if (byName) return ErrorListTarget{*col, 1};
    const std::optional<int> row = IntegerField(*first);
    // Outside name mode, "3=age;" gives row 1, and "3=12; too wide" gives row 12.
    return ErrorListTarget{*col, row.value_or(1)};
}

ErrorListWindow::ErrorListWindow(Program& program) : ui::Form("THibakForm"), program_(program) {
    Tag = 3227;
    Caption = "Error list";
    instructionLabel.Caption = "Select a listitem with left mouseclick";
    clearButton.Caption = "Clear list";
    clearButton.Visible = false;
    clearButton.OnClick = [this] { ClearList(); };
    closeButton.Caption = "Close";
    closeButton.OnClick = [this] { Close(); };
    closeButton.Cancel = true;
    entries.OnClick = [this] { GoToEntry(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };

    Layout = ui::Column{instructionLabel, entries, ui::Buttons{clearButton, closeButton}};
}

void ErrorListWindow::FormActivate() {
    if (entries.Count() == 0) return;
    // Every activation moves the grids to the first item.
    entries.ItemIndex = 0;
    GoToEntry();
}

// Clearing the mode makes the next showing parse by numbers unless the mode is set again.
void ErrorListWindow::FormClose() { program_.Frame.ErrorListMode.clear(); }

void ErrorListWindow::GoToEntry() {
    if (entries.ItemIndex < 0 || entries.ItemIndex >= entries.Count()) return;
    const std::string item = entries.CurrentText();
    const std::optional<ErrorListTarget> target = ParseErrorListItem(item, program_.Frame.ErrorListMode == "VarFind");
    if (!target) {
        program_.Host().ShowMessage("'" + item + "' is not a valid integer value", ui::MessageKind::Error);
        return;
    }
    program_.Documents().ShowCell(target->Col, target->Row);
}

void ErrorListWindow::ClearList() { entries.Clear(); }

void ShowErrorList(Program& program, const std::vector<std::string>& entries, bool modal) {
    ErrorListWindow& window = program.Window<ErrorListWindow>();
    window.entries.Items = entries;
    // No item is left chosen, so the window's activation starts at item 0.
    window.entries.ItemIndex = -1;
    if (!modal) {
        program.Host().Show(window);
        return;
    }
    program.Host().ShowModal(window);
    // Called again after the modal window returns, so the mode is cleared on this path too.
    window.FormClose();
}

}  // namespace tesmora::run
