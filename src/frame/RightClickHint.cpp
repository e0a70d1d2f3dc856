#include "frame/RightClickHint.hpp"

#include "frame/HintEditor.hpp"
#include "frame/Language.hpp"
#include "frame/Program.hpp"

namespace tesmora::frame {

namespace {

void Bind(Program& program, ui::Form& form, ui::Control& parent) {
    for (ui::Control* control : parent.Children()) {
        const bool free = !control->OnRightClick && !control->OnMouseDown && control->ContextMenu == nullptr;
        if (free && control->Kind() != ui::ControlKind::MenuItem) {
            control->OnRightClick = [&program, &form, control] { RightClickHint(program, form, *control); };
        }
        Bind(program, form, *control);
    }
}

}  // namespace

void RightClickHint(Program& program, ui::Form& form, ui::Control& control) {
    const ui::SpeedButton* hintEdit = HintEditButton(form);
    if (hintEdit != nullptr && hintEdit->Down) {
        if (const std::string* caption = TranslatedCaption(control)) program.Host().SetClipboardText(*caption);
        program.HintEditor().OpenAt(control.Tag);
        return;
    }
    const std::size_t bar = control.Hint.find('|');
    const std::string longHint = bar == std::string::npos ? control.Hint : control.Hint.substr(bar + 1);
    if (!longHint.empty()) form.BalloonRequest = {&control, longHint};
}

void BindRightClickHints(Program& program) {
    for (ui::Form* form : program.Forms()) {
        if (HintEditButton(*form) != nullptr) Bind(program, *form, *form);
    }
}

}  // namespace tesmora::frame
