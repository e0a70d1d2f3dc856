/*
 * Maps switch states to bilingual captions and back, and retranslates every switch caption in a
 * control tree.
 */
#include "run/SwitchWords.hpp"

#include <array>

#include "run/BilingualWords.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
namespace {

// In the order of SwitchState.
constexpr std::array<BilingualWord, 3> kSwitchWords = {
    {{" No ", " Nem "}, {" If signif. ", " Ha szignif. "}, {" Yes ", " Igen "}}};

}  // namespace

std::string SwitchCaption(SwitchState state, bool english) {
    return std::string(WordOf(kSwitchWords, static_cast<int>(state), english));
}

SwitchState SwitchStateOf(std::string_view caption) {
    const int index = WordIndex(kSwitchWords, caption);
    // A caption that is no switch word in either language reads as Off.
    return index < 0 ? SwitchState::Off : static_cast<SwitchState>(index);
}

bool SwitchIsOn(std::string_view caption) { return SwitchStateOf(caption) == SwitchState::On; }

void TranslateSwitches(ui::Control& root, bool english) {
    for (ui::Control* control : root.Children()) {
        if (control->Kind() == ui::ControlKind::StaticText) {
            std::string& caption = static_cast<ui::StaticText&>(*control).Caption;
            // Only captions that are switch words are rewritten, through their state, so the state
            // survives the change of language.
            if (WordIndex(kSwitchWords, caption) >= 0) caption = SwitchCaption(SwitchStateOf(caption), english);
        }
        // Recursion reaches switches nested in panels and other containers.
        TranslateSwitches(*control, english);
    }
}

}  // namespace tesmora::run
