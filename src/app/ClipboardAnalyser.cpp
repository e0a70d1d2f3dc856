/*
 * Pastes the clipboard's text into a rich and a plain text box and lists the decimal code point of
 * each character beside each box. Both lists come from CharacterCodes, the rich one only after
 * every CR LF has become a single CR.
 */
#include "app/ClipboardAnalyser.hpp"

#include "io/TextCodec.hpp"
#include "run/Program.hpp"
#include "table/Strings.hpp"

namespace tesmora::app {

ClipboardAnalyser::ClipboardAnalyser(run::Program& program) : ui::Form("TVagolapAnalForm"), program_(program) {
    Tag = 3106;
    Caption = "Vágólap analizátor";
    pasteButton.Caption = "Beilleszt, analizál";
    pasteButton.OnClick = [this] { PasteAndAnalyse(); };

    // The window speaks Hungarian only.
    richTextCaption.Caption = "Formázott szöveg";
    plainTextCaption.Caption = "Egyszerű szöveg";
    richTextCodesCaption.Caption = plainTextCodesCaption.Caption = "Karakterkódok";
    Layout = ui::Column{ui::Row{ui::Labelled{richTextCaption, richText},
                                ui::Labelled{richTextCodesCaption, richTextCodes}},
                        ui::Row{ui::Labelled{plainTextCaption, plainText},
                                ui::Labelled{plainTextCodesCaption, plainTextCodes}},
                        ui::Buttons{pasteButton}};
}

void ClipboardAnalyser::PasteAndAnalyse() {
    const std::string pasted = program_.Host().ClipboardText();
    plainText.SetText(pasted);
    richText.SetText(pasted);
    richTextCodes.Clear();
    plainTextCodes.Clear();
    // For "a\tb\r\n" the rich list reads 97, 9, 98, 13, and the plain list reads 97, 9, 98, 13,
    // 10.
    for (const std::string& code : CharacterCodes(table::ReplaceAll(pasted, "\r\n", "\r"))) richTextCodes.Add(code);
    for (const std::string& code : CharacterCodes(pasted)) plainTextCodes.Add(code);
}

std::vector<std::string> CharacterCodes(const std::string& text) {
    std::vector<std::string> codes;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        // A malformed byte is shown as the byte it is.
        if (!io::NextUtf8(text, pos, codePoint)) codePoint = static_cast<unsigned char>(text[pos - 1]);
        codes.push_back(std::to_string(static_cast<unsigned long>(codePoint)));
    }
    return codes;
}

}  // namespace tesmora::app
