/*
 * Gives right-click behaviour to the controls of windows whose declaration asks for it.
 * BindRightClickHints walks the declared windows and looks up each one's optional hint-edit
 * switch. Bind then recurses through the window's control tree and attaches a handler that calls
 * RightClickHint. When the click comes, the switch's Down state decides between copying the
 * caption and opening the hint editor, or asking the form for a balloon with the long hint.
 */
#include "app/RightClickHint.hpp"

#include "app/Language.hpp"
#include "run/HintEditor.hpp"
#include "run/Program.hpp"
#include "run/WindowRegistry.hpp"

namespace tesmora::app {

namespace {

// A control is free only when it has no right-click or mouse-down handler and no context menu;
// menu items are never bound. The recursion enters every child, bound or not.
void Bind(run::Program& program, ui::Form& form, const ui::SpeedButton* hintEditSwitch, ui::Control& parent) {
    for (ui::Control* control : parent.Children()) {
        const bool free = !control->OnRightClick && !control->OnMouseDown && control->ContextMenu == nullptr;
        if (free && control->Kind() != ui::ControlKind::MenuItem) {
            // Program and form are captured by reference, so both must outlive the controls. The
            // switch's Down is read at click time, so toggling it later changes what the same
            // handler does.
            control->OnRightClick = [&program, &form, hintEditSwitch, control] {
                RightClickHint(program, form, hintEditSwitch, *control);
            };
        }
        Bind(program, form, hintEditSwitch, *control);
    }
}

}  // namespace

void RightClickHint(run::Program& program, ui::Form& form, const ui::SpeedButton* hintEditSwitch, ui::Control& control) {
    if (hintEditSwitch != nullptr && hintEditSwitch->Down) {
        if (const std::string* caption = TranslatedCaption(control)) program.Host().SetClipboardText(*caption);
        program.Window<run::HintEditor>().OpenAt(control.Tag);
        return;
    }
    // The long hint is the text after the first bar, and a hint with no bar is used whole. For
    // example "Save|Saves the table" gives "Saves the table", while "Save|" gives an empty text
    // and no balloon.
    const std::size_t bar = control.Hint.find('|');
    const std::string longHint = bar == std::string::npos ? control.Hint : control.Hint.substr(bar + 1);
    if (!longHint.empty()) form.BalloonRequest = {&control, longHint};
}

void BindRightClickHints(run::Program& program) {
    for (const run::Program::DeclaredWindow& window : program.Windows()) {
        const run::WindowDeclaration& declaration = window.Declaration;
        if (!declaration.RightClickHints) continue;
        const ui::SpeedButton* hintEditSwitch =
            declaration.HintEditSwitch ? declaration.HintEditSwitch(window.Form) : nullptr;
        Bind(program, window.Form, hintEditSwitch, window.Form);
    }
}

}  // namespace tesmora::app
