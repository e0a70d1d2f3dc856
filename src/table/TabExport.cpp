/*
 * Exports the data grid as tab-delimited Windows-1250 text. Each row becomes one line, and each
 * line is encoded on its own. The encoded lines are collected in a buffer that is flushed to an
 * atomic writer whenever it passes a size limit. The written result comes from Commit, and the
 * count of characters that became "?" comes from the encoder. ExportTabDelimited reports failure
 * or success and then warns about that count.
 */
#include "table/TabExport.hpp"

#include <string>

#include "io/TextCodec.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

TabExportResult WriteTabDelimited(const std::filesystem::path& file, const ui::GridStore& data) {
    // 1 << 20 is 1,048,576 bytes. Memory stays near this size plus one line, whatever the number
    // of cases.
    constexpr std::size_t kFlushSize = 1 << 20;
    TabExportResult result;
    io::AtomicFileWriter out(file);
    std::string line;
    std::string bytes;
    for (std::size_t row = 0; row < data.RowCount(); ++row) {
        line.clear();
        for (std::size_t col = 1; col < data.ColCount(); ++col) {
            if (col > 1) line += '\t';
            line += data.Get(col, row);
        }
        line += "\r\n";
        io::Cp1250Text encoded = io::EncodeCp1250(line);
        result.Unwritable += encoded.Unwritable;
        bytes += encoded.Bytes;
        if (bytes.size() >= kFlushSize) {
            out.Write(bytes);
            bytes.clear();
        }
    }
    // Whatever remains in the buffer is written before the commit.
    out.Write(bytes);
    result.Written = out.Commit();
    return result;
}

void WarnOfUnwritableCharacters(TableOwner& owner, std::size_t unwritable) {
    if (unwritable == 0) return;
    const std::string count = std::to_string(unwritable);
    owner.Message("Characters that the Windows-1250 code page cannot hold: " + count +
                        ". Each of them stands as \"?\" in the file.",
                    "A Windows-1250 kódlapon nem ábrázolható karakterek száma: " + count +
                        ". A fájlban mindegyik helyén \"?\" áll.",
                    ui::MessageKind::Warning);
}

bool ExportTabDelimited(TableOwner& owner, const std::filesystem::path& file) {
    TabExportResult result = WriteTabDelimited(file, owner.Data.Cases.Store());
    const io::WriteResult& written = result.Written;
    // The error text is given in both languages, through Error(true) for English and Error(false)
    // for Hungarian.
    if (!written) {
        owner.Message("The file could not be written:\n" + written.Error(true),
                      "A fájl írása nem sikerült:\n" + written.Error(false), ui::MessageKind::Error);
        return false;
    }
    owner.Message(
        "The tab delimited type textfile has been succesfully created: (" + file.string() + ")",
        "A tabulátorral formatált (tab-delimited típusú) szövegfájl sikeresen létrejött: (" + file.string() + ")");
    // The warning follows the success message and appears only when some character was replaced.
    WarnOfUnwritableCharacters(owner, result.Unwritable);
    return true;
}

}  // namespace tesmora::table
