#pragma once
// The clipboard analyser: the character codes of the clipboard's text, so that the line ends and
// TABs of pasted data become visible.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class ClipboardAnalyser : public ui::Form {
public:
    explicit ClipboardAnalyser(run::Program& program);

    ui::Label richTextCaption{*this, "RichTextCaption", 3053};
    ui::RichEdit richText{*this, "RichEdit1"};
    ui::Label plainTextCaption{*this, "PlainTextCaption", 3054};
    ui::Memo plainText{*this, "Memo1"};
    ui::Label richTextCodesCaption{*this, "RichTextCodesCaption", 3055};
    ui::ListBox richTextCodes{*this, "ListBox1"};   // codes of the rich text, which keeps a line end as CR
    ui::Label plainTextCodesCaption{*this, "PlainTextCodesCaption", 3055};
    ui::ListBox plainTextCodes{*this, "ListBox2"};  // codes of the plain text as pasted
    ui::Button pasteButton{*this, "Button1", 3245};       // "Beilleszt, analizál"

    void PasteAndAnalyse();

private:
    run::Program& program_;
};

// The decimal code point of every character of a UTF-8 text.
std::vector<std::string> CharacterCodes(const std::string& text);

}  // namespace tesmora::app
