/*
 * Shows the clipboard's text in a memo and a rich edit, and lists the decimal code point of each
 * character twice. The first list uses the text with CR LF turned into CR; the second uses the
 * text as pasted.
 */
#include "frame/ClipboardAnalyser.hpp"

#include "frame/Program.hpp"
#include "io/TextCodec.hpp"
#include "table/TextParts.hpp"

namespace tesmora::frame {

ClipboardAnalyser::ClipboardAnalyser(Program& program) : ui::Form("TVagolapAnalForm"), program_(program) {
    Caption = "Vágólap analizátor";
    Button1.Caption = "Beilleszt, analizál";
    Button1.OnClick = [this] { Button1Click(); };
}

void ClipboardAnalyser::Button1Click() {
    const std::string pasted = program_.Host().ClipboardText();
    Memo1.SetText(pasted);
    RichEdit1.SetText(pasted);
    ListBox1.Clear();
    ListBox2.Clear();
    // After the replacement, each Windows line end appears as the single code 13 instead of 13 and
    // 10.
    for (const std::string& code : CharacterCodes(table::ReplaceAll(pasted, "\r\n", "\r"))) ListBox1.Add(code);
    for (const std::string& code : CharacterCodes(pasted)) ListBox2.Add(code);
}

std::vector<std::string> CharacterCodes(const std::string& text) {
    std::vector<std::string> codes;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    // The loop relies on NextUtf8 moving pos past the byte even when it fails. That is needed both
    // for text[pos - 1] and for the loop to end. For example, a tab lists as 9 and CR LF as 13 and
    // 10.
    while (pos < text.size()) {
        // A malformed byte is shown as the byte it is.
        if (!io::NextUtf8(text, pos, codePoint)) codePoint = static_cast<unsigned char>(text[pos - 1]);
        codes.push_back(std::to_string(static_cast<unsigned long>(codePoint)));
    }
    return codes;
}

}  // namespace tesmora::frame
