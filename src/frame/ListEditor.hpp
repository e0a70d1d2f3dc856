#pragma once
// The list editor: a memo whose lines the caller fills; OK writes them to ListEditFile unless it
// is "none".

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class ListEditor : public ui::Form {
public:
    explicit ListEditor(Program& program);

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem Save1{MainMenu1, "Save1"};      // "save": to a file the user names
    ui::Memo Memo1{*this, "Memo1"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};        // OK
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};  // Cancel

    // The file OK writes, or "none".
    std::string ListEditFile = "none";

    void FormActivate();
    void BitBtn1Click();
    void Save1Click();

private:
    Program& program_;
};

}  // namespace tesmora::frame
