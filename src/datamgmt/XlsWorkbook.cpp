// The .xls reader: libgsf opens the compound file, and the records of its workbook stream are read
// here. A stream holds the workbook's globals (code page, date system, active sheet, sheet list,
// number formats, cell styles and shared texts) from a BOF record to an EOF record, then one such
// stretch per sheet, at the offset the sheet list gives. Excel 97-2003 writes BIFF8, whose texts
// are Unicode; Excel 5.0 and 95 write BIFF5, whose texts are in the workbook's code page.
//
// Only the active sheet is read, and only a worksheet has cells. A formula cell gives the result
// stored with it; a blank cell is empty. Every length and offset is checked against its record.
// These are read past, and the user is told of each: a cell record shorter than its fields, a cell
// record of Excel 2.x, which is not read, and a cell that names a shared text the workbook lacks
// leave their cells empty; a number format, a cell style, the date system, the code page or the
// first window of the globals that does not hold what its kind needs gives way to Excel's default.
// Any other record that does not hold what its kind needs refuses the workbook.

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datamgmt/ExcelWorkbook.hpp"
#include "datamgmt/WorkbookCells.hpp"
#include "io/FileLookup.hpp"
#include "io/TextCodec.hpp"

namespace tesmora::datamgmt {

namespace {

// The records read, by their numbers.
namespace biff {
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t Formula = 0x0006;
// Excel 3.0 and 4.0 numbered their formula records so and kept no four bytes before the formula's
// size; the Excel 97 documentation numbers its own formula record 0406h too, which some writers
// follow. The result lies at the same place in every form.
constexpr std::uint16_t Formula3 = 0x0206;
constexpr std::uint16_t Formula4 = 0x0406;
// The cell records of Excel 2.x, whose cells' formats are kept otherwise: not read.
constexpr std::uint16_t Blank2 = 0x0001;
constexpr std::uint16_t Integer2 = 0x0002;
constexpr std::uint16_t Number2 = 0x0003;
constexpr std::uint16_t Label2 = 0x0004;
constexpr std::uint16_t BoolErr2 = 0x0005;
constexpr std::uint16_t Blank = 0x0201;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t Window1 = 0x003D;
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t MulBlank = 0x00BE;
constexpr std::uint16_t RString = 0x00D6;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t BoolErr = 0x0205;
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Bof = 0x0809;
// The BOF records of Excel 2.x, 3.0 and 4.0, which wrote a bare stream of records.
constexpr std::uint16_t Bof2 = 0x0009;
constexpr std::uint16_t Bof3 = 0x0209;
constexpr std::uint16_t Bof4 = 0x0409;
// What a BOF record begins: the workbook's globals, or a worksheet.
constexpr std::uint16_t GlobalsStream = 0x0005;
constexpr std::uint16_t WorksheetStream = 0x0010;
}  // namespace biff

enum class BiffVersion { Biff5, Biff8 };

bool OldExcelBof(std::uint16_t id) { return id == biff::Bof2 || id == biff::Bof3 || id == biff::Bof4; }

// Little-endian numbers at an offset whose bytes the caller has checked.
std::uint16_t Le16(std::string_view data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
}
std::uint32_t Le32(std::string_view data, std::size_t at) {
    return Le16(data, at) | static_cast<std::uint32_t>(Le16(data, at + 2)) << 16;
}
double LeDouble(std::string_view data, std::size_t at) {
    return std::bit_cast<double>(Le32(data, at) | static_cast<std::uint64_t>(Le32(data, at + 4)) << 32);
}

// An RK number: a double's upper 30 bits or a 30-bit integer, perhaps a hundredth of it.
double RkValue(std::uint32_t rk) {
    const double value = (rk & 2) != 0 ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                                       : std::bit_cast<double>(static_cast<std::uint64_t>(rk & ~3U) << 32);
    return (rk & 1) != 0 ? value / 100 : value;
}

std::optional<std::string> ErrorText(unsigned char code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        case 0x2A: return "#N/A";
        case 0x2B: return "#GETTING_DATA";
        default: return std::nullopt;
    }
}

std::string Hex(std::uint16_t value) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
    return text;
}

Refusal OldExcelVersion(std::uint16_t bof) {
    const std::string version = bof == biff::Bof2 ? " (Excel 2.x)" : bof == biff::Bof3 ? " (Excel 3.0)"
                                : bof == biff::Bof4 ? " (Excel 4.0)"
                                                    : "";
    return {"The workbook is in the format of an old Excel version" + version +
                ", which is not read. Saved again in a newer format (.xlsx), it opens.",
            "A munkafüzet egy régi Excel-változat" + version +
                " formátumában van, ezt nem olvassuk be. Újabb formátumban (.xlsx) mentve megnyílik."};
}

Refusal PasswordProtected() { return Damaged("the workbook is protected by a password", "a munkafüzetet jelszó védi"); }

// ---------------------------------------------------------------------------------------------
// Records.

struct BiffRecord {
    std::uint16_t Id = 0;
    std::string_view Data;
    std::size_t Offset = 0;  // of its header in the stream
};

Refusal ShortRecord(const BiffRecord& record) {
    const std::string id = Hex(record.Id);
    const std::string at = std::to_string(record.Offset);
    return Damaged("a record (" + id + "h at byte " + at + ") is shorter than its kind needs",
                   "egy rekord (" + id + "h, " + at + ". bájt) rövidebb, mint amit a fajtája megkíván");
}

// The records of the globals that do not hold what their kind needs and are read past: the first
// of them, how many there are, and what stands in for what they held.
class RecordsReadPast {
public:
    void Add(const BiffRecord& record, const WorkbookWarning& instead) {
        if (count_++ == 0) first_ = record;
        const auto same = [&](const WorkbookWarning& other) { return other.English == instead.English; };
        if (std::none_of(instead_.begin(), instead_.end(), same)) instead_.push_back(instead);
    }

    // Nothing when none was read past.
    std::optional<WorkbookWarning> Warning() const {
        if (count_ == 0) return std::nullopt;
        const std::string count = std::to_string(count_);
        const std::string first = Hex(first_.Id) + "h";
        const std::string at = std::to_string(first_.Offset);
        std::string english = "Damaged records outside the cells were read past (" + count + " in all; the first: " +
                              first + " at byte " + at + "): ";
        std::string hungarian = "A cellákon kívüli sérült rekordokat átugrottuk (összesen " + count + "; az első: " +
                                first + ", " + at + ". bájt): ";
        for (std::size_t i = 0; i < instead_.size(); ++i) {
            english += (i == 0 ? "" : "; ") + instead_[i].English;
            hungarian += (i == 0 ? "" : "; ") + instead_[i].Hungarian;
        }
        return WorkbookWarning{english + ".", hungarian + "."};
    }

private:
    std::size_t count_ = 0;
    BiffRecord first_;
    std::vector<WorkbookWarning> instead_;
};

// What stands in for a damaged record of the globals.
const WorkbookWarning kNumberFormatReadPast{"the cells of a damaged number format read as plain numbers",
                                            "a sérült számformátumú cellákat egyszerű számként olvassuk be"};
const WorkbookWarning kCellStyleReadPast{"the cells of a damaged cell style read as plain numbers",
                                         "a sérült cellastílusú cellákat egyszerű számként olvassuk be"};
const WorkbookWarning kDateSystemReadPast{"dates count from 1900", "a dátumokat 1900-tól számoljuk"};
const WorkbookWarning kCodePageReadPast{"texts read as Windows-1252",
                                        "a szövegeket Windows-1252 kódlapúként olvassuk be"};
const WorkbookWarning kWindowReadPast{"the first sheet opens", "az első munkalap nyílik meg"};

// The records of a stream one after another, from an offset.
class RecordStream {
public:
    RecordStream(std::string_view stream, std::size_t offset) : stream_(stream), at_(offset) {}

    // The next record; nothing at the end of the stream or when a record runs past it.
    std::optional<BiffRecord> Next() {
        if (at_ >= stream_.size() || stream_.size() - at_ < 4) return std::nullopt;
        const std::size_t size = Le16(stream_, at_ + 2);
        if (stream_.size() - at_ - 4 < size) return std::nullopt;
        BiffRecord record{Le16(stream_, at_), stream_.substr(at_ + 4, size), at_};
        at_ += 4 + size;
        return record;
    }

    // The record's data and that of the CONTINUE records that follow it.
    std::vector<std::string_view> WithContinues(const BiffRecord& record) {
        std::vector<std::string_view> pieces{record.Data};
        while (stream_.size() - at_ >= 4 && Le16(stream_, at_) == biff::Continue) {
            const std::optional<BiffRecord> next = Next();
            if (!next) break;
            pieces.push_back(next->Data);
        }
        return pieces;
    }

private:
    std::string_view stream_;
    std::size_t at_;
};

// Reads on through a record and its CONTINUE records. The characters of a BIFF8 text go on in the
// next piece after a byte of flags that tells their width anew; anything else simply goes on.
class RecordPieces {
public:
    explicit RecordPieces(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}
    explicit RecordPieces(std::string_view data) : pieces_{data} {}

    bool AtEnd() const {
        for (std::size_t piece = piece_; piece < pieces_.size(); ++piece) {
            if (pieces_[piece].size() > (piece == piece_ ? at_ : 0)) return false;
        }
        return true;
    }

    // `count` bytes (added to `out` when given); false when the pieces end first.
    bool Bytes(std::size_t count, std::string* out = nullptr) {
        while (count > 0) {
            if (!Rest() && !NextPiece()) return false;
            const std::size_t take = std::min(count, Rest());
            if (out != nullptr) out->append(pieces_[piece_].substr(at_, take));
            at_ += take;
            count -= take;
        }
        return true;
    }

    // A little-endian number of `size` bytes (up to 4).
    std::optional<std::uint32_t> Number(std::size_t size) {
        std::string bytes;
        if (!Bytes(size, &bytes)) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    }

    // `count` characters of one byte (Latin-1) or two (UTF-16) each, added to `out` as UTF-16
    // little-endian.
    bool Chars(std::size_t count, bool wide, std::string& out) {
        while (count > 0) {
            if (!Rest()) {
                // The characters go on in the next piece, after their flags.
                if (!NextPiece()) return false;
                const std::optional<std::uint32_t> flags = Number(1);
                if (!flags) return false;
                wide = (*flags & 1) != 0;
                continue;
            }
            const std::size_t width = wide ? 2 : 1;
            const std::string_view rest = pieces_[piece_].substr(at_);
            const std::size_t take = std::min(count, rest.size() / width);
            if (take == 0) return false;  // half a character
            if (wide) {
                out.append(rest.substr(0, 2 * take));
            } else {
                for (std::size_t i = 0; i < take; ++i) out.append({rest[i], '\0'});
            }
            at_ += take * width;
            count -= take;
        }
        return true;
    }

private:
    std::size_t Rest() const { return pieces_[piece_].size() - at_; }
    bool NextPiece() {
        if (piece_ + 1 == pieces_.size()) return false;
        ++piece_;
        at_ = 0;
        return true;
    }

    std::vector<std::string_view> pieces_;  // never empty
    std::size_t piece_ = 0;
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Texts.

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The code page of a BIFF5 workbook's texts, as its CODEPAGE record names it (Windows-1252 without
// one).
class TextCodePage {
public:
    TextCodePage() { Open(1252); }

    // False when the code page is not known, or when its characters take more than one byte each
    // (UTF-16 is 1200), which texts counted in bytes cannot be in.
    bool Open(std::uint16_t number) {
        std::string name = "cp" + std::to_string(number);
        if (number == 367) name = "US-ASCII";
        if (number == 10000 || number == 32768) name = "macintosh";
        if (number == 32769) name = "cp1252";
        UErrorCode status = U_ZERO_ERROR;
        converter_.reset(ucnv_open(name.c_str(), &status));
        return U_SUCCESS(status) && converter_ != nullptr && ucnv_getMinCharSize(converter_.get()) == 1;
    }

    // The bytes as UTF-8: a byte of the code page takes at most three.
    std::string Decode(std::string_view bytes) const {
        std::string text(3 * bytes.size() + 1, '\0');
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toAlgorithmic(UCNV_UTF8, converter_.get(), text.data(), static_cast<int32_t>(text.size()),
                               bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        text.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        return text;
    }

private:
    std::unique_ptr<UConverter, ConverterCloser> converter_;
};

// A text with its count of characters in `countBytes` bytes. BIFF8 follows the count with a byte
// of flags, then perhaps the number of rich-text runs and the size of the phonetic data, the
// characters, and the runs and phonetic data, which are skipped. BIFF5 follows it with the bytes
// in the code page.
std::optional<std::string> ReadText(RecordPieces& in, std::size_t countBytes, BiffVersion version,
                                    const TextCodePage& codePage) {
    const std::optional<std::uint32_t> count = in.Number(countBytes);
    if (!count) return std::nullopt;
    if (version == BiffVersion::Biff5) {
        std::string bytes;
        if (!in.Bytes(*count, &bytes)) return std::nullopt;
        return codePage.Decode(bytes);
    }
    const std::optional<std::uint32_t> flags = in.Number(1);
    if (!flags) return std::nullopt;
    const std::optional<std::uint32_t> runs = (*flags & 8) != 0 ? in.Number(2) : std::optional<std::uint32_t>{0};
    const std::optional<std::uint32_t> phonetic = (*flags & 4) != 0 ? in.Number(4) : std::optional<std::uint32_t>{0};
    std::string units;
    if (!runs || !phonetic || !in.Chars(*count, (*flags & 1) != 0, units) || !in.Bytes(4 * std::size_t{*runs}) ||
        !in.Bytes(*phonetic)) {
        return std::nullopt;
    }
    return io::Utf16ToUtf8(units, false);
}

// ---------------------------------------------------------------------------------------------
// The workbook.

struct SheetEntry {
    std::string Name;
    std::uint32_t Offset = 0;
    bool Worksheet = false;
};

class BiffWorkbook {
public:
    BiffWorkbook(std::string_view stream, const WorkbookLimits& limits) : stream_(stream), cells_(limits) {}

    SheetText Read() {
        if (std::optional<Refusal> refused = ReadGlobals()) return Refused(*refused);
        if (sheets_.empty()) return Refused(Damaged("it has no worksheet", "nincs munkalapja"));
        std::vector<WorkbookWarning> warnings;
        if (std::optional<WorkbookWarning> readPast = readPast_.Warning()) warnings.push_back(std::move(*readPast));
        const SheetEntry& sheet =
            sheets_[ActiveSheetIndex(activeTab_.value_or(0), sheets_.size(), sheets_.front().Name, warnings)];
        if (sheet.Worksheet) {
            if (std::optional<Refusal> refused = ReadSheet(sheet)) return Refused(*refused);
        }
        WarnOfEmptyCells(warnings);
        return cells_.Sheet(sheet.Name, std::move(warnings));
    }

private:
    std::optional<Refusal> ReadGlobals() {
        RecordStream records(stream_, 0);
        const std::optional<BiffRecord> bof = records.Next();
        if (bof && OldExcelBof(bof->Id)) return OldExcelVersion(bof->Id);
        if (!bof || bof->Id != biff::Bof || bof->Data.size() < 4 || Le16(bof->Data, 2) != biff::GlobalsStream) {
            return Damaged("its records do not begin as a workbook's do",
                           "a rekordjai nem úgy kezdődnek, mint egy munkafüzeté");
        }
        version_ = Le16(bof->Data, 0) >= 0x0600 ? BiffVersion::Biff8 : BiffVersion::Biff5;
        std::map<std::uint16_t, DateKind> formats;
        std::vector<std::optional<std::uint16_t>> styleFormats;  // nothing for a damaged style
        while (const std::optional<BiffRecord> record = records.Next()) {
            const std::string_view data = record->Data;
            switch (record->Id) {
                case biff::Eof:
                    for (const std::optional<std::uint16_t> id : styleFormats) {
                        const auto custom = id ? formats.find(*id) : formats.end();
                        styleKinds_.push_back(custom != formats.end() ? custom->second
                                              : id                    ? BuiltInDateKind(*id)
                                                                      : DateKind::None);
                    }
                    return std::nullopt;
                case biff::FilePass: return PasswordProtected();
                case biff::CodePage:
                    // Excel 97-2003 names UTF-16 here (1200), in which its texts are anyway.
                    if (version_ == BiffVersion::Biff8) break;
                    if (data.size() < 2) {
                        readPast_.Add(*record, kCodePageReadPast);
                    } else if (!codePage_.Open(Le16(data, 0))) {
                        const std::string number = std::to_string(Le16(data, 0));
                        return Damaged("its texts are in code page " + number + ", which is not read",
                                       "a szövegei " + number + " kódlapúak, ezt nem olvassuk be");
                    }
                    break;
                case biff::DateMode:
                    if (data.size() < 2) {
                        readPast_.Add(*record, kDateSystemReadPast);
                    } else {
                        date1904_ = Le16(data, 0) == 1;
                    }
                    break;
                case biff::Window1:
                    // The selected tab of the workbook's first window; the other windows are not read.
                    if (activeTab_) break;
                    if (data.size() < 12) {
                        readPast_.Add(*record, kWindowReadPast);
                        activeTab_ = 0;
                    } else {
                        activeTab_ = Le16(data, 10);
                    }
                    break;
                case biff::BoundSheet: {
                    if (data.size() < 6) return ShortRecord(*record);
                    RecordPieces name(data.substr(6));
                    std::optional<std::string> text = ReadText(name, 1, version_, codePage_);
                    if (!text) return ShortRecord(*record);
                    sheets_.push_back({std::move(*text), Le32(data, 0), data[5] == 0});
                    break;
                }
                case biff::Format: {
                    if (data.size() < 2) {
                        readPast_.Add(*record, kNumberFormatReadPast);
                        break;
                    }
                    RecordPieces code(data.substr(2));
                    const std::optional<std::string> text =
                        ReadText(code, version_ == BiffVersion::Biff8 ? 2 : 1, version_, codePage_);
                    if (!text) readPast_.Add(*record, kNumberFormatReadPast);
                    formats[Le16(data, 0)] = text ? FormatDateKind(*text) : DateKind::None;
                    break;
                }
                case biff::Xf:
                    if (data.size() < 4) readPast_.Add(*record, kCellStyleReadPast);
                    styleFormats.push_back(data.size() < 4 ? std::nullopt : std::optional(Le16(data, 2)));
                    break;
                case biff::Sst:
                    if (std::optional<Refusal> refused = ReadSharedTexts(*record, records.WithContinues(*record))) {
                        return refused;
                    }
                    break;
                default: break;
            }
        }
        return EndedEarly();
    }

    // The shared texts: their count, then the texts, which run on through CONTINUE records.
    std::optional<Refusal> ReadSharedTexts(const BiffRecord& record, std::vector<std::string_view> pieces) {
        if (record.Data.size() < 8) return ShortRecord(record);
        const std::uint32_t count = Le32(record.Data, 4);
        pieces.front().remove_prefix(8);
        RecordPieces in(std::move(pieces));
        while (sharedTexts_.size() < count && !in.AtEnd()) {
            std::optional<std::string> text = ReadText(in, 2, version_, codePage_);
            if (!text) {
                return Damaged("the shared texts end in the middle of one", "a közös szövegek egyike félbeszakad");
            }
            sharedTexts_.push_back(std::move(*text));
        }
        return std::nullopt;
    }

    std::optional<Refusal> ReadSheet(const SheetEntry& sheet) {
        RecordStream records(stream_, sheet.Offset);
        const std::optional<BiffRecord> bof = records.Next();
        if (!bof || bof->Id != biff::Bof || bof->Data.size() < 4) {
            return Damaged("the records of sheet " + sheet.Name + " are not where the workbook says",
                           "a(z) " + sheet.Name + " munkalap rekordjai nincsenek ott, ahol a munkafüzet mondja");
        }
        if (Le16(bof->Data, 2) != biff::WorksheetStream) return std::nullopt;
        // Charts drawn on the sheet are stretches of records of their own, from BOF to EOF.
        int depth = 1;
        while (const std::optional<BiffRecord> record = records.Next()) {
            if (record->Id == biff::Bof) ++depth;
            if (record->Id == biff::Eof && --depth == 0) {
                MissTextResult();
                return std::nullopt;
            }
            if (depth == 1) {
                if (std::optional<Refusal> refused = ReadCell(*record, records)) return refused;
            }
        }
        return EndedEarly();
    }

    // A cell record's value; other records are passed over.
    std::optional<Refusal> ReadCell(const BiffRecord& record, RecordStream& records) {
        if (record.Id == biff::String) return ReadTextResult(record, records);
        constexpr std::array kCellRecords{biff::Number,   biff::Rk,       biff::MulRk,   biff::LabelSst,
                                          biff::Label,    biff::RString,  biff::BoolErr, biff::Formula,
                                          biff::Formula3, biff::Formula4, biff::Blank,   biff::MulBlank};
        constexpr std::array kUnreadCellRecords{biff::Blank2, biff::Integer2, biff::Number2, biff::Label2,
                                                biff::BoolErr2};
        const auto among = [&](const auto& ids) { return std::find(ids.begin(), ids.end(), record.Id) != ids.end(); };
        const bool unread = among(kUnreadCellRecords);
        if (!unread && !among(kCellRecords)) return std::nullopt;
        // A formula's text result comes right after it, before any other cell.
        MissTextResult();
        if (record.Id == biff::Blank || record.Id == biff::MulBlank) return ReadBlanks(record);
        const std::string_view data = record.Data;
        // A record too short to tell its cell's place.
        if (data.size() < 4) return ShortRecord(record);
        const std::uint16_t row = Le16(data, 0);
        const std::uint16_t col = Le16(data, 2);
        if (unread) return UnreadCell(record.Id, row, col);
        if (data.size() < 6) return ShortCell(row, col);
        const std::uint16_t style = Le16(data, 4);
        switch (record.Id) {
            case biff::Number:
                if (data.size() < 14) return ShortCell(row, col);
                return Set(row, col, Number(LeDouble(data, 6), style));
            case biff::Rk:
                if (data.size() < 10) return ShortCell(row, col);
                return Set(row, col, Number(RkValue(Le32(data, 6)), style));
            case biff::MulRk: {
                // The first column, a style and an RK number for each cell, the last column.
                const std::size_t cells = (data.size() - 6) / 6;
                if (data.size() < 12 || data.size() % 6 != 0 || Le16(data, data.size() - 2) != col + cells - 1) {
                    return ShortRecord(record);
                }
                for (std::size_t i = 0; i < cells; ++i) {
                    const std::string text = Number(RkValue(Le32(data, 6 + 6 * i)), Le16(data, 4 + 6 * i));
                    if (std::optional<Refusal> refused = Set(row, col + i, text)) return refused;
                }
                return std::nullopt;
            }
            case biff::LabelSst: {
                if (data.size() < 10) return ShortCell(row, col);
                const std::uint32_t index = Le32(data, 6);
                if (index >= sharedTexts_.size()) {
                    missingSharedTexts_.Add(row, col);
                    return Set(row, col, "");
                }
                return Set(row, col, sharedTexts_[index]);
            }
            case biff::Label:
            case biff::RString: {
                RecordPieces in(data.substr(6));
                const std::optional<std::string> text = ReadText(in, 2, version_, codePage_);
                if (!text) return ShortCell(row, col);
                return Set(row, col, *text);
            }
            case biff::BoolErr:
                if (data.size() < 8) return ShortCell(row, col);
                return data[7] != 0 ? SetError(row, col, data[6]) : Set(row, col, BooleanCellText(data[6] != 0));
            default: return ReadFormula(record);
        }
    }

    // A blank cell, or a run of them (the first column, a style for each cell, the last column),
    // which empties what was given at its place before. Holding no value, one whose lengths do not
    // add up is passed over.
    std::optional<Refusal> ReadBlanks(const BiffRecord& record) {
        const std::string_view data = record.Data;
        if (data.size() < 4) return std::nullopt;
        const std::uint16_t row = Le16(data, 0);
        const std::uint16_t col = Le16(data, 2);
        std::size_t cells = 1;
        if (record.Id == biff::MulBlank) {
            cells = data.size() >= 8 && data.size() % 2 == 0 ? (data.size() - 6) / 2 : 0;
            if (cells == 0 || Le16(data, data.size() - 2) != col + cells - 1) return std::nullopt;
        }
        for (std::size_t i = 0; i < cells; ++i) {
            if (std::optional<Refusal> refused = Set(row, col + i, "")) return refused;
        }
        return std::nullopt;
    }

    // The STRING record after a formula whose result is a text, with its CONTINUE records.
    std::optional<Refusal> ReadTextResult(const BiffRecord& record, RecordStream& records) {
        RecordPieces in(records.WithContinues(record));
        if (!textResultCell_) return std::nullopt;
        const auto [row, col] = *std::exchange(textResultCell_, std::nullopt);
        const std::optional<std::string> text = ReadText(in, 2, version_, codePage_);
        if (!text) return ShortCell(row, col);
        return Set(row, col, *text);
    }

    // A formula's stored result: a number, or, after two bytes 0xFFFF at its end, a kind: a text
    // (in the STRING record that follows), a boolean, an error or an empty text. After the cell's
    // style come the result and the formula's flags, then, in the record of Excel 5.0 and later,
    // four bytes, or, in those of Excel 3.0 and 4.0, the formula's size.
    std::optional<Refusal> ReadFormula(const BiffRecord& record) {
        const std::string_view data = record.Data;
        const std::uint16_t row = Le16(data, 0);
        const std::uint16_t col = Le16(data, 2);
        if (data.size() < (record.Id == biff::Formula ? 20U : 18U)) return ShortCell(row, col);
        if (Le16(data, 12) != 0xFFFF) return Set(row, col, Number(LeDouble(data, 6), Le16(data, 4)));
        switch (data[6]) {
            case 0: textResultCell_ = {row, col}; return std::nullopt;
            case 1: return Set(row, col, BooleanCellText(data[8] != 0));
            case 2: return SetError(row, col, data[8]);
            case 3: return Set(row, col, "");
            default:
                return Damaged("a formula's result is of an unknown kind", "egy képlet eredménye ismeretlen fajtájú");
        }
    }

    std::string Number(double value, std::uint16_t style) const {
        return NumberCellText(value, style < styleKinds_.size() ? styleKinds_[style] : DateKind::None, date1904_);
    }

    std::optional<Refusal> SetError(std::size_t row, std::size_t col, char code) {
        const std::optional<std::string> text = ErrorText(static_cast<unsigned char>(code));
        if (!text) return Damaged("a cell holds an unknown error", "egy cella ismeretlen hibát tartalmaz");
        return Set(row, col, *text);
    }

    std::optional<Refusal> Set(std::size_t row, std::size_t col, std::string_view text) {
        return cells_.Set(row + 1, col + 1, text);
    }

    // A formula cell whose text result did not come: it stays empty, and the user is told which.
    void MissTextResult() {
        if (!textResultCell_) return;
        const auto [row, col] = *std::exchange(textResultCell_, std::nullopt);
        missingTextResults_.Add(row, col);
    }

    // A cell whose record is shorter than its fields: it is empty, and the user is told which.
    std::optional<Refusal> ShortCell(std::size_t row, std::size_t col) {
        shortCells_.Add(row, col);
        return Set(row, col, "");
    }

    // A cell in a record of a kind that is not read: it is empty, and the user is told which.
    std::optional<Refusal> UnreadCell(std::uint16_t kind, std::size_t row, std::size_t col) {
        unreadCells_.Add(row, col);
        if (std::find(unreadKinds_.begin(), unreadKinds_.end(), kind) == unreadKinds_.end()) {
            unreadKinds_.push_back(kind);
        }
        return Set(row, col, "");
    }

    // Names the cells left empty, each kind in a warning of its own.
    void WarnOfEmptyCells(std::vector<WorkbookWarning>& warnings) const {
        if (!missingTextResults_.Empty()) {
            warnings.push_back(
                CellsLeftEmpty(missingTextResults_, "Formula cells whose text result the workbook lacks",
                               "Azok a képletcellák, amelyeknek a szöveges eredménye hiányzik a munkafüzetből"));
        }
        if (!shortCells_.Empty()) {
            warnings.push_back(CellsLeftEmpty(shortCells_, "Cells whose records are shorter than their fields",
                                              "Azok a cellák, amelyeknek a rekordja rövidebb a mezőinél"));
        }
        if (!unreadCells_.Empty()) {
            std::string kinds;
            for (const std::uint16_t id : unreadKinds_) kinds += (kinds.empty() ? "" : ", ") + Hex(id) + "h";
            warnings.push_back(
                CellsLeftEmpty(unreadCells_, "Cells in records of Excel 2.x (" + kinds + "), which are not read,",
                               "Azok a cellák, amelyek be nem olvasott Excel 2.x-es rekordokban (" + kinds +
                                   ") állnak"));
        }
        if (!missingSharedTexts_.Empty()) warnings.push_back(MissingSharedTexts(missingSharedTexts_));
    }

    static Refusal EndedEarly() {
        return Damaged("its records end before the workbook does", "a rekordjai a munkafüzet vége előtt véget érnek");
    }

    std::string_view stream_;
    SheetCells cells_;
    BiffVersion version_ = BiffVersion::Biff8;
    TextCodePage codePage_;
    bool date1904_ = false;
    std::optional<std::size_t> activeTab_;
    std::vector<SheetEntry> sheets_;
    std::vector<DateKind> styleKinds_;
    std::vector<std::string> sharedTexts_;
    // The cell of a formula whose text result the next STRING record holds.
    std::optional<std::pair<std::size_t, std::size_t>> textResultCell_;
    NamedCells missingTextResults_;  // the cells of formulas whose text results did not come
    NamedCells shortCells_;          // the cells whose records are shorter than their fields
    NamedCells unreadCells_;         // the cells in records of a kind that is not read
    std::vector<std::uint16_t> unreadKinds_;  // those kinds, in the order met
    NamedCells missingSharedTexts_;  // the cells that name a shared text the workbook lacks
    RecordsReadPast readPast_;       // the records of the globals read past
};

// ---------------------------------------------------------------------------------------------
// The compound file.

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfHandle = std::unique_ptr<T, GObjectUnref>;

// libgsf, set up once.
void StartGsf() {
    static const bool started = (gsf_init(), true);
    (void)started;
}

// The refusal tells of a damaged compound file; libgsf's complaints about it (its failed checks of
// the file's blocks among them) would only reach stderr. Some come under no log domain of
// libgsf's own, so they are dropped only while libgsf reads.
class GsfComplaintsDropped {
public:
    GsfComplaintsDropped() {
        const auto levels =
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE);
        const GLogFunc drop = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        for (std::size_t i = 0; i < kDomains.size(); ++i) handlers_[i] = g_log_set_handler(kDomains[i], levels, drop, nullptr);
    }
    ~GsfComplaintsDropped() {
        for (std::size_t i = 0; i < kDomains.size(); ++i) g_log_remove_handler(kDomains[i], handlers_[i]);
    }
    GsfComplaintsDropped(const GsfComplaintsDropped&) = delete;
    GsfComplaintsDropped& operator=(const GsfComplaintsDropped&) = delete;

private:
    static constexpr std::array<const char*, 3> kDomains{"libgsf", "libgsf:msole", nullptr};
    std::array<guint, kDomains.size()> handlers_{};
};

// The place of the compound file's stream of that name, whose letters may be of either case; -1
// when it has none.
int StreamIndex(GsfInfile* file, std::string_view name) {
    for (int i = 0; i < gsf_infile_num_children(file); ++i) {
        const char* other = gsf_infile_name_by_index(file, i);
        if (other != nullptr && io::EqualIgnoringAsciiCase(name, other)) return i;
    }
    return -1;
}

}  // namespace

SheetText ReadBiffWorkbook(std::string_view stream, const WorkbookLimits& limits) {
    return BiffWorkbook(stream, limits).Read();
}

SheetText ReadXlsSheet(std::string_view bytes, const WorkbookLimits& limits) {
    if (!bytes.starts_with("\xD0\xCF\x11\xE0")) {
        // Excel 2.x to 4.0 wrote their records bare, beginning with a BOF record of 4 to 20 bytes.
        const bool bof = bytes.size() >= 4 && Le16(bytes, 2) >= 4 && Le16(bytes, 2) <= 20;
        const std::uint16_t id = bof ? Le16(bytes, 0) : 0;
        if (OldExcelBof(id) || id == biff::Bof) return Refused(OldExcelVersion(id));
        return Refused(Damaged("not an Excel workbook", "nem Excel-munkafüzet"));
    }
    StartGsf();
    const GsfComplaintsDropped quiet;
    const GsfHandle<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    const GsfHandle<GsfInfile> file(gsf_infile_msole_new(input.get(), &error));
    if (error != nullptr) g_error_free(error);
    if (!file) return Refused(Damaged("its compound file is damaged", "az összetett fájlja sérült"));

    // A workbook saved for Excel 97-2003 and Excel 5.0/95 at once holds both streams; the first
    // has the characters that the second could not hold, and an empty or damaged one gives way to
    // the other.
    const std::array streams{StreamIndex(file.get(), "Workbook"), StreamIndex(file.get(), "Book")};
    if (std::all_of(streams.begin(), streams.end(), [](int index) { return index < 0; })) {
        // An .xlsx workbook saved with a password is a compound file too.
        if (StreamIndex(file.get(), "EncryptedPackage") >= 0) return Refused(PasswordProtected());
        return Refused(Damaged("the file holds no Excel 5.0-2003 workbook; if a spreadsheet program opens it, save "
                               "it again as .xlsx",
                               "a fájl nem tartalmaz Excel 5.0-2003 munkafüzetet; ha egy táblázatkezelő megnyitja, "
                               "mentse újra .xlsx formátumban"));
    }
    for (const int index : streams) {
        if (index < 0) continue;
        // A stream whose blocks the compound file does not hold cannot be opened.
        const GsfHandle<GsfInput> stream(gsf_infile_child_by_index(file.get(), index));
        const gsf_off_t size = stream ? gsf_input_size(stream.get()) : 0;
        if (size > 0 && static_cast<std::uint64_t>(size) > limits.MaxPartBytes) {
            const std::string limit = std::to_string(limits.MaxPartBytes);
            return Refused({"The workbook's stream is larger than " + limit + " bytes.",
                            "A munkafüzet adatfolyama nagyobb " + limit + " bájtnál."});
        }
        // A stream cannot be larger than the file that holds it.
        const bool possible = size > 0 && static_cast<std::uint64_t>(size) <= bytes.size();
        std::string records(possible ? static_cast<std::size_t>(size) : 0, '\0');
        if (!records.empty() &&
            gsf_input_read(stream.get(), records.size(), reinterpret_cast<guint8*>(records.data())) != nullptr) {
            return ReadBiffWorkbook(records, limits);
        }
    }
    return Refused(Damaged("its workbook stream is empty or damaged", "a munkafüzet-adatfolyama üres vagy sérült"));
}

}  // namespace tesmora::datamgmt
