#pragma once
// The hint editor: the caption and hint files of the three language columns side by side, one
// entry per Tag. Edits are kept in memory until "Save and exit" writes them (as the user's copies
// of the language files) and applies them. The hidden lists hold the current language's files
// for the language walk.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class HintEditor : public ui::Form {
public:
    explicit HintEditor(Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};  // the current language's hint lines, line index = Tag
    ui::ListBox LngBox{*this, "LngBox"};      // the current language's caption lines

    ui::GroupBox GroupBox1{*this, "GroupBox1"};  // English
    ui::ListBox EngCap{GroupBox1, "EngCap"};
    ui::ListBox EngHint{GroupBox1, "EngHint"};
    ui::Edit EngAktCap{GroupBox1, "EngAktCap"};
    ui::Edit EngShort{GroupBox1, "EngShort"};
    ui::Memo EngAktHint{GroupBox1, "EngAktHint"};
    ui::Label EngFigy{GroupBox1, "EngFigy"};
    ui::Button Button3{GroupBox1, "Button3"};

    ui::GroupBox GroupBox2{*this, "GroupBox2"};  // Hungarian
    ui::ListBox HunCap{GroupBox2, "HunCap"};
    ui::ListBox HunHint{GroupBox2, "HunHint"};
    ui::Edit HunAktCap{GroupBox2, "HunAktCap"};
    ui::Edit HunShort{GroupBox2, "HunShort"};
    ui::Memo HunAktHint{GroupBox2, "HunAktHint"};
    ui::Label HunFigy{GroupBox2, "HunFigy"};
    ui::Button Button2{GroupBox2, "Button2"};

    ui::GroupBox GroupBox3{*this, "GroupBox3"};  // Swedish
    ui::ListBox SweCap{GroupBox3, "SweCap"};
    ui::ListBox SweHint{GroupBox3, "SweHint"};
    ui::Edit SweAktCap{GroupBox3, "SweAktCap"};
    ui::Edit SweShort{GroupBox3, "SweShort"};
    ui::Memo SweAktHint{GroupBox3, "SweAktHint"};
    ui::Label SweFigy{GroupBox3, "SweFigy"};
    ui::Button Button1{GroupBox3, "Button1"};

    ui::Label SumFigy{*this, "SumFigy"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};  // "Save and exit"
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};

    // Reads the six language files (the user's copies first) the first time the editor is needed.
    void LoadLanguageFiles();
    // Shows entry `index` in every list and edit area.
    void HintEditorSync(int index);
    void EngHintClick() { ListClick(EngHint); }
    void HunHintClick() { ListClick(HunHint); }
    void SweHintClick() { ListClick(SweHint); }
    void EngCapClick() { ListClick(EngCap); }
    void HunCapClick() { ListClick(HunCap); }
    void SweCapClick() { ListClick(SweCap); }
    // A language's Save: its edit areas go back into its lists; nothing is written to disk.
    void Button3Click() { SaveColumn(0); }
    void Button2Click() { SaveColumn(1); }
    void Button1Click() { SaveColumn(2); }
    // Writes the six lists, applies the language and closes the editor.
    void BitBtn1Click();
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
// A hint line from its short part and the long part's lines, joined by "*".
std::string HintLine(const std::string& shortHint, const std::vector<std::string>& longLines);

}  // namespace tesmora::frame
