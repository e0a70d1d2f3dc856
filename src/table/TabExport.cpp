#include "table/TabExport.hpp"

#include "frame/MainWindow.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"

namespace tesmora::table {

std::string TabDelimitedText(const ui::GridStore& data) {
    std::string text;
    for (std::size_t row = 0; row < data.RowCount(); ++row) {
        for (std::size_t col = 1; col < data.ColCount(); ++col) {
            if (col > 1) text += '\t';
            text += data.Get(col, row);
        }
        text += "\r\n";
    }
    return text;
}

bool ExportTabDelimited(frame::Program& program, const std::filesystem::path& file) {
    const std::string text = TabDelimitedText(program.MainWindow().dataGrid.Store());
    io::WriteResult written = io::WriteFileAtomically(file, io::Utf8ToCp1250(text));
    if (!written) {
        program.Message("The file could not be written:\n" + written.Error,
                        "A fájl írása nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return false;
    }
    program.Message(
        "The tab delimited type textfile has been succesfully created: (" + file.string() + ")",
        "A tabulátorral formatált (tab-delimited típusú) szövegfájl sikeresen létrejött: (" + file.string() + ")");
    return true;
}

}  // namespace tesmora::table
