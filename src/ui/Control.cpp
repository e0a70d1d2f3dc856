/*
 * Gives the control tree its structure. A control built with a parent adds itself to the parent's
 * child list, and lookups walk that tree up to the form or down through the children.
 */
#include "ui/Control.hpp"

#include "ui/Form.hpp"

namespace tesmora::ui {

bool IsContainerKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::Form:
        case ControlKind::PageControl:
        case ControlKind::TabSheet:
        case ControlKind::GroupBox:
        case ControlKind::Panel:
        case ControlKind::MainMenu:
        case ControlKind::PopupMenu:
        case ControlKind::MenuItem:
            return true;
        default:
            return false;
    }
}

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Control::Control(Control& parent, ControlKind kind, std::string name, int tag)
    : Tag(tag), kind_(kind), name_(std::move(name)), parent_(&parent) {
    // The parent keeps only a pointer, in construction order.
    parent.children_.push_back(this);
}

Form* Control::OwnerForm() {
    Control* node = this;
    while (node->parent_ != nullptr) node = node->parent_;
    // A tree whose root is not a form has no owner form.
    return node->kind_ == ControlKind::Form ? static_cast<Form*>(node) : nullptr;
}

Control* Control::FindControl(const std::string& name) {
    for (Control* child : children_) {
        if (child->name_ == name) return child;
        // Depth-first: a child is tested before its own descendants, and this control itself never
        // matches.
        if (Control* found = child->FindControl(name)) return found;
    }
    return nullptr;
}

}  // namespace tesmora::ui
