#include "datamgmt/SavDictionary.hpp"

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
constexpr std::int32_t kMultipleResponseSets = 7;
constexpr std::int32_t kMultipleResponseSetsExtended = 19;
constexpr std::int32_t kLongVariableNames = 13;
constexpr std::size_t kShortNameSize = 8;
constexpr std::size_t kDocumentLineSize = 80;

std::uint32_t ByteSwapped(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00U) | ((value << 8) & 0xFF0000U) | (value << 24);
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
    std::int32_t WeightIndex = 0;
    std::int32_t Cases = -1;
    std::string FileLabel;
};

std::int32_t HeaderInt(std::string_view header, std::uint64_t at, bool swap) {
    std::uint32_t value = 0;
    std::memcpy(&value, header.data() + at, sizeof value);
    return static_cast<std::int32_t>(swap ? ByteSwapped(value) : value);
}

// Nothing when the file is shorter than a header or its layout code is neither 2 nor 3 in either
// byte order.
std::optional<SavHeader> ReadHeader(const io::ByteSource& file) {
    std::string buffer;
    const std::string_view header = file.Read(0, kHeaderSize, buffer);
    if (header.size() != kHeaderSize) return std::nullopt;
    const auto layout = static_cast<std::uint32_t>(HeaderInt(header, kLayoutCodeAt, false));
    const bool swap = layout != 2 && layout != 3;
    if (swap && ByteSwapped(layout) != 2 && ByteSwapped(layout) != 3) return std::nullopt;
    return SavHeader{.Swap = swap,
                     .WeightIndex = HeaderInt(header, kWeightIndexAt, swap),
                     .Cases = HeaderInt(header, kCaseCountAt, swap),
                     .FileLabel = FileText(header.substr(kFileLabelAt, kFileLabelSize))};
}

// The records of the dictionary, read in the file's byte order.
class DictionaryCursor {
public:
    DictionaryCursor(const io::ByteSource& file, bool swap) : file_(file), swap_(swap) {}

    std::optional<std::int32_t> Int() {
        std::string_view bytes = Bytes(sizeof(std::int32_t));
        if (bytes.size() != sizeof(std::int32_t)) return std::nullopt;
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data(), sizeof value);
        return static_cast<std::int32_t>(swap_ ? ByteSwapped(value) : value);
    }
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

private:
    const io::ByteSource& file_;
    bool swap_;
    std::uint64_t pos_ = 0;
    std::uint64_t end_ = 0;
    std::string buffer_;
};

class ExtrasReader {
public:
    ExtrasReader(const io::ByteSource& file, bool swap, std::int32_t weightIndex)
        : cursor_(file, swap), weightIndex_(weightIndex) {}

    // Reads records up to the end of the dictionary or the first that cannot be read.
    void Read(std::uint64_t fileSize, SavExtras& extras) {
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

private:
    // False at the end of the dictionary (record type 999), at a type the format lacks and at a
    // record that cannot be read.
    bool ReadRecord(std::int32_t type, SavExtras& extras) {
        switch (type) {
            case kVariableRecord: return VariableRecord();
            case kValueLabelRecord: return ValueLabelRecords();
            case kDocumentRecord: return DocumentRecord(extras);
            case kExtensionRecord: return ExtensionRecord(extras);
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
    const std::int32_t weightIndex_;
    std::int32_t caseIndex_ = 0;
    std::string variableName_;  // of the variable whose record was read last
    bool variableIsText_ = false;
    std::string weightName_;
    bool weightIsText_ = false;
    std::string longNames_;  // the long-names record between TABs: "\tSHORT=Long\t...\t"
};

}  // namespace

SavExtras ReadSavExtras(const io::ByteSource& file) {
    SavExtras extras;
    const std::optional<std::uint64_t> size = file.Size();
    const std::optional<SavHeader> header = ReadHeader(file);
    if (!size || !header) return extras;
    extras.FileLabel = header->FileLabel;
    ExtrasReader(file, header->Swap, header->WeightIndex).Read(*size, extras);
    return extras;
}

std::optional<std::int64_t> SavHeaderCases(const io::ByteSource& file) {
    const std::optional<SavHeader> header = ReadHeader(file);
    if (!header || header->Cases < 0) return std::nullopt;
    return header->Cases;
}

}  // namespace tesmora::datamgmt
