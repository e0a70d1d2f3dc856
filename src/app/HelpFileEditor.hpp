#pragma once
// The help-file editor: the help texts of the three language folders side by side. Saved texts
// become the user's copies, which are read in preference to the shipped files.

#include <array>
#include <filesystem>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class HelpFileEditor : public ui::Form {
public:
    explicit HelpFileEditor(run::Program& program);

    // The captions of one language's file list and text, in its group box.
    struct FieldCaptions {
        explicit FieldCaptions(ui::GroupBox& box);
        ui::Label Files;
        ui::Label Text;
    };

    ui::GroupBox hungarianBox{*this, "GroupBox1", 3129};
    ui::ListBox hungarianFiles{hungarianBox, "FileListBox1"};
    ui::Label hungarianPath{hungarianBox, "Label4"};
    ui::Memo hungarianText{hungarianBox, "Memo1"};
    ui::Button hungarianSaveButton{hungarianBox, "Button1", 3143};
    FieldCaptions hungarianFieldCaptions{hungarianBox};
    ui::GroupBox swedishBox{*this, "GroupBox2", 3141};
    ui::ListBox swedishFiles{swedishBox, "FileListBox2"};
    ui::Label swedishPath{swedishBox, "Label5"};
    ui::Memo swedishText{swedishBox, "Memo2"};
    ui::Button swedishSaveButton{swedishBox, "Button2", 3143};
    FieldCaptions swedishFieldCaptions{swedishBox};
    ui::GroupBox englishBox{*this, "GroupBox3", 3130};
    ui::ListBox englishFiles{englishBox, "FileListBox3"};
    ui::Label englishPath{englishBox, "Label6"};
    ui::Memo englishText{englishBox, "Memo3"};
    ui::Button englishSaveButton{englishBox, "Button3", 3143};
    FieldCaptions englishFieldCaptions{englishBox};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn helpButton{*this, "BitBtn2", 1501};

    void FormActivate();
    // Shared by the three lists: shows the chosen file in every language.
    void ShowChosenFile(const ui::ListBox& clicked);
    void SaveHelpFile(std::size_t column);
    void ShowHelp();

private:
    struct Column {
        ui::ListBox& Files;
        ui::Label& Path;
        ui::Memo& Text;
        ui::Button& Save;
        const char* Language;
    };
    std::filesystem::path Folder(const Column& column) const;
    void ListFiles(Column& column);

    run::Program& program_;
    std::array<Column, 3> columns_;
    bool loading_ = false;
};

}  // namespace tesmora::app
