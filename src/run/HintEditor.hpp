#pragma once
// The hint editor: the caption and hint files of the three language columns side by side, one
// entry per Tag. Edits are kept in memory until "Save and exit" writes them (as the user's copies
// of the language files) and applies them. The hidden lists hold the current language's files
// for the language walk.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

class HintEditor : public ui::Form {
public:
    explicit HintEditor(Program& program);

    ui::ListBox currentHints{*this, "ListBox1"};  // the current language's hint lines, line index = Tag
    ui::ListBox currentCaptions{*this, "LngBox"};

    // The captions of one language's lists and fields, in its group box.
    struct FieldCaptions {
        explicit FieldCaptions(ui::GroupBox& box);
        ui::Label Captions;
        ui::Label Hints;
        ui::Label Caption;
        ui::Label ShortHint;
        ui::Label LongHint;
    };

    ui::GroupBox englishBox{*this, "GroupBox1", 3130};
    ui::ListBox englishCaptions{englishBox, "EngCap"};
    ui::ListBox englishHints{englishBox, "EngHint"};
    ui::Edit englishCaption{englishBox, "EngAktCap"};
    ui::Edit englishShortHint{englishBox, "EngShort"};
    ui::Memo englishLongHint{englishBox, "EngAktHint"};
    ui::Label englishChanged{englishBox, "EngFigy"};
    ui::Button englishSaveButton{englishBox, "Button3", 3140};
    FieldCaptions englishFieldCaptions{englishBox};

    ui::GroupBox hungarianBox{*this, "GroupBox2", 3129};
    ui::ListBox hungarianCaptions{hungarianBox, "HunCap"};
    ui::ListBox hungarianHints{hungarianBox, "HunHint"};
    ui::Edit hungarianCaption{hungarianBox, "HunAktCap"};
    ui::Edit hungarianShortHint{hungarianBox, "HunShort"};
    ui::Memo hungarianLongHint{hungarianBox, "HunAktHint"};
    ui::Label hungarianChanged{hungarianBox, "HunFigy"};
    ui::Button hungarianSaveButton{hungarianBox, "Button2", 3140};
    FieldCaptions hungarianFieldCaptions{hungarianBox};

    ui::GroupBox swedishBox{*this, "GroupBox3", 3141};
    ui::ListBox swedishCaptions{swedishBox, "SweCap"};
    ui::ListBox swedishHints{swedishBox, "SweHint"};
    ui::Edit swedishCaption{swedishBox, "SweAktCap"};
    ui::Edit swedishShortHint{swedishBox, "SweShort"};
    ui::Memo swedishLongHint{swedishBox, "SweAktHint"};
    ui::Label swedishChanged{swedishBox, "SweFigy"};
    ui::Button swedishSaveButton{swedishBox, "Button1", 3140};
    FieldCaptions swedishFieldCaptions{swedishBox};

    ui::Label anyChanged{*this, "SumFigy"};
    ui::BitBtn saveAndExitButton{*this, "BitBtn1", 3142};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};

    // Reads the six language files (the user's copies first) the first time the editor is needed.
    void LoadLanguageFiles();
    // Shows entry `index` in every list and edit area.
    void HintEditorSync(int index);
    void EnglishHintChosen() { ListClick(englishHints); }
    void HungarianHintChosen() { ListClick(hungarianHints); }
    void SwedishHintChosen() { ListClick(swedishHints); }
    void EnglishCaptionChosen() { ListClick(englishCaptions); }
    void HungarianCaptionChosen() { ListClick(hungarianCaptions); }
    void SwedishCaptionChosen() { ListClick(swedishCaptions); }
    // A language's Save: its edit areas go back into its lists; nothing is written to disk.
    void SaveEnglish() { SaveColumn(0); }
    void SaveHungarian() { SaveColumn(1); }
    void SaveSwedish() { SaveColumn(2); }
    // Writes the six lists, applies the language and closes the editor.
    void SaveAndExit();
    // Opens the editor at the entry of a control's Tag.
    void OpenAt(int tag);

private:
    struct Column {
        ui::ListBox& Hints;
        ui::ListBox& Captions;
        ui::Edit& Caption;
        ui::Edit& Short;
        ui::Memo& Long;
        ui::Label& Changed;
        const char* FileStem;
    };
    void ListClick(const ui::ListBox& clicked);
    void SaveColumn(std::size_t column);
    void MarkChanged(std::size_t column);
    std::filesystem::path LanguageFile(const Column& column, const char* extension) const;

    Program& program_;
    std::array<Column, 3> columns_;
    bool loaded_ = false;
    bool syncing_ = false;
    int index_ = -1;
};

// The short hint (before the first "|") and the long hint (after it, "*" as a line break) of a
// hint line; a line without "|" is both.
std::string ShortHintOf(const std::string& line);
std::string LongHintOf(const std::string& line);
// A hint line keeps a line break as "*".
std::string HintStarToNewLine(std::string_view text);
// A hint line from its short part and the long part's lines, joined by "*".
std::string HintLine(const std::string& shortHint, const io::TextLines& longLines);

}  // namespace tesmora::run
