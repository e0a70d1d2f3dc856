/*
 * Builds the layout tree that windows declare and walks it. Each helper struct's constructor fixes
 * its node's Kind and Subject and copies its items. A Picker's items are the offered layout
 * followed by one PickTarget node per target, with that target's arrow as Subject.
 * ForEachPlacedControl walks the finished tree depth first, visiting each node's Subject before
 * its items. For a control placed as it is, it visits that control and every control below it.
 */
#include "ui/Layout.hpp"

#include <utility>

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::ui {

Layout::Layout(Control& control) : Kind(LayoutKind::Control), Subject(&control) {}

Layout::Layout(LayoutKind kind, Control* subject, std::vector<Layout> items)
    : Kind(kind), Subject(subject), Items(std::move(items)) {}

Column::Column(std::initializer_list<Layout> items) : Layout(LayoutKind::Column, nullptr, items) {}

Row::Row(std::initializer_list<Layout> items) : Layout(LayoutKind::Row, nullptr, items) {}

Wrap::Wrap(std::initializer_list<Layout> items) : Layout(LayoutKind::Wrap, nullptr, items) {}

Labelled::Labelled(Label& caption, Layout field) : Layout(LayoutKind::Labelled, &caption, {std::move(field)}) {}

// The protected base constructor takes no size, so Size is set afterwards: Lines{1, x} gives Kind
// Lines, Size 1 and Items {x}.
Lines::Lines(int lines, Layout content) : Layout(LayoutKind::Lines, nullptr, {std::move(content)}) { Size = lines; }

Chars::Chars(int characters, Layout content) : Layout(LayoutKind::Chars, nullptr, {std::move(content)}) {
    Size = characters;
}

Group::Group(Control& box, Layout content) : Layout(LayoutKind::Group, &box, {std::move(content)}) {}

Pages::Pages(PageControl& pages, std::initializer_list<Layout> pageGroups)
    : Layout(LayoutKind::Pages, &pages, pageGroups) {}

Buttons::Buttons(std::initializer_list<Layout> buttons) : Layout(LayoutKind::Buttons, nullptr, buttons) {}

namespace {

// Items[0] is the offered layout, and Items[1..] hold one PickTarget per target in the given
// order, so two targets make three items.
std::vector<Layout> PickerItems(Layout offered, std::initializer_list<Picker::Target> targets) {
    std::vector<Layout> items{std::move(offered)};
    for (const Picker::Target& target : targets) {
        Layout item;
        item.Kind = LayoutKind::PickTarget;
        item.Subject = &target.Arrow;
        // The content is copied, since the initializer_list's targets are const.
        item.Items = {target.Content};
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

Picker::Picker(Layout offered, std::initializer_list<Target> targets)
    : Layout(LayoutKind::Picker, nullptr, PickerItems(std::move(offered), targets)) {}

InCell::InCell(StringGrid& grid, std::initializer_list<Layout> controls)
    : Layout(LayoutKind::InCell, &grid, controls) {}

namespace {

// Pre-order: the control itself is visited before its children, at every depth.
void VisitWithChildren(Control& control, const std::function<void(Control&)>& visit) {
    visit(control);
    for (Control* child : control.Children()) VisitWithChildren(*child, visit);
}

}  // namespace

void ForEachPlacedControl(const Layout& layout, const std::function<void(Control&)>& visit) {
    if (layout.Kind == LayoutKind::Control) {
        VisitWithChildren(*layout.Subject, visit);
        return;
    }
    // Labelled, Group, Pages, PickTarget and InCell visit their Subject before their items;
    // Column, Row, Wrap, Lines, Chars, Buttons and Picker have no Subject and pass straight to
    // their items.
    if (layout.Subject != nullptr) visit(*layout.Subject);
    for (const Layout& item : layout.Items) ForEachPlacedControl(item, visit);
}

}  // namespace tesmora::ui
