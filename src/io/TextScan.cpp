#include "io/TextScan.hpp"

namespace tesmora::io {

std::size_t CountBytesIn(std::string_view text, const ByteSet& set) {
    std::size_t count = 0;
    std::size_t base = 0;
    for (; base + 64 <= text.size(); base += 64) count += static_cast<std::size_t>(std::popcount(set.Match64(text.data() + base)));
    return count + static_cast<std::size_t>(std::popcount(set.MatchTail(text.data() + base, text.size() - base)));
}

bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080ULL;
    std::size_t pos = 0;
    // Eight bytes a word, four words a round, so that the loop's test is paid once per 32 bytes.
    for (; pos + 32 <= text.size(); pos += 32) {
        std::uint64_t words[4];
        std::memcpy(words, text.data() + pos, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) return false;
    }
    for (; pos < text.size(); ++pos) {
        if (static_cast<unsigned char>(text[pos]) >= 0x80) return false;
    }
    return true;
}

}  // namespace tesmora::io
