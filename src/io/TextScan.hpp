#pragma once
// Lines and separators of large texts, found 64 bytes at a time (16-byte vector compares where the
// processor has them) rather than byte by byte. The file readers split with these, and only
// these, so that a line end or a field means the same to all of them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmora::io {

// Up to four byte values looked for at once.
class ByteSet {
public:
    explicit ByteSet(char a) : ByteSet(a, a, a, a) {}
    ByteSet(char a, char b) : ByteSet(a, b, b, b) {}
    ByteSet(char a, char b, char c) : ByteSet(a, b, c, c) {}
    ByteSet(char a, char b, char c, char d) : bytes_{a, b, c, d} {}

    // Bit i is set when byte i of the 64 bytes at `group` is one of the set.
    std::uint64_t Match64(const char* group) const {
#if defined(__SSE2__)
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) mask |= Match16(group + 16 * part) << (16 * part);
        return mask;
#else
        return MatchBytes(group, 64);
#endif
    }

    // The same for the `size` (below 64) bytes at `bytes`; the bits beyond them are clear.
    std::uint64_t MatchTail(const char* bytes, std::size_t size) const {
#if defined(__SSE2__)
        std::uint64_t mask = 0;
        std::size_t done = 0;
        for (; done + 16 <= size; done += 16) mask |= Match16(bytes + done) << done;
        return mask | MatchBytes(bytes + done, size - done) << done;
#else
        return MatchBytes(bytes, size);
#endif
    }

private:
#if defined(__SSE2__)
    std::uint64_t Match16(const char* bytes) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i a = _mm_cmpeq_epi8(v, _mm_set1_epi8(bytes_[0]));
        const __m128i b = _mm_cmpeq_epi8(v, _mm_set1_epi8(bytes_[1]));
        const __m128i c = _mm_cmpeq_epi8(v, _mm_set1_epi8(bytes_[2]));
        const __m128i d = _mm_cmpeq_epi8(v, _mm_set1_epi8(bytes_[3]));
        const __m128i hit = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        return static_cast<std::uint16_t>(_mm_movemask_epi8(hit));
    }
#endif
    std::uint64_t MatchBytes(const char* bytes, std::size_t size) const {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            if (c == bytes_[0] || c == bytes_[1] || c == bytes_[2] || c == bytes_[3]) mask |= std::uint64_t{1} << i;
        }
        return mask;
    }

    char bytes_[4];
};

// Calls found(position) for every byte of the text that is one of the set, in order, until
// found returns false. Returns false when it was stopped so.
template <typename Found>
bool ForEachByteIn(std::string_view text, const ByteSet& set, Found&& found) {
    const char* const data = text.data();
    std::size_t base = 0;
    auto visit = [&](std::uint64_t mask) {
        for (; mask != 0; mask &= mask - 1) {
            if (!found(base + static_cast<std::size_t>(std::countr_zero(mask)))) return false;
        }
        return true;
    };
    for (; base + 64 <= text.size(); base += 64) {
        if (!visit(set.Match64(data + base))) return false;
    }
    return visit(set.MatchTail(data + base, text.size() - base));
}

// The number of bytes of the text that are one of the set.
std::size_t CountBytesIn(std::string_view text, const ByteSet& set);

// Whether every byte of the text is below 0x80.
bool IsAscii(std::string_view text);

// A line ends at CR LF, LF or a lone CR. Calls line(text) for every complete line at the front
// of `text`, without its line end, until line returns false; returns the bytes those lines took,
// line ends included. A last line without a line end, and a CR at the very end (its LF may
// follow in the next piece of a file), are complete only when the text is `final`.
template <typename Line>
std::size_t ForEachLine(std::string_view text, bool final, Line&& line) {
    std::size_t start = 0;
    bool stopped = false;
    ForEachByteIn(text, ByteSet('\r', '\n'), [&](std::size_t at) {
        // The LF of a CR LF already taken with its CR.
        if (at < start) return true;
        std::size_t next = at + 1;
        if (text[at] == '\r') {
            if (next == text.size() && !final) return false;
            if (next < text.size() && text[next] == '\n') ++next;
        }
        const std::size_t lineStart = start;
        start = next;
        stopped = !line(text.substr(lineStart, at - lineStart));
        return !stopped;
    });
    if (!stopped && final && start < text.size()) {
        line(text.substr(start));
        start = text.size();
    }
    return start;
}

}  // namespace tesmora::io
