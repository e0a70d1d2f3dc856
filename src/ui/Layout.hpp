#pragma once
// How a window arranges its controls: a small tree of columns, rows, captioned fields, framed
// groups, pages, button rows and variable pickers, which the front end draws and tests can walk.
// A window declares it once, at the end of its constructor:
//
//     Layout = ui::Column{
//         ui::Labelled{analysisCaption, analysis},
//         ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
//                    {{analysedArrow, ui::Labelled{analysedCaption, analysedVariables}},
//                     {conditionArrow, ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}}},
//         ui::Group{optionsBox, ui::Row{confidenceLevel, confidenceMinus, confidencePlus}},
//         ui::Buttons{runButton, resetButton, helpButton}};
//
// A control placed as it is shows what its children hold one below the other; only what the
// layout places is shown, so every control that can become visible has its place. Menus and
// timers take no place and need none. A window without a layout shows its controls one below the
// other in declaration order.

#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/Control.hpp"

namespace tesmora::ui {

class Label;
class PageControl;
class SpeedButton;
class StringGrid;

enum class LayoutKind {
    Empty,      // no layout declared
    Control,    // Subject as it is
    Column,     // Items one below the other
    Row,        // Items side by side
    Wrap,       // Items side by side as far as the width goes, the others on the lines below
    Labelled,   // Subject (a label) captions Items[0]: beside a one-line field, above a list or text
    Lines,      // the lists and texts of Items[0] are Size lines high and do not grow
    Chars,      // the one-line fields of Items[0] are Size characters wide and do not grow
    Group,      // Subject (a group box, panel or tab sheet) framing Items[0]
    Pages,      // Subject (a page control) with one Group per tab sheet in Items
    Buttons,    // a row of buttons at the right
    Picker,     // Items[0] offers variables; Items[1..] are PickTargets beside it
    PickTarget, // Subject (the arrow button) moves variables into Items[0]
    InCell,     // Subject (a string grid) with Items laid over its current cell
};

struct Layout {
    Layout() = default;
    // A control placed as it is.
    Layout(Control& control);

    LayoutKind Kind = LayoutKind::Empty;
    Control* Subject = nullptr;
    std::vector<Layout> Items;
    int Size = 0;  // of Lines and Chars

protected:
    Layout(LayoutKind kind, Control* subject, std::vector<Layout> items);
};

struct Column : Layout {
    Column(std::initializer_list<Layout> items);
};

struct Row : Layout {
    Row(std::initializer_list<Layout> items);
};

// A row of wide parts (a row of many buttons, the lists beside the options) that wraps onto lines
// below where the window is narrower than the row, as at a large font size.
struct Wrap : Layout {
    Wrap(std::initializer_list<Layout> items);
};

// The caption stands above a field that holds a list, a text or a grid, beside any other field.
// Consecutive fields captioned beside them line up in a column: captions left, fields right.
struct Labelled : Layout {
    Labelled(Label& caption, Layout field);
};

// A list or text that holds a few lines (a single grouping variable, a one-line description) is
// drawn that high instead of taking the spare room.
struct Lines : Layout {
    Lines(int lines, Layout content);
};

// A field for a short value (a percentage, a count) is as wide as that many characters.
struct Chars : Layout {
    Chars(int characters, Layout content);
};

// A group box or a captioned panel is drawn as a titled frame, a panel without caption as a plain
// area that shows and hides with the panel.
struct Group : Layout {
    Group(Control& box, Layout content);
};

// The pages of a page control, each a Group over one of its tab sheets.
struct Pages : Layout {
    Pages(PageControl& pages, std::initializer_list<Layout> pageGroups);
};

struct Buttons : Layout {
    Buttons(std::initializer_list<Layout> buttons);
};

// The variable picker: the offered list at the left, each target (an arrow button and the list
// it fills, with what belongs beside that list) at the right, the arrows between them.
struct Picker : Layout {
    struct Target {
        SpeedButton& Arrow;
        Layout Content;
    };
    Picker(Layout offered, std::initializer_list<Target> targets);
};

// Controls laid over the grid's current cell: a button at the cell's right end, anything else
// covering the cell. They follow the cell; their own Visible says when they show.
struct InCell : Layout {
    InCell(StringGrid& grid, std::initializer_list<Layout> controls);
};

// Calls `visit` for every control the layout shows: captions, boxes and arrows included, and
// everything inside a control placed as it is.
void ForEachPlacedControl(const Layout& layout, const std::function<void(Control&)>& visit);

}  // namespace tesmora::ui
