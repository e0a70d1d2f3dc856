// The form renderer's part that draws a window's declared layout.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "qt/FormRenderer.hpp"
#include "qt/GridView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/WrapLayout.hpp"

namespace tesmora::qt {

namespace {

using ui::ControlKind;
using ui::LayoutKind;

// True when the layout asks for spare horizontal room; ArrangeRow keeps a row that does not to the
// left.
bool GrowsWide(const QLayout& layout) { return (layout.expandingDirections() & Qt::Horizontal) != 0; }

// Zero margins so that nested boxes do not add their margins together; the box has no parent until
// it is added to a layout or set on a widget.
QBoxLayout* BareBox(QBoxLayout::Direction direction) {
    auto* box = new QBoxLayout(direction);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

// A caption over any of these kinds goes above the field instead of beside it, and TakesInput
// counts each of them as a field a caption names.
bool HoldsLines(ControlKind kind) {
    switch (kind) {
        case ControlKind::ListBox:
        case ControlKind::Memo:
        case ControlKind::RichEdit:
        case ControlKind::StringGrid:
        case ControlKind::HtmlView:
            return true;
        default:
            return false;
    }
}

// The kinds a caption becomes the buddy and accessible name of in ArrangeCaptioned: the line
// holders, plus one-line edits and combo boxes.
bool TakesInput(ControlKind kind) {
    return HoldsLines(kind) || kind == ControlKind::Edit || kind == ControlKind::ComboBox;
}

// A caption stands above a field that holds lines of a list, a text or a grid.
bool CaptionAbove(const ui::Layout& field) {
    // The flag starts false, so a field with no placed controls keeps its caption beside it; one
    // line holder anywhere in the field is enough to move it above.
    bool above = false;
    ui::ForEachPlacedControl(field, [&above](ui::Control& control) { above = above || HoldsLines(control.Kind()); });
    return above;
}

// A one-line field made as wide as a number of characters.
void FitWidth(QWidget& widget, int characters) {
    // A combo box takes its width from its minimum contents length; the Fixed horizontal policy
    // stops layouts stretching it, while its vertical policy is kept.
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        combo->setMinimumContentsLength(characters);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setSizePolicy(QSizePolicy::Fixed, combo->sizePolicy().verticalPolicy());
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        // The width is the characters times the width of '0', plus the text and contents margins,
        // two frame widths and 8 pixels; e.g. 10 characters at 7 px with margins 2+2 and a 1 px
        // frame give 70+4+2+8 = 84.
        edit->setFixedWidth(characters * edit->fontMetrics().horizontalAdvance(u'0') + margins.left() +
                            margins.right() + 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        edit->setSizePolicy(QSizePolicy::Fixed, edit->sizePolicy().verticalPolicy());
    }
}

// A list or text made as high as a number of its lines.
void FitHeight(QWidget& widget, int lines) {
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    // A widget that is not a scroll area keeps its height.
    if (area == nullptr) return;
    // A list row counts as the font height plus 4 pixels; other areas use the font's line spacing.
    const int line = qobject_cast<QListWidget*>(area) != nullptr ? area->fontMetrics().height() + 4
                                                                  : area->fontMetrics().lineSpacing();
    const int documentMargins = qobject_cast<QPlainTextEdit*>(area) != nullptr ? 8 : 0;
    // E.g. 5 lines of 16 px in a plain text edit with a 1 px frame: 80 + 8 + 2 = 90 px, fixed so
    // the layout neither grows nor shrinks it.
    area->setFixedHeight(lines * line + documentMargins + 2 * area->frameWidth());
    area->setSizePolicy(area->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

}  // namespace

// What a layout node became: one widget or one Qt layout.
struct FormRenderer::Placed {
    // Both null means the node placed nothing, as for Empty, PickTarget or a left-out control.
    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;

    bool Empty() const { return Widget == nullptr && Layout == nullptr; }
    // The directions in which it takes spare room, as its layout would ask it.
    Qt::Orientations Grows() const {
        if (Layout != nullptr) return Layout->expandingDirections();
        // A bare widget is wrapped in a temporary QWidgetItem, which reads the answer from its
        // size policy.
        if (Widget != nullptr) return QWidgetItem(Widget).expandingDirections();
        return {};
    }
    bool GrowsTall() const { return (Grows() & Qt::Vertical) != 0; }
    // A widget goes in with stretch 0; addLayout takes no alignment, so the alignment is OR-ed
    // onto the layout's own.
    void AddTo(QBoxLayout& box, Qt::Alignment alignment = {}) const {
        if (Widget != nullptr) box.addWidget(Widget, 0, alignment);
        if (Layout != nullptr) {
            box.addLayout(Layout);
            Layout->setAlignment(Layout->alignment() | alignment);
        }
    }
    void AddTo(QGridLayout& grid, int row, int column, int rowSpan = 1, Qt::Alignment alignment = {}) const {
        // A widget spans rowSpan rows and a single column.
        if (Widget != nullptr) grid.addWidget(Widget, row, column, rowSpan, 1, alignment);
        if (Layout != nullptr) {
            grid.addLayout(Layout, row, column, rowSpan, 1);
            Layout->setAlignment(Layout->alignment() | alignment);
        }
    }
};

// Caption and field are kept apart so that ArrangeColumn can put them in separate grid columns.
struct FormRenderer::Labelled {
    QLabel* Caption;
    Placed Field;
};

// With a closing widget and a declared column holding a Buttons item, the items from the last
// Buttons item to the end go into the closing widget, and the rest fills the window's layout.
void FormRenderer::FillWindow(QBoxLayout& layout, QWidget* closing) {
    auto* closingLayout = closing != nullptr ? BareBox(QBoxLayout::TopToBottom) : nullptr;
    if (closing != nullptr) closing->setLayout(closingLayout);
    const ui::Layout& declared = form_.Layout;
    const auto buttons = std::find_if(declared.Items.rbegin(), declared.Items.rend(),
                                      [](const ui::Layout& item) { return item.Kind == LayoutKind::Buttons; });
    // In any other case the whole declared layout fills the window, and the closing widget stays
    // empty.
    if (closing == nullptr || declared.Kind != LayoutKind::Column || buttons == declared.Items.rend()) {
        Fill(form_, surface_, layout, declared);
        return;
    }
    // base() - 1 turns the reverse iterator into the forward one at the last Buttons item; e.g.
    // items [A, Buttons, B] leave body [A], and the closing widget gets Buttons, then B.
    const auto closingStart = buttons.base() - 1;
    // A copy keeps the node's other fields; only its items are cut down.
    ui::Layout body = declared;
    body.Items.assign(declared.Items.begin(), closingStart);
    Fill(form_, surface_, layout, body);
    for (auto item = closingStart; item != declared.Items.end(); ++item) Arrange(*item, *closing).AddTo(*closingLayout);
}

void FormRenderer::Fill(ui::Control& container, QWidget& widget, QBoxLayout& layout, const ui::Layout& declared) {
    // A container with no declared layout has its children laid out in their own way.
    if (declared.Kind == LayoutKind::Empty) {
        LayOutChildren(container, widget, layout);
        return;
    }
    const Placed placed = Arrange(declared, widget);
    const bool tall = placed.GrowsTall();
    // A window's spare height goes above its closing button row, or below everything; a group's
    // content keeps to the top of the group, which does not grow for it.
    if (&container == &form_ && !tall) {
        const bool endsWithButtons = declared.Kind == LayoutKind::Column && !declared.Items.empty() &&
                                     declared.Items.back().Kind == LayoutKind::Buttons;
        auto* column = qobject_cast<QBoxLayout*>(placed.Layout);
        placed.AddTo(layout);
        // The stretch goes before the column's last entry, between the content and the trailing
        // button row, so the buttons sit at the bottom.
        if (endsWithButtons && column != nullptr)
            column->insertStretch(column->count() - 1, 1);
        else
            layout.addStretch(1);
    } else {
        placed.AddTo(layout, tall ? Qt::Alignment{} : Qt::AlignTop);
    }
    // Menus, timers and shapes are rendered after the layout whether or not the layout places
    // them.
    RenderPlacelessControls(container, widget, layout);
}

void FormRenderer::RenderPlacelessControls(ui::Control& container, QWidget& widget, QBoxLayout& layout) {
    for (ui::Control* child : container.Children()) {
        switch (child->Kind()) {
            case ControlKind::MainMenu:
                // A main menu becomes the menu bar only once, and only if it is not rendered
                // already and is not left out.
                if (WidgetOf(*child) == nullptr && !(leaveOut_ && leaveOut_(*child)))
                    layout.setMenuBar(Render(*child, widget));
                break;
            case ControlKind::PopupMenu:
            case ControlKind::Timer:
            case ControlKind::Shape:
                Render(*child, widget);
                break;
            default:
                // Other children are searched in turn, so menus nested in panels are found too,
                // all rendered against the same widget and layout.
                RenderPlacelessControls(*child, widget, layout);
                break;
        }
    }
}

FormRenderer::Placed FormRenderer::Arrange(const ui::Layout& node, QWidget& parent) {
    switch (node.Kind) {
        case LayoutKind::Empty:
        case LayoutKind::PickTarget:
            return {};
        case LayoutKind::Control:
            // leaveOut_ is an optional test; a control it picks places nothing.
            if (leaveOut_ && leaveOut_(*node.Subject)) return {};
            return {Render(*node.Subject, parent), nullptr};
        case LayoutKind::Column:
            return ArrangeColumn(node, parent);
        case LayoutKind::Row:
            return ArrangeRow(node, parent);
        case LayoutKind::Wrap:
            return ArrangeWrap(node, parent);
        case LayoutKind::Labelled:
            return ArrangeLabelled(node, parent);
        case LayoutKind::Lines:
        case LayoutKind::Chars:
            return ArrangeSized(node, parent);
        case LayoutKind::Group:
            return ArrangeGroup(node, parent);
        case LayoutKind::Pages:
            return {RenderPageControl(static_cast<ui::PageControl&>(*node.Subject), parent, &node), nullptr};
        case LayoutKind::Buttons:
            return ArrangeButtons(node, parent);
        case LayoutKind::Picker:
            return ArrangePicker(node, parent);
        case LayoutKind::InCell:
            return ArrangeInCell(node, parent);
    }
    // A value outside the listed kinds places nothing.
    return {};
}

FormRenderer::Placed FormRenderer::ArrangeSized(const ui::Layout& node, QWidget& parent) {
    // Arrange renders the controls first, so WidgetOf finds their widgets below.
    const Placed content = Arrange(node.Items.front(), parent);
    ui::ForEachPlacedControl(node.Items.front(), [this, &node](ui::Control& control) {
        if (QWidget* widget = WidgetOf(control)) {
            if (node.Kind == LayoutKind::Lines)
                FitHeight(*widget, node.Size);
            else
                FitWidth(*widget, node.Size);
        }
    });
    return content;
}

FormRenderer::Placed FormRenderer::ArrangeColumn(const ui::Layout& node, QWidget& parent) {
    QBoxLayout* column = BareBox(QBoxLayout::TopToBottom);
    // One-line labelled fields that follow each other share a grid, so that they line up.
    QGridLayout* fields = nullptr;
    for (const ui::Layout& item : node.Items) {
        if (item.Kind == LayoutKind::Labelled) {
            const auto [caption, field] = ArrangeCaptioned(item, parent);
            if (!CaptionAbove(item.Items.front())) {
                if (fields == nullptr) {
                    fields = new QGridLayout;
                    // Column 1 takes the spare width; the captions' column keeps its width.
                    fields->setColumnStretch(1, 1);
                    column->addLayout(fields);
                }
                const int row = fields->rowCount();
                fields->addWidget(caption, row, 0);
                // A field of a fixed width keeps to the left; others fill the column.
                const bool fixedWidth = field.Widget != nullptr &&
                                        field.Widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
                field.AddTo(*fields, row, 1, 1, fixedWidth ? Qt::AlignLeft : Qt::Alignment{});
                continue;
            }
            // A caption above its field breaks the run, so later one-line fields start a new grid.
            fields = nullptr;
            column->addWidget(caption);
            field.AddTo(*column);
            continue;
        }
        fields = nullptr;
        // Any other item also ends the run of shared fields.
        Arrange(item, parent).AddTo(*column);
    }
    return {nullptr, column};
}

FormRenderer::Placed FormRenderer::ArrangeRow(const ui::Layout& node, QWidget& parent) {
    QBoxLayout* row = BareBox(QBoxLayout::LeftToRight);
    std::vector<Placed> items;
    for (const ui::Layout& item : node.Items) items.push_back(Arrange(item, parent));
    // Every item is arranged before any is added, because each one's alignment depends on whether
    // any of them grows tall.
    const bool anyTall = std::any_of(items.begin(), items.end(), [](const Placed& item) { return item.GrowsTall(); });
    for (const Placed& item : items) {
        // Beside something tall, the short items keep to the top.
        item.AddTo(*row, anyTall && !item.GrowsTall() ? Qt::AlignTop : Qt::Alignment{});
    }
    if (!GrowsWide(*row)) row->setAlignment(Qt::AlignLeft);
    return {nullptr, row};
}

FormRenderer::Placed FormRenderer::ArrangeWrap(const ui::Layout& node, QWidget& parent) {
    auto* wrap = new WrapLayout;
    wrap->setContentsMargins(0, 0, 0, 0);
    // Items are spaced by the style's horizontal layout spacing.
    wrap->setSpacing(parent.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    for (const ui::Layout& item : node.Items) {
        const Placed placed = Arrange(item, parent);
        // An empty placement adds nothing to the wrap.
        if (placed.Widget != nullptr) wrap->addWidget(placed.Widget);
        if (placed.Layout != nullptr) wrap->AddLayout(placed.Layout);
    }
    return {nullptr, wrap};
}

FormRenderer::Labelled FormRenderer::ArrangeCaptioned(const ui::Layout& labelled, QWidget& parent) {
    // The caption is rendered from the labelled node's subject and is taken to render as a QLabel.
    auto* caption = static_cast<QLabel*>(Render(*labelled.Subject, parent));
    const ui::Layout& field = labelled.Items.front();
    Labelled parts{caption, Arrange(field, parent)};
    // The caption is the buddy of the first field it stands for and the name of each; it shows
    // while one of them shows.
    std::vector<std::pair<const ui::Control*, QWidget*>> named;
    ui::ForEachPlacedControl(field, [this, &named](ui::Control& control) {
        if (TakesInput(control.Kind())) named.emplace_back(&control, WidgetOf(control));
    });
    if (named.empty()) return parts;
    caption->setBuddy(named.front().second);
    const ui::Control& label = *labelled.Subject;
    // The refresher reads the label's and the fields' Visible flags each time it runs, and keeps
    // each field's accessible name equal to the caption's current text.
    refreshers_.push_back([caption, named, &label] {
        bool anyShown = false;
        for (const auto& [control, widget] : named) {
            widget->setAccessibleName(caption->text());
            anyShown = anyShown || control->Visible;
        }
        // The caption hides when its own control is hidden or when every field it names is hidden.
        caption->setVisible(label.Visible && anyShown);
    });
    return parts;
}

FormRenderer::Placed FormRenderer::ArrangeLabelled(const ui::Layout& node, QWidget& parent) {
    const auto [caption, field] = ArrangeCaptioned(node, parent);
    // A caption over a line-holding field stacks above it; otherwise it stands to its left.
    QBoxLayout* box = BareBox(CaptionAbove(node.Items.front()) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box->addWidget(caption);
    field.AddTo(*box);
    return {nullptr, box};
}

FormRenderer::Placed FormRenderer::ArrangeGroup(const ui::Layout& node, QWidget& parent) {
    ui::Control& box = *node.Subject;
    // Only group boxes and panels fill the content; a group of another kind is rendered alone, and
    // its content is not placed.
    const ui::Layout& content = node.Items.front();
    switch (box.Kind()) {
        case ControlKind::GroupBox:
            return {RenderGroupBox(static_cast<ui::GroupBox&>(box), parent, content), nullptr};
        case ControlKind::Panel:
            return {RenderPanelGroup(static_cast<ui::Panel&>(box), parent, content), nullptr};
        default:
            return {Render(box, parent), nullptr};
    }
}

// A panel with a caption is a titled frame; one without is a plain area.
QWidget* FormRenderer::RenderPanelGroup(ui::Panel& panel, QWidget& parent, const ui::Layout& content) {
    if (panel.Caption.empty()) {
        // A plain area adds no margins, and it has no caption to refresh.
        auto* area = new QWidget(&parent);
        QBoxLayout* layout = BareBox(QBoxLayout::TopToBottom);
        area->setLayout(layout);
        Fill(panel, *area, *layout, content);
        Track(panel, *area, {});
        return area;
    }
    auto* frame = new QGroupBox(&parent);
    // The QVBoxLayout gets the style's margins and is installed on the frame through its parent
    // argument.
    Fill(panel, *frame, *new QVBoxLayout(frame), content);
    Track(panel, *frame, [frame, &panel] { frame->setTitle(CaptionWithoutAccelerators(panel.Caption)); });
    return frame;
}

FormRenderer::Placed FormRenderer::ArrangeButtons(const ui::Layout& node, QWidget& parent) {
    QBoxLayout* row = BareBox(QBoxLayout::LeftToRight);
    for (const ui::Layout& item : node.Items) Arrange(item, parent).AddTo(*row);
    // The buttons keep to the right of the row.
    row->setAlignment(Qt::AlignRight);
    return {nullptr, row};
}

// The offered list spans the rows of the targets; each target's arrow stands between the lists.
FormRenderer::Placed FormRenderer::ArrangePicker(const ui::Layout& node, QWidget& parent) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // Every item after the first is a target; e.g. 3 items give 2 targets, the offered list spans
    // rows 0 and 1, and target n stands in row n-1 with its arrow in column 1 and its list in
    // column 2.
    const int targets = static_cast<int>(node.Items.size()) - 1;
    Arrange(node.Items.front(), parent).AddTo(*grid, 0, 0, std::max(targets, 1));
    for (int index = 1; index <= targets; ++index) {
        const ui::Layout& target = node.Items[static_cast<std::size_t>(index)];
        const int row = index - 1;
        Placed{Render(*target.Subject, parent), nullptr}.AddTo(*grid, row, 1, 1, Qt::AlignCenter);
        const Placed content = Arrange(target.Items.front(), parent);
        content.AddTo(*grid, row, 2, 1, content.GrowsTall() ? Qt::Alignment{} : Qt::AlignTop);
        // Only rows whose list grows tall share the spare height.
        grid->setRowStretch(row, content.GrowsTall() ? 1 : 0);
    }
    // Both lists share the spare width equally; the arrows' column keeps its size.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return {nullptr, grid};
}

// The grid's in-cell controls are children of its view, outside every layout; they move with the
// current cell when the grid scrolls, a column is resized or an event moves the cell.
FormRenderer::Placed FormRenderer::ArrangeInCell(const ui::Layout& node, QWidget& parent) {
    auto* view = static_cast<GridView*>(Render(*node.Subject, parent));
    std::vector<QWidget*> laidOver;
    for (const ui::Layout& item : node.Items) {
        // Each in-cell control is rendered with the view as its parent.
        if (QWidget* widget = Render(*item.Subject, *view)) laidOver.push_back(widget);
    }
    const auto place = [view, laidOver] {
        // The current cell's rectangle is in viewport coordinates; adding the viewport's position
        // gives coordinates in the view, where the controls live.
        const QRect cell = view->visualRect(view->currentIndex()).translated(view->viewport()->pos());
        for (QWidget* widget : laidOver) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            // A button is as high as the cell and right-aligned in it, at least square and as wide
            // as its text plus 12; e.g. a 20 px cell spanning x 100 to 199 with 30 px of text
            // gives width 42 and left 158. Other controls fill the cell's width and are no lower
            // than their size hint.
            const int height = std::max(cell.height(), button != nullptr ? 0 : widget->sizeHint().height());
            const int buttonWidth =
                button != nullptr ? button->fontMetrics().horizontalAdvance(button->text()) + 12 : 0;
            const int width =
                button != nullptr ? std::max({height, buttonWidth, button->minimumWidth()}) : cell.width();
            const int left = button != nullptr ? cell.right() + 1 - width : cell.left();
            widget->setGeometry(left, cell.top(), width, height);
            // Raised so that they draw over the viewport.
            widget->raise();
        }
    };
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view, place);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, place);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, view, place);
    // It also runs on each refresh, so a current cell moved by the model takes the controls with
    // it.
    refreshers_.push_back(place);
    return {view, nullptr};
}

}  // namespace tesmora::qt
