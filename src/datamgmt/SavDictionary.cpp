#include "datamgmt/SavDictionary.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "io/TextCodec.hpp"
#include "table/Strings.hpp"

namespace tesmora::datamgmt {

namespace {

// The header: signature, product, layout code, case size, compression, weight index, case count,
// bias, creation date and time, file label and padding.
constexpr std::uint64_t kLayoutCodeAt = 64;
constexpr std::uint64_t kCompressionAt = 72;
constexpr std::uint64_t kWeightIndexAt = 76;
constexpr std::uint64_t kCaseCountAt = 80;
constexpr std::uint64_t kFileLabelAt = 109;
constexpr std::size_t kFileLabelSize = 64;
constexpr std::uint64_t kHeaderSize = 176;

constexpr std::int32_t kVariableRecord = 2;
constexpr std::int32_t kValueLabelRecord = 3;
constexpr std::int32_t kValueLabelVariablesRecord = 4;
constexpr std::int32_t kDocumentRecord = 6;
constexpr std::int32_t kExtensionRecord = 7;
constexpr std::int32_t kDictionaryEnd = 999;
constexpr std::int32_t kMultipleResponseSets = 7;
constexpr std::int32_t kMultipleResponseSetsExtended = 19;
constexpr std::int32_t kLongVariableNames = 13;
constexpr std::size_t kShortNameSize = 8;
constexpr std::size_t kDocumentLineSize = 80;

// How the cases are written, by the header's compression code.
constexpr std::int32_t kUncompressed = 0;
constexpr std::int32_t kBytecode = 1;
constexpr std::int32_t kZlib = 2;
// The bytecode that ends the cases of a bytecode-compressed file, and the one that stands for
// nothing.
constexpr unsigned char kEndOfData = 252;
constexpr unsigned char kNoValue = 0;
// The bytes read at a time where the data are searched.
constexpr std::uint64_t kReadPiece = 4096;
// A zlib-compressed file's data: a header of three 64-bit numbers (its own offset, the trailer's
// and the trailer's length); the trailer, two 64-bit numbers, the block size and the number of
// blocks, then per block its two 64-bit offsets and its two 32-bit sizes, unpacked and packed.
constexpr std::uint64_t kZlibTrailerOffsetAt = 8;
constexpr std::uint64_t kZlibTrailerBlockCountAt = 20;  // the blocks follow the count
constexpr std::uint64_t kZlibBlockSize = 24;
constexpr std::uint64_t kZlibBlockUnpackedSizeAt = 16;

std::uint32_t ByteSwapped(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00U) | ((value << 8) & 0xFF0000U) | (value << 24);
}
std::uint64_t ByteSwapped(std::uint64_t value) {
    return static_cast<std::uint64_t>(ByteSwapped(static_cast<std::uint32_t>(value))) << 32 |
           ByteSwapped(static_cast<std::uint32_t>(value >> 32));
}

// A text of the file in UTF-8 without the blanks around it; a text that is not UTF-8 is
// Windows-1250, as the other texts the program reads.
std::string FileText(std::string_view bytes) {
    std::string text = table::TrimSpaces(bytes);
    return io::IsValidUtf8(text) ? text : io::Cp1250ToUtf8(text);
}

// What the header gives, read in the writer's byte order.
struct SavHeader {
    bool Swap = false;
    std::int32_t Compression = kUncompressed;
    std::int32_t WeightIndex = 0;
    std::int32_t Cases = -1;
    std::string FileLabel;
};

// The 32-bit number at `at` of the bytes, in the writer's byte order.
std::int32_t IntAt(std::string_view bytes, std::uint64_t at, bool swap) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return static_cast<std::int32_t>(swap ? ByteSwapped(value) : value);
}

// Nothing when the file is shorter than a header or its layout code is neither 2 nor 3 in either
// byte order.
std::optional<SavHeader> ReadHeader(const io::ByteSource& file) {
    std::string buffer;
    const std::string_view header = file.Read(0, kHeaderSize, buffer);
    if (header.size() != kHeaderSize) return std::nullopt;
    const auto layout = static_cast<std::uint32_t>(IntAt(header, kLayoutCodeAt, false));
    const bool swap = layout != 2 && layout != 3;
    if (swap && ByteSwapped(layout) != 2 && ByteSwapped(layout) != 3) return std::nullopt;
    return SavHeader{.Swap = swap,
                     .Compression = IntAt(header, kCompressionAt, swap),
                     .WeightIndex = IntAt(header, kWeightIndexAt, swap),
                     .Cases = IntAt(header, kCaseCountAt, swap),
                     .FileLabel = FileText(header.substr(kFileLabelAt, kFileLabelSize))};
}

// The records of the dictionary, read in the file's byte order.
class DictionaryCursor {
public:
    DictionaryCursor(const io::ByteSource& file, bool swap) : file_(file), swap_(swap) {}

    std::optional<std::int32_t> Int() { return Number<std::uint32_t, std::int32_t>(); }
    std::optional<std::int64_t> Int64() { return Number<std::uint64_t, std::int64_t>(); }
    // `size` bytes; fewer at the end of the file.
    std::string_view Bytes(std::uint64_t size) {
        const std::string_view bytes = file_.Read(pos_, static_cast<std::size_t>(size), buffer_);
        pos_ += bytes.size();
        return bytes;
    }
    // Passes over `count` items of `size` bytes; false when the file ends before them.
    bool Skip(std::int64_t count, std::uint64_t size) {
        if (count < 0 || static_cast<std::uint64_t>(count) > (end_ - pos_) / size) return false;
        pos_ += static_cast<std::uint64_t>(count) * size;
        return true;
    }
    void Start(std::uint64_t at, std::uint64_t end) {
        pos_ = at;
        end_ = end;
    }
    std::uint64_t Pos() const { return pos_; }

private:
    template <typename Unsigned, typename Signed>
    std::optional<Signed> Number() {
        const std::string_view bytes = Bytes(sizeof(Unsigned));
        if (bytes.size() != sizeof(Unsigned)) return std::nullopt;
        Unsigned value = 0;
        std::memcpy(&value, bytes.data(), sizeof value);
        return static_cast<Signed>(swap_ ? ByteSwapped(value) : value);
    }

    const io::ByteSource& file_;
    bool swap_;
    std::uint64_t pos_ = 0;
    std::uint64_t end_ = 0;
    std::string buffer_;
};

// The dictionary's records: what the table does not keep of them, and where the cases start.
class DictionaryReader {
public:
    DictionaryReader(const io::ByteSource& file, bool swap, std::int32_t weightIndex)
        : cursor_(file, swap), swap_(swap), weightIndex_(weightIndex) {}

    // Reads records up to the end of the dictionary or the first that cannot be read.
    void Read(std::uint64_t fileSize, SavExtras& extras) {
        fileSize_ = fileSize;
        cursor_.Start(kHeaderSize, fileSize);
        while (std::optional<std::int32_t> type = cursor_.Int()) {
            if (!ReadRecord(*type, extras)) break;
        }
        // A long name replaces the short name the weight index found.
        if (!weightName_.empty()) {
            const std::string key = "\t" + weightName_ + "=";
            const std::size_t found = longNames_.find(key);
            extras.WeightVariable = found == std::string::npos ? weightName_ : LongNameAt(found + key.size());
            extras.WeightIsText = weightIsText_;
        }
    }

    // Whether data follow the dictionary, written as the compression code says.
    bool DataFollow(std::int32_t compression) {
        if (!dataStart_) return false;
        switch (compression) {
            case kUncompressed: return *dataStart_ < fileSize_;
            case kBytecode: return BytecodeHoldsAValue();
            case kZlib: return ZlibBlocksUnpackToAnything();
            default: return false;
        }
    }

private:
    // False at the end of the dictionary (record type 999), at a type the format lacks and at a
    // record that cannot be read.
    bool ReadRecord(std::int32_t type, SavExtras& extras) {
        switch (type) {
            case kVariableRecord: return VariableRecord();
            case kValueLabelRecord: return ValueLabelRecords();
            case kDocumentRecord: return DocumentRecord(extras);
            case kExtensionRecord: return ExtensionRecord(extras);
            case kDictionaryEnd: return EndOfDictionary();
            default: return false;
        }
    }

    bool VariableRecord() {
        ++caseIndex_;
        const std::optional<std::int32_t> type = cursor_.Int();
        const std::optional<std::int32_t> hasLabel = cursor_.Int();
        const std::optional<std::int32_t> missing = cursor_.Int();
        if (!type || !hasLabel || !missing || !cursor_.Skip(2, sizeof(std::int32_t))) return false;
        const std::string_view name = cursor_.Bytes(kShortNameSize);
        if (name.size() != kShortNameSize) return false;
        // A record of type -1 holds the next 8 bytes of the text variable before it; a text
        // variable's first record gives its width, a numeric variable's 0.
        if (*type >= 0) {
            variableName_ = FileText(name);
            variableIsText_ = *type > 0;
        }
        if (caseIndex_ == weightIndex_) {
            weightName_ = variableName_;
            weightIsText_ = variableIsText_;
        }
        if (*hasLabel == 1) {
            const std::optional<std::int32_t> length = cursor_.Int();
            if (!length || !cursor_.Skip((static_cast<std::int64_t>(*length) + 3) / 4, 4)) return false;
        }
        return cursor_.Skip(*missing < 0 ? -static_cast<std::int64_t>(*missing) : *missing, sizeof(double));
    }

    // A value-label record and the record of the variables it labels, which follows it.
    bool ValueLabelRecords() {
        const std::optional<std::int32_t> count = cursor_.Int();
        if (!count || *count < 0) return false;
        for (std::int32_t i = 0; i < *count; ++i) {
            if (!cursor_.Skip(1, sizeof(double))) return false;
            const std::string_view length = cursor_.Bytes(1);
            if (length.size() != 1) return false;
            // The label and its length byte fill a multiple of 8 bytes.
            const std::int64_t padded = (static_cast<unsigned char>(length[0]) + 1 + 7) / 8 * 8 - 1;
            if (!cursor_.Skip(padded, 1)) return false;
        }
        const std::optional<std::int32_t> type = cursor_.Int();
        const std::optional<std::int32_t> variables = cursor_.Int();
        return type == kValueLabelVariablesRecord && variables && cursor_.Skip(*variables, sizeof(std::int32_t));
    }

    bool EndOfDictionary() {
        if (cursor_.Int()) dataStart_ = cursor_.Pos();
        return false;
    }

    // The cases begin with blocks of 8 bytecodes: the first code that is not a filler says
    // whether a value comes or the data end.
    bool BytecodeHoldsAValue() {
        cursor_.Start(*dataStart_, fileSize_);
        for (std::string_view codes = cursor_.Bytes(kReadPiece); !codes.empty(); codes = cursor_.Bytes(kReadPiece)) {
            const std::size_t code = codes.find_first_not_of(static_cast<char>(kNoValue));
            if (code != std::string_view::npos) return static_cast<unsigned char>(codes[code]) != kEndOfData;
        }
        return false;
    }

    // Whether a block of the zlib-compressed cases unpacks to any bytes, by the trailer's sizes.
    bool ZlibBlocksUnpackToAnything() {
        cursor_.Start(*dataStart_ + kZlibTrailerOffsetAt, fileSize_);
        const std::optional<std::int64_t> trailer = cursor_.Int64();
        if (!trailer || *trailer < 0) return false;
        cursor_.Start(static_cast<std::uint64_t>(*trailer) + kZlibTrailerBlockCountAt, fileSize_);
        const std::optional<std::int32_t> blocks = cursor_.Int();
        if (!blocks || *blocks < 0) return false;
        for (auto left = static_cast<std::uint64_t>(*blocks); left > 0;) {
            const std::string_view entries = cursor_.Bytes(std::min(left, kReadPiece / kZlibBlockSize) * kZlibBlockSize);
            if (entries.size() < kZlibBlockSize) return false;
            for (std::size_t at = 0; at + kZlibBlockSize <= entries.size(); at += kZlibBlockSize) {
                if (IntAt(entries, at + kZlibBlockUnpackedSizeAt, swap_) > 0) return true;
            }
            left -= entries.size() / kZlibBlockSize;
        }
        return false;
    }

    bool DocumentRecord(SavExtras& extras) {
        const std::optional<std::int32_t> lines = cursor_.Int();
        if (!lines || !cursor_.Skip(*lines, kDocumentLineSize)) return false;
        extras.DocumentLines += *lines;
        return true;
    }

    bool ExtensionRecord(SavExtras& extras) {
        const std::optional<std::int32_t> subtype = cursor_.Int();
        const std::optional<std::int32_t> size = cursor_.Int();
        const std::optional<std::int32_t> count = cursor_.Int();
        if (!subtype || !size || !count || *size < 0 || *count < 0) return false;
        const auto bytes = static_cast<std::uint64_t>(*size) * static_cast<std::uint64_t>(*count);
        const bool sets = *subtype == kMultipleResponseSets || *subtype == kMultipleResponseSetsExtended;
        if (!sets && *subtype != kLongVariableNames) return bytes == 0 || cursor_.Skip(*count, static_cast<std::uint64_t>(*size));
        const std::string_view text = cursor_.Bytes(bytes);
        if (text.size() != bytes) return false;
        if (*subtype == kLongVariableNames) {
            longNames_ = "\t" + std::string(text) + "\t";
            return true;
        }
        // One line per set, its name before "=".
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            if (const std::size_t equals = line.find('='); equals != std::string_view::npos && equals > 0) {
                extras.MultipleResponseSets.Add(FileText(line.substr(0, equals)));
            }
            start = end + 1;
        }
        return true;
    }

    // The long name that starts at `start` in the long-names record.
    std::string LongNameAt(std::size_t start) const {
        return FileText(std::string_view(longNames_).substr(start, longNames_.find('\t', start) - start));
    }

    DictionaryCursor cursor_;
    const bool swap_;
    const std::int32_t weightIndex_;
    std::int32_t caseIndex_ = 0;
    std::string variableName_;  // of the variable whose record was read last
    bool variableIsText_ = false;
    std::string weightName_;
    bool weightIsText_ = false;
    std::string longNames_;  // the long-names record between TABs: "\tSHORT=Long\t...\t"
    std::uint64_t fileSize_ = 0;
    std::optional<std::uint64_t> dataStart_;
};

}  // namespace

SavExtras ReadSavExtras(const io::ByteSource& file) {
    SavExtras extras;
    const std::optional<std::uint64_t> size = file.Size();
    const std::optional<SavHeader> header = ReadHeader(file);
    if (!size || !header) return extras;
    extras.FileLabel = header->FileLabel;
    DictionaryReader(file, header->Swap, header->WeightIndex).Read(*size, extras);
    return extras;
}

bool SavHeaderGivesNoCasesButDataFollow(const io::ByteSource& file) {
    const std::optional<std::uint64_t> size = file.Size();
    const std::optional<SavHeader> header = ReadHeader(file);
    if (!size || !header || header->Cases != 0) return false;
    SavExtras unused;
    DictionaryReader reader(file, header->Swap, header->WeightIndex);
    reader.Read(*size, unused);
    return reader.DataFollow(header->Compression);
}

std::optional<std::int64_t> SavHeaderCases(const io::ByteSource& file) {
    const std::optional<SavHeader> header = ReadHeader(file);
    if (!header || header->Cases < 0) return std::nullopt;
    return header->Cases;
}

}  // namespace tesmora::datamgmt
