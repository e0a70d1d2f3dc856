#include "io/TextLines.hpp"

#include <algorithm>
#include <functional>
#include <new>
#include <numeric>
#include <stdexcept>

#include "io/ByteSource.hpp"
#include "io/HugePages.hpp"
#include "io/OrderedBlocks.hpp"
#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"

namespace tesmora::io {

namespace {

// The least room a buffer is given, so that a few short lines do not move it again and again.
constexpr std::size_t kLeastRoom = 256;

}  // namespace

TextLines::TextLines(const std::vector<std::string>& lines) { Assign(lines); }

TextLines::TextLines(std::initializer_list<std::string_view> lines) { Assign(lines); }

TextLines::TextLines(const TextLines& other) { Assign(other); }

TextLines::TextLines(TextLines&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)),
      released_(std::exchange(other.released_, 0)),
      spans_(std::move(other.spans_)) {
    other.spans_.clear();
}

TextLines& TextLines::operator=(TextLines other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(capacity_, other.capacity_);
    std::swap(used_, other.used_);
    std::swap(released_, other.released_);
    std::swap(spans_, other.spans_);
    return *this;
}

TextLines::~TextLines() { FreeLarge(bytes_, capacity_); }

template <typename Range>
void TextLines::Assign(const Range& lines) {
    std::size_t bytes = 0;
    for (std::string_view line : lines) bytes += line.size();
    Reserve(bytes);
    spans_.reserve(std::size(lines));
    for (std::string_view line : lines) push_back(line);
}

TextLines TextLines::Split(std::string_view text) {
    TextLines lines;
    lines.Reserve(text.size());
    ForEachLine(text, true, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

std::optional<TextLines> TextLines::Read(const ByteSource& source, std::uint64_t start, std::uint64_t end,
                                         std::size_t pieceSize) {
    // The pieces end at line ends, so each is split into lines apart, and checked for UTF-8
    // apart (CR and LF never stand inside a UTF-8 sequence). The workers read the pieces into
    // their places and count their lines; then they list each piece's lines straight into their
    // places in the list, which no list of a piece's own is copied into.
    const std::vector<BytePiece> pieces = LinePieces(source, start, end, pieceSize);
    TextLines text;
    text.Reserve(static_cast<std::size_t>(end - start));
    const auto bytesOf = [&](const BytePiece& piece, std::size_t size) {
        return std::string_view(text.bytes_ + (piece.Offset - start), size);
    };
    // Each piece's count of lines after its place, summed later into the first line of each.
    std::vector<std::size_t> firstLines(pieces.size() + 1, 0);
    std::vector<std::size_t> readSizes(pieces.size(), 0);
    // A byte for each piece, so that no two workers write into one.
    std::vector<char> validUtf8(pieces.size(), 1);
    RunInOrder(
        pieces.size(),
        [&](std::size_t index, std::size_t) {
            const BytePiece& piece = pieces[index];
            readSizes[index] = source.ReadInto(piece.Offset, piece.Size, text.bytes_ + (piece.Offset - start));
            const std::string_view bytes = bytesOf(piece, readSizes[index]);
            validUtf8[index] = IsAscii(bytes) || IsValidUtf8(bytes);
            std::size_t lines = 0;
            ForEachLine(bytes, true, [&](std::string_view) { return ++lines, true; });
            firstLines[index + 1] = lines;
        },
        [](std::size_t) {});
    if (source.Failed()) return std::nullopt;
    std::partial_sum(firstLines.begin(), firstLines.end(), firstLines.begin());
    text.spans_.resize(firstLines.back());
    RunInOrder(
        pieces.size(),
        [&](std::size_t index, std::size_t) {
            Span* next = text.spans_.data() + firstLines[index];
            ForEachLine(bytesOf(pieces[index], readSizes[index]), true, [&](std::string_view line) {
                *next++ = {static_cast<std::size_t>(line.data() - text.bytes_), line.size()};
                return true;
            });
        },
        [](std::size_t) {});
    text.used_ = static_cast<std::size_t>(end - start);
    if (!std::all_of(validUtf8.begin(), validUtf8.end(), [](char valid) { return valid != 0; })) {
        return text.DecodedFromCp1250();
    }
    return text;
}

TextLines TextLines::DecodedFromCp1250() const {
    TextLines decoded;
    decoded.Reserve(used_);
    decoded.spans_.reserve(size());
    for (std::string_view line : *this) {
        if (IsAscii(line)) decoded.push_back(line);
        else decoded.push_back(Cp1250ToUtf8(line));
    }
    return decoded;
}

void TextLines::Reserve(std::size_t bytes) {
    if (bytes <= capacity_) return;
    const std::size_t room = std::max({bytes, 2 * capacity_, kLeastRoom});
    char* const moved = static_cast<char*>(AllocateLarge(room));
    std::copy(bytes_ + released_, bytes_ + used_, moved + released_);
    FreeLarge(bytes_, capacity_);
    bytes_ = moved;
    capacity_ = room;
}

void TextLines::push_back(std::string_view line) {
    if (used_ + line.size() > capacity_) {
        // A line of this text itself is read from where the buffer moves to.
        const std::less<const char*> below;
        const bool own = !line.empty() && !below(line.data(), bytes_) && below(line.data(), bytes_ + used_);
        const std::size_t at = own ? static_cast<std::size_t>(line.data() - bytes_) : 0;
        Reserve(used_ + line.size());
        if (own) line = {bytes_ + at, line.size()};
    }
    std::copy(line.begin(), line.end(), bytes_ + used_);
    spans_.push_back({used_, line.size()});
    used_ += line.size();
}

void TextLines::clear() { *this = TextLines(); }

std::vector<std::string> TextLines::Strings() const { return {begin(), end()}; }

void TextLines::ReleaseBefore(std::size_t line) {
    const std::size_t before = line < size() ? spans_[line].Offset : used_;
    released_ = ReleaseLargePages(bytes_, capacity_, released_, before);
}

bool operator==(const TextLines& a, const TextLines& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const TextLines& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](std::string_view x, const std::string& y) { return x == y; });
}

}  // namespace tesmora::io
