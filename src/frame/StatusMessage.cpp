#include "frame/StatusMessage.hpp"

#include "frame/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::frame {

void ShowStatusMessage(Program& program, const std::string& text, std::string_view windowName) {
    ui::Form* form = program.FindForm("T" + std::string(windowName));
    ui::Control* control = form != nullptr ? form->FindControl("StatusBar1") : nullptr;
    if (control == nullptr || control->Kind() != ui::ControlKind::StatusBar) return;
    auto& bar = static_cast<ui::StatusBar&>(*control);
    bool toLime = !text.empty() && bar.ControlColor == ui::clInfoBk;
    bar.ControlColor = toLime ? ui::clLime : ui::clInfoBk;
    bar.SimpleText = text;
}

}  // namespace tesmora::frame
