/*
 * Gives controls a right-click action. Normally it shows a balloon with the long part of the
 * control's hint. While a window's hint-edit switch is down, it instead copies the translated
 * caption to the clipboard and opens the hint editor at the control's Tag. BindRightClickHints
 * walks each declared window that asks for this and binds its controls at any depth.
 */
#include "frame/RightClickHint.hpp"

#include "frame/HintEditor.hpp"
#include "frame/Language.hpp"
#include "frame/Program.hpp"
#include "frame/WindowRegistry.hpp"

namespace tesmora::frame {

namespace {

void Bind(Program& program, ui::Form& form, const ui::SpeedButton* hintEditSwitch, ui::Control& parent) {
    for (ui::Control* control : parent.Children()) {
        // A control that already has a right-click or mouse-down handler or a context menu keeps
        // it, and menu items are never bound; the recursion below still reaches their children.
        const bool free = !control->OnRightClick && !control->OnMouseDown && control->ContextMenu == nullptr;
        if (free && control->Kind() != ui::ControlKind::MenuItem) {
            control->OnRightClick = [&program, &form, hintEditSwitch, control] {
                RightClickHint(program, form, hintEditSwitch, *control);
            };
        }
        Bind(program, form, hintEditSwitch, *control);
    }
}

}  // namespace

void RightClickHint(Program& program, ui::Form& form, const ui::SpeedButton* hintEditSwitch, ui::Control& control) {
    if (hintEditSwitch != nullptr && hintEditSwitch->Down) {
        if (const std::string* caption = TranslatedCaption(control)) program.Host().SetClipboardText(*caption);
        program.Window<HintEditor>().OpenAt(control.Tag);
        return;
    }
    const std::size_t bar = control.Hint.find('|');
    // The long hint is what follows the first '|': "Save|Writes the file" gives "Writes the file",
    // and a hint without '|' is used whole.
    const std::string longHint = bar == std::string::npos ? control.Hint : control.Hint.substr(bar + 1);
    if (!longHint.empty()) form.BalloonRequest = {&control, longHint};
}

void BindRightClickHints(Program& program) {
    for (const Program::DeclaredWindow& window : program.Windows()) {
        const WindowDeclaration& declaration = window.Declaration;
        if (!declaration.RightClickHints) continue;
        const ui::SpeedButton* hintEditSwitch =
            declaration.HintEditSwitch ? declaration.HintEditSwitch(window.Form) : nullptr;
        Bind(program, window.Form, hintEditSwitch, window.Form);
    }
}

}  // namespace tesmora::frame
