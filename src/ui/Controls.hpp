#pragma once
// The control kinds that the windows use. Each keeps its state in public members named as
// the toolkit names them, so that handlers and tests read and set them directly.

#include <cstddef>
#include <filesystem>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/TextLines.hpp"
#include "ui/Control.hpp"
#include "ui/Form.hpp"

namespace tesmora::ui {

// Ordered text items with a current index, shared by list and combo boxes and radio groups.
struct ItemList {
    std::vector<std::string> Items;
    int ItemIndex = -1;

    int Count() const { return static_cast<int>(Items.size()); }
    int IndexOf(const std::string& text) const;
    // The current item's text, or "" when nothing is current.
    std::string CurrentText() const;
};

class Button : public Control {
public:
    Button(Control& parent, std::string name, int tag = 0) : Button(parent, ControlKind::Button, std::move(name), tag) {}
    std::string Caption;
    ModalResult ModalResultValue = ModalResult::None;
    bool Default = false;
    bool Cancel = false;
    Event OnClick;
    // What a press does: the handler runs, then a modal result ends the window's showing.
    void Click();

protected:
    Button(Control& parent, ControlKind kind, std::string name, int tag) : Control(parent, kind, std::move(name), tag) {}
};

class BitBtn : public Button {
public:
    BitBtn(Control& parent, std::string name, int tag = 0) : Button(parent, ControlKind::BitBtn, std::move(name), tag) {}
};

class PopupMenu;

// A tool button that can stay pressed; buttons of one group index are pressed one at a time.
class SpeedButton : public Control {
public:
    SpeedButton(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::SpeedButton, std::move(name), tag) {}
    std::string Caption;
    bool Down = false;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    // A button with a drop-down menu opens the menu when pressed and does nothing itself.
    PopupMenu* DropDownMenu = nullptr;
    Event OnClick;
    void Click();
};

class Label : public Control {
public:
    Label(Control& parent, std::string name, int tag = 0) : Label(parent, ControlKind::Label, std::move(name), tag) {}
    std::string Caption;
    Color FontColor = clBlack;
    // The caption breaks into lines as wide as the place the layout gives it, which it does not
    // widen.
    bool WordWrap = false;
    Event OnClick;

protected:
    Label(Control& parent, ControlKind kind, std::string name, int tag) : Control(parent, kind, std::move(name), tag) {}
};

class StaticText : public Label {
public:
    StaticText(Control& parent, std::string name, int tag = 0)
        : Label(parent, ControlKind::StaticText, std::move(name), tag) {}
};

class Edit : public Control {
public:
    Edit(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::Edit, std::move(name), tag) {
        ControlColor = clWindow;
    }
    std::string Text;
    // The text before the last change SetText made, which an undo brings back.
    std::string UndoText;
    bool ReadOnly = false;
    int MaxLength = 0;  // 0: no limit
    Event OnChange;
    Event OnClick;
    // Sets the text and fires OnChange when it differs, as typing does.
    void SetText(const std::string& text);
};

// Multi-line text: memo and rich edit.
class Memo : public Control {
public:
    Memo(Control& parent, std::string name, int tag = 0) : Memo(parent, ControlKind::Memo, std::move(name), tag) {}
    io::TextLines Lines;
    bool ReadOnly = false;
    bool WordWrap = true;
    // The TAB-separated fields of the lines shown in columns, each as wide as its widest field
    // among the first lines; the text keeps its TABs.
    bool ShowsTabColumns = false;
    // The selection as byte offsets into Text(); a caret is a selection of length 0.
    std::size_t SelStart = 0;
    std::size_t SelLength = 0;
    Event OnChange;
    Event OnSelectionChange;
    Event OnDblClick;
    // The lines joined with line feeds, and the reverse. A new text or new lines put the caret
    // at the start.
    std::string Text() const;
    // Text().size(), without joining the lines.
    std::size_t TextSize() const;
    void SetText(const std::string& text);
    void SetLines(io::TextLines lines);
    // Moves the selection (kept inside the text); OnSelectionChange fires when it moves.
    void Select(std::size_t start, std::size_t length);
    void SelectAll();
    std::string SelText() const;
    // Puts the text in place of the selection, with the caret after it.
    void SetSelText(const std::string& text);

protected:
    Memo(Control& parent, ControlKind kind, std::string name, int tag) : Control(parent, kind, std::move(name), tag) {
        ControlColor = clWindow;
    }
};

class RichEdit : public Memo {
public:
    RichEdit(Control& parent, std::string name, int tag = 0)
        : Memo(parent, ControlKind::RichEdit, std::move(name), tag) {}
    int FontSize = 10;
    // Shown in a fixed-width font with each block of TAB-separated lines set out as columns; the
    // text keeps its TABs.
    bool AlignsTabBlocks = false;
    // Where the link a line holds begins (it runs to the line's end), npos for none: shown as a
    // link; a click on it is the OnMouseUp handler's to follow.
    std::function<std::size_t(std::string_view line)> LinkStart;
};

class CheckBox : public Control {
public:
    CheckBox(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::CheckBox, std::move(name), tag) {}
    std::string Caption;
    bool Checked = false;
    Event OnClick;
    // Setting the state by code fires OnClick on a change, as the toolkit does.
    void SetChecked(bool checked);
    void Click() { SetChecked(!Checked); }
};

// Radio buttons with one parent form a group: checking one unchecks its siblings.
class RadioButton : public Control {
public:
    RadioButton(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::RadioButton, std::move(name), tag) {}
    std::string Caption;
    bool Checked = false;
    Event OnClick;
    void SetChecked(bool checked);
    void Click() { SetChecked(true); }
};

class RadioGroup : public Control, public ItemList {
public:
    RadioGroup(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::RadioGroup, std::move(name), tag) {}
    std::string Caption;
    int Columns = 1;
    Event OnClick;
    void SetItemIndex(int index);
};

class ListBox : public Control, public ItemList {
public:
    ListBox(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::ListBox, std::move(name), tag) {
        ControlColor = clWindow;
    }
    bool MultiSelect = false;
    bool Sorted = false;
    // Each item has a check box before it, which the user ticks apart from the selection.
    bool CheckBoxes = false;
    // The list asks for the width of its longest item, so that its window shows every item whole
    // where the screen has room; where it has not, an item is cut in its middle, its beginning and
    // its end in view (two file paths that differ only at their end stay apart).
    bool ItemsWhole = false;
    Event OnClick;
    Event OnDblClick;
    // A right click on the list, with the index of the item under the mouse (-1 off the items).
    std::function<void(int item)> OnItemRightClick;
    // What the mouse resting on an item shows beside it; empty: nothing.
    std::function<std::string(int item)> ItemHint;

    // Adds an item (in order when the list is sorted) and returns its index.
    int Add(const std::string& text);
    void Delete(int index);
    void Clear();
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The selected items' texts, top to bottom.
    std::vector<std::string> SelectedItems() const;
    // The tick of an item's check box; items added come unticked.
    bool ItemChecked(int index) const;
    void SetItemChecked(int index, bool checked);
    // A disabled item shows greyed and cannot be selected; items added come enabled.
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);

private:
    std::vector<bool> selected_;
    std::vector<bool> checked_;
    std::vector<bool> disabled_;
};

class ComboBox : public Control, public ItemList {
public:
    ComboBox(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::ComboBox, std::move(name), tag) {
        ControlColor = clWindow;
    }
    std::string Text;
    bool DropDownList = true;  // only the items can be chosen
    Event OnChange;
    // Chooses an item as the user does: the text follows and OnChange fires.
    void Choose(int index);
    // Makes an item current as code does: the text follows, no event fires.
    void SetItemIndex(int index);
};

class GroupBox : public Control {
public:
    GroupBox(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::GroupBox, std::move(name), tag) {}
    std::string Caption;
};

class Panel : public Control {
public:
    Panel(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::Panel, std::move(name), tag) {}
    std::string Caption;
};

class TabSheet : public Control {
public:
    TabSheet(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::TabSheet, std::move(name), tag) {}
    std::string Caption;
    bool TabVisible = true;
};

// Its pages are the tab sheets declared inside it.
class PageControl : public Control {
public:
    PageControl(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::PageControl, std::move(name), tag) {}
    int ActivePageIndex = 0;
    Event OnChange;
    std::vector<TabSheet*> Pages() const;
    TabSheet* ActivePage() const;
    // Shows a page as a click on its tab does: OnChange fires when the page changes.
    void SelectPage(int index);
};

class StatusBar : public Control {
public:
    StatusBar(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::StatusBar, std::move(name), tag) {}
    bool SimplePanel = true;
    std::string SimpleText;
    std::vector<std::string> Panels;
};

// Holds an interval and a handler; nothing fires it unless it is enabled.
class Timer : public Control {
public:
    Timer(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::Timer, std::move(name), tag) {
        Enabled = false;
        Visible = false;
    }
    int Interval = 1000;
    Event OnTimer;
    void Tick() {
        if (Enabled) Fire(OnTimer);
    }
};

// A view of one local HTML page that runs no scripts and loads nothing from the network. A link
// clicked in it is handed to OnLinkClicked as a local path (with "#anchor") or as the address.
class HtmlView : public Control {
public:
    HtmlView(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::HtmlView, std::move(name), tag) {}
    std::filesystem::path Source;  // empty: no page
    std::string Anchor;            // without "#"
    std::function<void(const std::string& address)> OnLinkClicked;
};

class MenuItem : public Control {
public:
    MenuItem(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::MenuItem, std::move(name), tag) {}
    std::string Caption;      // "-" makes a separator
    std::string ShortCut;     // as "Ctrl+S", empty for none
    bool Checked = false;
    Event OnClick;
    std::vector<MenuItem*> Items() const;
    void Click() {
        if (Enabled) Fire(OnClick);
    }
};

class MainMenu : public Control {
public:
    MainMenu(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::MainMenu, std::move(name), tag) {
        Visible = false;
    }
    std::vector<MenuItem*> Items() const;
};

class PopupMenu : public Control {
public:
    PopupMenu(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::PopupMenu, std::move(name), tag) {
        Visible = false;
    }
    std::vector<MenuItem*> Items() const;
    // Items made while the program runs (a variable's labels), after the declared ones, and what
    // choosing one of them does.
    std::vector<std::string> ListedItems;
    std::function<void(int index)> OnListedItemClick;
    void ChooseListedItem(int index) {
        if (OnListedItemClick && index >= 0 && index < static_cast<int>(ListedItems.size())) OnListedItemClick(index);
    }
};

// A picture from a file; an empty or missing file shows nothing.
class Image : public Control {
public:
    Image(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::Image, std::move(name), tag) {}
    std::filesystem::path Picture;
};

// A frame drawn around another control, a few pixels outside it; it takes no place of its own and
// draws nothing while it frames no control.
class Shape : public Control {
public:
    Shape(Control& parent, std::string name, int tag = 0) : Control(parent, ControlKind::Shape, std::move(name), tag) {}
    Control* Around = nullptr;
    int Margin = 0;  // pixels outside the framed control on each side
    Color PenColor = clBlack;
    int PenWidth = 1;
};

// A bar that fills as a long run goes on: Position of Max.
class ProgressBar : public Control {
public:
    ProgressBar(Control& parent, std::string name, int tag = 0)
        : Control(parent, ControlKind::ProgressBar, std::move(name), tag) {}
    int Max = 100;
    int Position = 0;
};

// What a key does in a dialog, as the window's preview sees it first (true: the preview used it).
bool PreviewKey(Form& form, Key key);
// The window's own answer to a key its controls left unused: Escape leaves it (Dismiss); Enter
// presses the default button. True when it acted.
bool AnswerKey(Form& form, Key key);
// The user leaves a window by its close box or Escape, as by its Cancel button: the button is
// pressed, and when that ended the showing the window closes (close query, OnClose). Without a
// Cancel button the window closes as its close box closes it; one without a close box stays. A
// close query that keeps the window open also takes back the result.
void Dismiss(Form& form);
// A key pressed in the window: the preview, then the window's own answer.
bool PressKey(Form& form, Key key);

}  // namespace tesmora::ui
