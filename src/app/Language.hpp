#pragma once
// The two interface languages: UiEnglish chooses every text; ApplyLanguage brings the windows
// into the language chosen.

#include <string>
#include <string_view>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

// Sets LangDir and the caption and hint file paths for UiEnglish.
void SetLanguagePaths(run::Program& program);

// Applies UiEnglish everywhere: the lists translated in code, the captions and hints of every
// window from the language files (line index = Tag; Tag 0 is not translated), the variable
// grid's titles and group-kind words, the flag buttons, and both configuration files rewritten
// in the work folder. What the language files lack keeps its text and is reported once.
void ApplyLanguage(run::Program& program);

// The caption that the language walk replaces, or nullptr for the kinds whose caption it leaves alone.
std::string* TranslatedCaption(ui::Control& control);

// Shows or hides the "Hint edit" switch of the windows of the language walk, but for those
// declared otherwise.
void ToggleHintEditButtons(run::Program& program);

}  // namespace tesmora::app
