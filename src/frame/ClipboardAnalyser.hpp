#pragma once
// The clipboard analyser: the character codes of the clipboard's text, so that the line ends and
// TABs of pasted data become visible.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class ClipboardAnalyser : public ui::Form {
public:
    explicit ClipboardAnalyser(Program& program);

    ui::RichEdit RichEdit1{*this, "RichEdit1"};
    ui::Memo Memo1{*this, "Memo1"};
    ui::ListBox ListBox1{*this, "ListBox1"};  // codes of the rich text, which keeps a line end as CR
    ui::ListBox ListBox2{*this, "ListBox2"};  // codes of the plain text as pasted
    ui::Button Button1{*this, "Button1"};     // "Beilleszt, analizál"

    void Button1Click();

private:
    Program& program_;
};

// The decimal code point of every character of a UTF-8 text.
std::vector<std::string> CharacterCodes(const std::string& text);

}  // namespace tesmora::frame
