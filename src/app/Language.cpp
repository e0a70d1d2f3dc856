/*
 * Switches the interface between English and Hungarian. ApplyLanguage drives the switch: it sets
 * the host language, repoints the language paths and help topics, and copies the early translated
 * lists. It then walks every form, taking captions from the .cap file and hints from the .hnt file
 * by each control's Tag, and rewrites the variable grid titles. Finally it saves the settings,
 * refreshes group-kind words, reactivates open windows that ask for it and copies the late lists.
 * Texts whose lines are missing stay as they were, and one warning names each file's first gap.
 */
#include "app/Language.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/FindWindow.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "io/FileIo.hpp"
#include "run/Config.hpp"
#include "run/HintEditor.hpp"
#include "run/SwitchWords.hpp"
#include "run/UserCopies.hpp"
#include "run/WindowRegistry.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::app {

namespace {

using ui::ControlKind;

// These are the titles of columns 1 to 7 of the variables grid's header row, in column order.
constexpr std::array<const char*, 7> kEnglishTitles = {"Short name", "Long name", "Type",   "Group labels",
                                                      "Group type", "Missing",   "Help"};
constexpr std::array<const char*, 7> kHungarianTitles = {"Rövid név",   "Hosszú név", "Típus", "Csoportnevek",
                                                        "Csop. típus", "Hiányzó",    "Súgó"};

bool TakesHint(ui::Control& control) {
    // Grids and memos take only a hint, as TranslatedCaption gives them no caption; other kinds
    // take part only when they have a caption.
    return control.Kind() == ControlKind::StringGrid || control.Kind() == ControlKind::Memo ||
           TranslatedCaption(control) != nullptr;
}

// One language file's lines as the walk reads them, and what it could not find there.
class LanguageFile {
public:
    // Reads into the hint editor's own list, so after the walk that list holds the lines just
    // used. A file that cannot be read leaves the list empty.
    LanguageFile(std::filesystem::path path, std::vector<std::string>& lines) : path_(std::move(path)), lines_(lines) {
        std::optional<std::vector<std::string>> read = io::ReadTextFile(path_);
        missing_ = !read;
        lines_ = read.value_or(std::vector<std::string>{});
    }

    // Line Tag, or nothing when the file lacks it; the first lack is remembered.
    const std::string* Line(int tag) {
        if (tag >= 0 && static_cast<std::size_t>(tag) < lines_.size()) return &lines_[static_cast<std::size_t>(tag)];
        // Line N belongs to Tag N, and a negative Tag counts as a gap too. No tag is recorded when
        // the whole file was missing, since Report names the file instead.
        if (!missing_ && !firstMissingTag_) firstMissingTag_ = tag;
        return nullptr;
    }

    // The lines of the message that tell what could not be read, in each language.
    void Report(std::string& english, std::string& hungarian) const {
        const std::string path = path_.string();
        if (missing_) {
            english += "\n" + path + ": the file is missing";
            hungarian += "\n" + path + ": a fájl hiányzik";
        } else if (firstMissingTag_) {
            const std::string tag = std::to_string(*firstMissingTag_);
            english += "\n" + path + ": no line for Tag " + tag;
            hungarian += "\n" + path + ": nincs sora a(z) " + tag + " Tag számára";
        }
    }
    bool Complete() const { return !missing_ && !firstMissingTag_; }

private:
    std::filesystem::path path_;
    std::vector<std::string>& lines_;
    bool missing_ = false;
    std::optional<int> firstMissingTag_;
};

void TranslateControls(ui::Control& parent, LanguageFile& captions, LanguageFile& hints) {
    for (ui::Control* control : parent.Children()) {
        // Controls with Tag 0 take nothing but are still descended into, so a tagged control
        // inside an untagged panel is reached.
        if (control->Tag != 0 && TakesHint(*control)) {
            if (std::string* caption = TranslatedCaption(*control)) {
                if (const std::string* line = captions.Line(control->Tag)) *caption = *line;
            }
            if (const std::string* line = hints.Line(control->Tag)) control->Hint = run::HintStarToNewLine(*line);
        }
        TranslateControls(*control, captions, hints);
    }
}

// The lists translated in code: those copied before the walk, or the late ones after the
// re-activation of the dialogs.
void CopyListsOfDialogs(run::Program& program, bool late) {
    for (const run::Program::DeclaredWindow& window : program.Windows()) {
        // One routine serves both passes; ListsTranslatedLast puts each window's lists into
        // exactly one of them.
        if (window.Declaration.ListsTranslatedLast != late) continue;
        for (const auto& translate : window.Declaration.TranslatedLists)
            translate(window.Form, program.Frame.UiEnglish);
    }
}

// Captions and hints of every window of the program from the language files; what the files lack
// keeps its text, and one message says what was missing.
void TranslateWindows(run::Program& program) {
    run::FrameState& frame = program.Frame;
    run::HintEditor& hintEditor = program.Window<run::HintEditor>();
    LanguageFile hints(frame.HintFilePath, hintEditor.currentHints.Items);
    LanguageFile captions(frame.CapFilePath, hintEditor.currentCaptions.Items);
    for (ui::Form* form : program.Forms()) {
        // Forms with Tag 0 or below keep their caption, but their controls are still translated.
        if (form->Tag > 0) {
            if (const std::string* line = captions.Line(form->Tag)) form->Caption = *line;
        }
        TranslateControls(*form, captions, hints);
        run::TranslateSwitches(*form, frame.UiEnglish);
    }
    // With both files complete no message appears; otherwise captions are reported before hints.
    if (captions.Complete() && hints.Complete()) return;
    std::string english = "Some texts of the windows could not be read from the language files; they keep the "
                          "texts they had:";
    std::string hungarian = "Az ablakok néhány szövege nem olvasható a nyelvi fájlokból, ezért a korábbi "
                            "szövegükkel maradnak:";
    captions.Report(english, hungarian);
    hints.Report(english, hungarian);
    program.Message(english, hungarian, ui::MessageKind::Warning);
}

// The help topic of the language folder follows the language; a topic elsewhere stays.
void RepointHelpTopic(run::FrameState& frame, const std::filesystem::path& formerLangDir) {
    // With no former folder there is nothing to compare against, so both topics stay.
    if (formerLangDir.empty()) return;
    for (std::filesystem::path* topic : {&frame.NotesPath, &frame.HelpPath}) {
        const std::filesystem::path rest = topic->lexically_relative(formerLangDir);
        // Given the former folder .../language/magyar, the topic .../language/magyar/help/x.hlp
        // becomes LangDir/help/x.hlp. A topic outside that folder gives a remainder starting with
        // ".." and is left as it is.
        if (!rest.empty() && *rest.begin() != "..") *topic = frame.LangDir / rest;
    }
}

}  // namespace

std::string* TranslatedCaption(ui::Control& control) {
    switch (control.Kind()) {
        case ControlKind::GroupBox: return &static_cast<ui::GroupBox&>(control).Caption;
        case ControlKind::MenuItem: return &static_cast<ui::MenuItem&>(control).Caption;
        case ControlKind::Label: return &static_cast<ui::Label&>(control).Caption;
        case ControlKind::CheckBox: return &static_cast<ui::CheckBox&>(control).Caption;
        case ControlKind::RadioButton: return &static_cast<ui::RadioButton&>(control).Caption;
        case ControlKind::Panel: return &static_cast<ui::Panel&>(control).Caption;
        case ControlKind::Button:
        case ControlKind::BitBtn: return &static_cast<ui::Button&>(control).Caption;
        case ControlKind::SpeedButton: return &static_cast<ui::SpeedButton&>(control).Caption;
        case ControlKind::TabSheet: return &static_cast<ui::TabSheet&>(control).Caption;
        default: return nullptr;
    }
}

void SetLanguagePaths(run::Program& program) {
    run::FrameState& frame = program.Frame;
    const char* language = frame.UiEnglish ? "angol" : "magyar";
    std::filesystem::path folder = frame.ProgDir / "language";
    frame.LangDir = folder / language;
    // The hint editor's saved copies take the place of the shipped files.
    frame.HintFilePath = run::FileToRead(frame, folder / (std::string(language) + ".hnt"));
    frame.CapFilePath = run::FileToRead(frame, folder / (std::string(language) + ".cap"));
}

void ApplyLanguage(run::Program& program) {
    const bool english = program.Frame.UiEnglish;
    program.Host().UseLanguage(english);
    MainWindow& main = program.Window<app::MainWindow>();
    main.dataPage.Caption = program.Text("Data matrix", "Adattáblázat");
    main.variablesPage.Caption = program.Text("Variables", "Változók deklarációi");
    // The former folder is taken before SetLanguagePaths overwrites LangDir, because
    // RepointHelpTopic needs both.
    const std::filesystem::path formerLangDir = program.Frame.LangDir;
    SetLanguagePaths(program);
    RepointHelpTopic(program.Frame, formerLangDir);
    program.Window<datamgmt::RecodeDialog>().ShowModeCaption();
    CopyListsOfDialogs(program, false);

    TranslateWindows(program);

    program.Data.PreservingUnchanged([&] {
        const auto& titles = english ? kEnglishTitles : kHungarianTitles;
        for (std::size_t i = 0; i < titles.size(); ++i)
            main.variableGrid.SetCell(static_cast<int>(i) + 1, 0, titles[i]);
    });
    io::WriteResult written = run::WriteTesmoraCfg(program);
    // The second file is written only if the first succeeded, so the one message reports the first
    // failure.
    if (written) written = run::WriteRPathCfg(program, program.Frame.FontSize);
    if (!written) {
        program.Message("The settings could not be saved:\n" + written.Error(true),
                        "A beállítások mentése nem sikerült:\n" + written.Error(false), ui::MessageKind::Warning);
    }

    // The chosen index is saved and restored around the item swap, so the same group kind stays
    // selected under its new word.
    const int groupKind = main.groupKindBox.ItemIndex;
    main.groupKindBox.Items = table::GroupKindListItems(english);
    main.groupKindBox.SetItemIndex(groupKind);
    program.Window<tablewindows::DefaultVariableDialog>().ApplyKindWords();

    for (const run::Program::DeclaredWindow& window : program.Windows()) {
        // Firing OnActivate reruns the activation handler of each open window declared for it.
        if (window.Declaration.ReactivatedWhenVisible && window.Form.Visible) ui::Fire(window.Form.OnActivate);
    }
    // The late lists come after the reactivation, so they replace whatever the activation handlers
    // put into those lists.
    CopyListsOfDialogs(program, true);
    // The result entries name rows and columns in words of the language.
    tablewindows::FindWindow& find = program.Window<tablewindows::FindWindow>();
    // A search that already has results is rerun, rebuilding its entries in the new language; an
    // empty one stays empty.
    if (find.results.Count() > 0) find.FindAll();
    main.englishButton.Down = english;
    main.hungarianButton.Down = !english;
    main.ShowRAvailability();
    tablewindows::ShowGroupKindsInLanguage(program);
}

void ToggleHintEditButtons(run::Program& program) {
    for (const run::Program::DeclaredWindow& window : program.Windows()) {
        const run::WindowDeclaration& declaration = window.Declaration;
        // Skips windows with no language place, with a hint-edit mode other than Toggled, or
        // without a switch accessor.
        if (declaration.LanguagePlace == 0 || declaration.HintEdit != run::HintEditToggle::Toggled ||
            !declaration.HintEditSwitch) {
            continue;
        }
        ui::SpeedButton& button = *declaration.HintEditSwitch(window.Form);
        // Each call flips the visibility, so two calls return the buttons to where they were.
        button.Visible = !button.Visible;
    }
}

}  // namespace tesmora::app
