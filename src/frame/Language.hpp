#pragma once
// The two interface languages: UiEnglish chooses every text; ApplyLanguage brings the windows
// into the language chosen.

#include <string>
#include <string_view>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

// The windows of the language walk as first designed; all but the last two carry a "Hint edit" switch.
inline constexpr std::string_view LanguageFormSlots[] = {
    "TMainForm",     "TAboutForm",    "TVarDefForm",     "TSugoForm",      "THelpForm",      "TNyitForm",
    "TUjFileForm",   "TEllenor2Form", "TNoteszForm",     "TTextEdForm",    "TTurelemForm",   "TBeszurEForm",
    "TBeszurVForm",  "TUndoForm",     "TRedoForm",       "TAktEsetForm",   "TEditorForm",    "TValtTorolForm",
    "TLastEdForm",   "TEsetTorolForm", "TKijelolForm",   "TOutputForm",    "TPasteForm",     "TDervikForm",
    "TElonezetForm", "TCimkekForm",   "TTipusokForm",    "TSugoEdForm",    "THypValForm",    "TStatFuncForm",
    "TK31Form",      "THintEdForm",   "TDistribForm",    "TCollectForm",   "TsNevForm",      "TTyrnaDesForm",
    "TWeightForm",   "TListEdForm",   "THintForm",       "TMentesForm",    "THibakForm",     "TGenForm",
    "THelpEdForm",   "TAgJavForm",    "TNevForm",        "TStrListForm",   "TK20Form",       "TSameForm",
    "TOldandNewForm", "TCountForm",   "TUnivarForm",     "TFindCellForm",  "TSortForm",      "TConfirmForm",
    "TDuplValtForm", "TWaitForm",     "TOutputListaForm", "TGDvalForm",    "TDefaultForm",   "TRprogForm",
    "TMissingForm",  "TUnivar_2Form", "TR_rutForm"};

// Sets LangDir and the caption and hint file paths for UiEnglish.
void SetLanguagePaths(Program& program);

// Applies UiEnglish everywhere: the lists translated in code, the captions and hints of every
// window from the language files (line index = Tag; Tag 0 is not translated), the variable
// grid's titles and group-kind words, the flag buttons, and both configuration files rewritten
// in the work folder. What the language files lack keeps its text and is reported once.
void ApplyLanguage(Program& program);

// The "Hint edit" switch of a window, or nullptr when it has none.
ui::SpeedButton* HintEditButton(ui::Control& control);
// The caption that the language walk replaces, or nullptr for the kinds whose caption it leaves alone.
std::string* TranslatedCaption(ui::Control& control);

// A hint line keeps a line break as "*".
std::string HintStarToNewLine(std::string_view text);

// Shows or hides the "Hint edit" button of the windows of the language walk (all but its
// last two).
void ToggleHintEditButtons(Program& program);

}  // namespace tesmora::frame
