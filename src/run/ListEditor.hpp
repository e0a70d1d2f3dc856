#pragma once
// The list editor: a memo whose lines the caller fills; OK writes them to ListEditFile unless it
// is "none".

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

class ListEditor : public ui::Form {
public:
    explicit ListEditor(Program& program);

    ui::MainMenu mainMenu{*this, "MainMenu1"};
    ui::MenuItem saveItem{mainMenu, "Save1", 3143};  // "save": to a file the user names
    ui::Memo listText{*this, "Memo1"};
    ui::BitBtn okButton{*this, "BitBtn1"};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};

    // The file OK writes, or "none".
    std::string ListEditFile = "none";

    void FormActivate();
    void SaveAndClose();
    void SaveToChosenFile();

private:
    Program& program_;
};

}  // namespace tesmora::run
