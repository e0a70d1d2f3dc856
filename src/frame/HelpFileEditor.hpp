#pragma once
// The help-file editor: the help texts of the three language folders side by side. Saved texts
// become the user's copies, which are read in preference to the shipped files.

#include <array>
#include <filesystem>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class HelpFileEditor : public ui::Form {
public:
    explicit HelpFileEditor(Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1"};  // Hungarian
    ui::ListBox FileListBox1{GroupBox1, "FileListBox1"};
    ui::Label Label4{GroupBox1, "Label4"};
    ui::Memo Memo1{GroupBox1, "Memo1"};
    ui::Button Button1{GroupBox1, "Button1"};
    ui::GroupBox GroupBox2{*this, "GroupBox2"};  // Swedish
    ui::ListBox FileListBox2{GroupBox2, "FileListBox2"};
    ui::Label Label5{GroupBox2, "Label5"};
    ui::Memo Memo2{GroupBox2, "Memo2"};
    ui::Button Button2{GroupBox2, "Button2"};
    ui::GroupBox GroupBox3{*this, "GroupBox3"};  // English
    ui::ListBox FileListBox3{GroupBox3, "FileListBox3"};
    ui::Label Label6{GroupBox3, "Label6"};
    ui::Memo Memo3{GroupBox3, "Memo3"};
    ui::Button Button3{GroupBox3, "Button3"};
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};  // OK
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1501};  // Help

    void FormActivate();
    // Shared by the three lists: shows the chosen file in every language.
    void FileListBox1Click(const ui::ListBox& clicked);
    void SaveClick(std::size_t column);
    void BitBtn2Click();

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

    Program& program_;
    std::array<Column, 3> columns_;
    bool loading_ = false;
};

}  // namespace tesmora::frame
