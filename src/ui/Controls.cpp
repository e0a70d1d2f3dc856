/*
 * Gives the widget model its behaviour without a display: key handling for forms, clicks on
 * buttons, text and selection in edits and memos, checked state, list selection, and page and menu
 * queries. Keys go first to the form's preview handler. Then Enter presses the default button, and
 * every other key dismisses the form through its cancel button or close box. Most setters fire
 * their event only when the value really changes. A list box keeps per-item selected, checked and
 * disabled flags in vectors that grow only when needed; an index past a vector's end reads as
 * false.
 */
#include "ui/Controls.hpp"

#include <algorithm>

namespace tesmora::ui {

namespace {

template <typename T>
std::vector<T*> ChildrenOfKind(const Control& control, ControlKind kind) {
    std::vector<T*> result;
    for (Control* child : control.Children()) {
        if (child->Kind() == kind) result.push_back(static_cast<T*>(child));
    }
    return result;
}

// The first visible, enabled button below the control that the test picks.
Button* FindButton(Control& control, bool (*wanted)(const Button&)) {
    // Depth-first. BitBtn controls are taken as Buttons too, and the children of a hidden or
    // disabled button are still searched.
    for (Control* child : control.Children()) {
        if (child->Kind() == ControlKind::Button || child->Kind() == ControlKind::BitBtn) {
            auto* button = static_cast<Button*>(child);
            if (button->Visible && button->Enabled && wanted(*button)) return button;
        }
        if (Button* found = FindButton(*child, wanted)) return found;
    }
    return nullptr;
}

}  // namespace

bool PreviewKey(Form& form, Key key) {
    bool handled = false;
    // handled stays false when no preview handler is connected, so the key then goes on to
    // AnswerKey.
    Fire(form.OnKeyPreview, key, handled);
    return handled;
}

bool AnswerKey(Form& form, Key key) {
    if (key == Key::Enter) {
        Button* defaultButton = FindButton(form, [](const Button& button) { return button.Default; });
        // Enter with no visible, enabled default button is left unanswered.
        if (defaultButton == nullptr) return false;
        defaultButton->Click();
        return true;
    }
    // Every key other than Enter dismisses the window and counts as answered.
    Dismiss(form);
    return true;
}

void Dismiss(Form& form) {
    if (Button* cancel = FindButton(form, [](const Button& button) { return button.Cancel; })) {
        cancel->Click();
        // The button's own handler closed the window, or kept it open (the user chose to stay).
        if (!form.Visible || form.Result == ModalResult::None) return;
    } else if (!form.CloseBox) {
        // A window without a close box is left by its own buttons only.
        return;
    }
    // A refusal to close sets the result back to None.
    if (!form.Close()) form.Result = ModalResult::None;
}

bool PressKey(Form& form, Key key) { return PreviewKey(form, key) || AnswerKey(form, key); }

int ItemList::IndexOf(const std::string& text) const {
    auto it = std::find(Items.begin(), Items.end(), text);
    return it == Items.end() ? -1 : static_cast<int>(it - Items.begin());
}

std::string ItemList::CurrentText() const {
    return ItemIndex >= 0 && ItemIndex < Count() ? Items[static_cast<size_t>(ItemIndex)] : std::string();
}

void Button::Click() {
    if (!Enabled) return;
    // OnClick runs before the owning form's EndModal is called. A button without a modal result
    // leaves the form to its handler.
    Fire(OnClick);
    if (ModalResultValue != ModalResult::None) {
        if (Form* form = OwnerForm()) form->EndModal(ModalResultValue);
    }
}

void SpeedButton::Click() {
    if (!Enabled) return;
    // Group 0 makes a plain button that never stays down. In a group, a down button rises again
    // only with AllowAllUp; otherwise a click on it keeps it down.
    if (GroupIndex == 0) {
        Down = false;
    } else if (Down && AllowAllUp) {
        Down = false;
    } else {
        // The group is the set of sibling speed buttons sharing this GroupIndex; they go up
        // without their own OnClick firing.
        for (Control* sibling : Parent()->Children()) {
            if (sibling->Kind() != ControlKind::SpeedButton || sibling == this) continue;
            auto* other = static_cast<SpeedButton*>(sibling);
            if (other->GroupIndex == GroupIndex) other->Down = false;
        }
        Down = true;
    }
    Fire(OnClick);
}

void Edit::SetText(const std::string& text) {
    // Setting the same text keeps UndoText and fires no OnChange.
    if (text == Text) return;
    UndoText = Text;
    Text = text;
    Fire(OnChange);
}

std::string Memo::Text() const {
    std::string text;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += Lines[i];
    }
    return text;
}

std::size_t Memo::TextSize() const {
    // The separators number one less than the lines, e.g. "ab" and "c" give 2 + 1 + 1 = 4, the
    // size Text() would have, without building it.
    std::size_t size = Lines.empty() ? 0 : Lines.size() - 1;
    for (std::string_view line : Lines) size += line.size();
    return size;
}

void Memo::SetText(const std::string& text) {
    io::TextLines lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A '\r' before each '\n' is dropped, so CRLF text keeps no carriage returns.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (end == std::string::npos) {
            // The piece after the last '\n' is kept only when not empty: "a\nb\n" gives two lines,
            // "a\n\n" gives "a" and an empty line, and "" gives none.
            if (!line.empty()) lines.push_back(line);
            break;
        }
        lines.push_back(line);
        start = end + 1;
    }
    SetLines(std::move(lines));
}

void Memo::SetLines(io::TextLines lines) {
    Lines = std::move(lines);
    // The selection is reset before OnChange fires, so a handler never sees one beyond the new
    // text.
    Select(0, 0);
    Fire(OnChange);
}

void Memo::Select(std::size_t start, std::size_t length) {
    // A caret at the start fits every text: a long one is not added up for it.
    if (start > 0 || length > 0) {
        // E.g. with a text of 4 characters, Select(6, 2) becomes start 4, length 0.
        const std::size_t size = TextSize();
        start = std::min(start, size);
        length = std::min(length, size - start);
    }
    if (start == SelStart && length == SelLength) return;
    SelStart = start;
    SelLength = length;
    Fire(OnSelectionChange);
}

void Memo::SelectAll() { Select(0, TextSize()); }

std::string Memo::SelText() const {
    const std::string text = Text();
    const std::size_t start = std::min(SelStart, text.size());
    return text.substr(start, std::min(SelLength, text.size() - start));
}

void Memo::SetSelText(const std::string& text) {
    std::string inserted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a '\r' only when a '\n' follows it; a lone '\r' is kept.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) inserted += text[i];
    }
    std::string whole = Text();
    const std::size_t start = std::min(SelStart, whole.size());
    whole.replace(start, std::min(SelLength, whole.size() - start), inserted);
    // SetText splits the new whole text again and resets the selection, so the caret can be placed
    // after the inserted text only afterwards.
    SetText(whole);
    Select(start + inserted.size(), 0);
}

void CheckBox::SetChecked(bool checked) {
    if (checked == Checked) return;
    Checked = checked;
    Fire(OnClick);
}

void RadioButton::SetChecked(bool checked) {
    if (checked == Checked) return;
    Checked = checked;
    // Checking unchecks every other radio sibling without firing their events; unchecking fires
    // nothing.
    if (checked) {
        for (Control* sibling : Parent()->Children()) {
            if (sibling->Kind() == ControlKind::RadioButton && sibling != this) {
                static_cast<RadioButton*>(sibling)->Checked = false;
            }
        }
        Fire(OnClick);
    }
}

void RadioGroup::SetItemIndex(int index) {
    // OnClick fires only when the index changes.
    if (index == ItemIndex) return;
    ItemIndex = index;
    Fire(OnClick);
}

int ListBox::Add(const std::string& text) {
    auto position = Items.end();
    // upper_bound places a new item after any equal ones, and the returned index is where it
    // landed.
    if (Sorted) position = std::upper_bound(Items.begin(), Items.end(), text);
    int index = static_cast<int>(position - Items.begin());
    Items.insert(position, text);
    // A flag vector shorter than the index is left short, since missing entries already read as
    // false.
    if (static_cast<size_t>(index) < selected_.size()) selected_.insert(selected_.begin() + index, false);
    if (static_cast<size_t>(index) < checked_.size()) checked_.insert(checked_.begin() + index, false);
    if (static_cast<size_t>(index) < disabled_.size()) disabled_.insert(disabled_.begin() + index, false);
    return index;
}

void ListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    Items.erase(Items.begin() + index);
    if (static_cast<size_t>(index) < selected_.size()) selected_.erase(selected_.begin() + index);
    if (static_cast<size_t>(index) < checked_.size()) checked_.erase(checked_.begin() + index);
    if (static_cast<size_t>(index) < disabled_.size()) disabled_.erase(disabled_.begin() + index);
    // A current index past the shortened list moves to its new last item, or to -1 when the list
    // is empty.
    if (ItemIndex >= Count()) ItemIndex = Count() - 1;
}

void ListBox::Clear() {
    Items.clear();
    selected_.clear();
    checked_.clear();
    disabled_.clear();
    ItemIndex = -1;
}

bool ListBox::Selected(int index) const {
    // A disabled item never counts as selected; a single-select list has only its ItemIndex item
    // selected.
    if (index < 0 || index >= Count() || !ItemEnabled(index)) return false;
    if (!MultiSelect) return index == ItemIndex;
    return static_cast<size_t>(index) < selected_.size() && selected_[static_cast<size_t>(index)];
}

void ListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Count() || (selected && !ItemEnabled(index))) return;
    if (!MultiSelect) {
        // Deselecting in a single-select list clears ItemIndex only when it is that item.
        if (selected) ItemIndex = index;
        else if (ItemIndex == index) ItemIndex = -1;
        return;
    }
    if (selected_.size() < Items.size()) selected_.resize(Items.size(), false);
    selected_[static_cast<size_t>(index)] = selected;
}

int ListBox::SelCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i) count += Selected(i) ? 1 : 0;
    return count;
}

std::vector<std::string> ListBox::SelectedItems() const {
    std::vector<std::string> result;
    for (int i = 0; i < Count(); ++i) {
        if (Selected(i)) result.push_back(Items[static_cast<size_t>(i)]);
    }
    return result;
}

bool ListBox::ItemChecked(int index) const {
    return index >= 0 && static_cast<size_t>(index) < checked_.size() && checked_[static_cast<size_t>(index)];
}

void ListBox::SetItemChecked(int index, bool checked) {
    if (index < 0 || index >= Count()) return;
    if (checked_.size() < Items.size()) checked_.resize(Items.size(), false);
    checked_[static_cast<size_t>(index)] = checked;
}

bool ListBox::ItemEnabled(int index) const {
    // Negative indices, and those past the disabled flags, read as enabled.
    return index < 0 || static_cast<size_t>(index) >= disabled_.size() || !disabled_[static_cast<size_t>(index)];
}

void ListBox::SetItemEnabled(int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    if (disabled_.size() < Items.size()) disabled_.resize(Items.size(), false);
    disabled_[static_cast<size_t>(index)] = !enabled;
    if (!enabled) SetSelected(index, false);
}

void ComboBox::Choose(int index) {
    if (index < 0 || index >= Count()) return;
    ItemIndex = index;
    // Choose fires OnChange. SetItemIndex sets the same state silently and turns an out-of-range
    // index into -1 with empty text.
    Text = Items[static_cast<size_t>(index)];
    Fire(OnChange);
}

void ComboBox::SetItemIndex(int index) {
    ItemIndex = index >= 0 && index < Count() ? index : -1;
    Text = CurrentText();
}

std::vector<TabSheet*> PageControl::Pages() const { return ChildrenOfKind<TabSheet>(*this, ControlKind::TabSheet); }

TabSheet* PageControl::ActivePage() const {
    auto pages = Pages();
    return ActivePageIndex >= 0 && ActivePageIndex < static_cast<int>(pages.size())
               ? pages[static_cast<size_t>(ActivePageIndex)]
               : nullptr;
}

void PageControl::SelectPage(int index) {
    // A page already active or out of range changes nothing and fires no OnChange.
    if (index == ActivePageIndex || index < 0 || index >= static_cast<int>(Pages().size())) return;
    ActivePageIndex = index;
    Fire(OnChange);
}

// Each lists direct MenuItem children only, in construction order.
std::vector<MenuItem*> MenuItem::Items() const { return ChildrenOfKind<MenuItem>(*this, ControlKind::MenuItem); }
std::vector<MenuItem*> MainMenu::Items() const { return ChildrenOfKind<MenuItem>(*this, ControlKind::MenuItem); }
std::vector<MenuItem*> PopupMenu::Items() const { return ChildrenOfKind<MenuItem>(*this, ControlKind::MenuItem); }

}  // namespace tesmora::ui
