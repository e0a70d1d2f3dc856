// Feeds arbitrary bytes to the .xls reader: a compound file goes through libgsf to the reader of
// the workbook's records, any other bytes straight to that reader. It must refuse them with a
// reason or give a text, without a crash or a read beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datamgmt/ExcelWorkbook.hpp"

using namespace tesmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Small limits, so that the fuzzer reaches them; the sheet's text never passes its own.
    const datamgmt::WorkbookLimits limits{.MaxPartBytes = 1 << 20,
                                          .MaxTagBytes = 1 << 12,
                                          .MaxKeptBytes = 1 << 16,
                                          .MaxRows = 1000,
                                          .MaxColumns = 100};
    const datamgmt::SheetText sheet = bytes.starts_with("\xD0\xCF\x11\xE0") ? datamgmt::ReadXlsSheet(bytes, limits)
                                                                            : datamgmt::ReadBiffWorkbook(bytes, limits);
    if (!sheet.Text && (sheet.English.empty() || sheet.Hungarian.empty())) __builtin_trap();
    if (sheet.Text && (!sheet.English.empty() || sheet.Text->size() > limits.MaxKeptBytes)) __builtin_trap();
    return 0;
}
