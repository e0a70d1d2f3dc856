#include "rbridge/RScriptWriter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "io/TextCodec.hpp"
#include "run/Program.hpp"

namespace tesmora::rbridge {

namespace {

// The data file goes out in pieces of this size.
constexpr std::size_t kFlushSize = 1 << 16;

// True when the text is UTF-8 without control characters.
bool PlainText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        if (!io::NextUtf8(text, pos, c) || io::IsControlCharacter(c)) return false;
    }
    return true;
}

__extension__ using Wide = unsigned __int128;

// 5^p for the scales p = 0..32 of the numbers written digit by digit.
constexpr std::array<Wide, 33> kPowersOfFive = [] {
    std::array<Wide, 33> powers{};
    powers[0] = 1;
    for (std::size_t p = 1; p < powers.size(); ++p) powers[p] = powers[p - 1] * 5;
    return powers;
}();

// 10^(k + 16) for k = -16..17, close enough to guess a decimal exponent.
constexpr std::array<double, 34> kNearPowersOfTen = [] {
    std::array<double, 34> powers{};
    powers[16] = 1;
    for (std::size_t k = 17; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    for (std::size_t k = 16; k-- > 0;) powers[k] = powers[k + 1] / 10;
    return powers;
}();

// "00".."99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The 17 significant digits of a finite x with 1e-15 <= x < 1e17, as the digits
// D (10^16 <= D < 10^17) and the decimal exponent of the first one: x ~ D * 10^(exponent - 16),
// rounded half to even on the exact binary value. The exact value m * 2^e scaled by 10^p,
// p = 16 - exponent <= 32, is m * 5^p * 2^(p + e), whose product fits 128 bits.
struct SeventeenDigits {
    std::uint64_t Digits = 0;
    int Exponent = 0;
};

SeventeenDigits ScaledDigits(double x) {
    constexpr std::uint64_t kLow = 10'000'000'000'000'000ULL;  // 10^16
    constexpr std::uint64_t kHigh = 10 * kLow;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1075;
    // floor(log10 of the leading bit), one short of the exponent sought about a third of the time.
    int exponent = std::clamp(((binaryExponent + 52) * 78913) >> 18, -16, 16);
    if (x >= kNearPowersOfTen[static_cast<std::size_t>(exponent + 17)]) exponent = std::min(exponent + 1, 16);
    for (;;) {
        const int p = 16 - exponent;
        const Wide scaled = mantissa * kPowersOfFive[static_cast<std::size_t>(p)];
        const int shift = p + binaryExponent;
        Wide whole = scaled;
        bool above = false, half = false;  // the dropped part: > 0.5 or exactly 0.5
        if (shift >= 0) {
            whole <<= shift;
        } else {
            whole = scaled >> -shift;
            const Wide dropped = scaled - (whole << -shift);
            const Wide middle = Wide{1} << (-shift - 1);
            above = dropped > middle;
            half = dropped == middle;
        }
        if (whole < kLow) {
            --exponent;
            continue;
        }
        if (whole >= kHigh) {
            ++exponent;
            continue;
        }
        auto digits = static_cast<std::uint64_t>(whole);
        if (above || (half && digits % 2 == 1)) ++digits;
        if (digits == kHigh) return {kLow, exponent + 1};
        return {digits, exponent};
    }
}

// Appends x (1e-15 <= |x| < 1e17) as printf's "%.17g" writes it: fixed notation
// for decimal exponents -4..16, else d.ddde-XX, trailing zeros of the fraction dropped.
void AppendSeventeenDigits(std::string& out, double x) {
    const SeventeenDigits scaled = ScaledDigits(std::fabs(x));
    // A leading spare, the 17 digits and room for copying 16 digits from any of them: the text
    // below is put together from copies of fixed sizes, its end set apart from them.
    std::array<char, 34> digits{};
    // Two halves of 9 and 8 digits, each two digits at a time: shorter chains of divisions.
    std::uint64_t high = scaled.Digits / 100'000'000, low = scaled.Digits % 100'000'000;
    for (std::size_t at = 18; at > 10; at -= 2, high /= 100, low /= 100) {
        const std::size_t highPair = 2 * static_cast<std::size_t>(high % 100);
        const std::size_t lowPair = 2 * static_cast<std::size_t>(low % 100);
        digits[at - 10] = kDigitPairs[highPair];
        digits[at - 9] = kDigitPairs[highPair + 1];
        digits[at - 2] = kDigitPairs[lowPair];
        digits[at - 1] = kDigitPairs[lowPair + 1];
    }
    digits[1] = static_cast<char>('0' + high);
    const char* first = digits.data() + 1;
    std::size_t significant = 17;
    while (first[significant - 1] == '0') --significant;

    std::array<char, 40> text;
    char* start = text.data();
    if (x < 0) *start++ = '-';
    char* end = start;
    const int exponent = scaled.Exponent;
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        std::memcpy(start, first, 17);
        std::memcpy(start + whole + 1, first + whole, 16);
        start[whole] = '.';
        end = start + (significant > whole ? significant + 1 : whole);
    } else if (exponent >= -4) {
        const auto point = static_cast<std::size_t>(1 - exponent);  // "0." and the zeros
        std::memcpy(start, "0.0000", 6);
        std::memcpy(start + point, first, 17);
        end = start + point + significant;
    } else {
        start[0] = first[0];
        start[1] = '.';
        std::memcpy(start + 2, first + 1, 16);
        end = start + (significant > 1 ? significant + 1 : 1);
        std::memcpy(end, "e-", 2);
        std::memcpy(end + 2, kDigitPairs.data() + 2 * static_cast<std::size_t>(-exponent), 2);
        end += 4;
    }
    out.append(text.data(), end);
}

// R's readers (its parser, read.delim, data.table::fread) take a decimal text as its digits, a
// whole number, scaled by a power of ten in extended precision (64 bits of mantissa) and rounded
// once more to a double. That reads the right double when the power is exact (10^27 at most) and
// the text lies clear of the midpoints between the double and its neighbours, by more than the
// scaling's error of half a unit of extended precision (2^-11 of the double's unit): 2^-9 of a
// unit is kept clear. True when the text `shortest`, the shortest one that reads back as x under
// exact rounding, is such a text. With m * 2^e = |x| and D * 10^-k the text, the test
// |D - m * 5^k * 2^(e + k)| <= (1/2 - 2^-9) * 5^k * 2^(e + k) runs in whole numbers.
bool ReadsBackInR(double x, std::string_view shortest) {
    std::uint64_t D = 0;
    int fractionDigits = 0, exponent = 0, significant = 0;
    bool inFraction = false;
    std::size_t at = shortest.front() == '-' ? 1 : 0;
    for (; at < shortest.size() && shortest[at] != 'e'; ++at) {
        if (shortest[at] == '.') {
            inFraction = true;
            continue;
        }
        D = D * 10 + static_cast<std::uint64_t>(shortest[at] - '0');
        if (D > 0) ++significant;
        if (inFraction) ++fractionDigits;
    }
    // A large whole number may come in plain digits, its zeros included.
    if (significant > 17) return false;
    if (at < shortest.size()) {
        const char* first = shortest.data() + at + 1;
        if (*first == '+') ++first;
        std::from_chars(first, shortest.data() + shortest.size(), exponent);
    }
    const int k = fractionDigits - exponent;
    if (k < 0 || k > 27) return false;
    const auto bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // a subnormal has no text of this scale
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int t = biased - 1075 + k;
    const Wide five = kPowersOfFive[static_cast<std::size_t>(k)];
    // The text and x, and the unit of x, all scaled by 2^max(0, -t) into whole numbers.
    const Wide text = t >= 0 ? Wide{D} : Wide{D} << -t;
    const Wide exact = t >= 0 ? (m * five) << t : m * five;
    const Wide unit = t >= 0 ? five << t : five;
    const bool below = text < exact;
    Wide distance = below ? exact - text : text - exact;
    // Below a power of two the neighbour lies half a unit away.
    if (below && m == std::uint64_t{1} << 52 && biased > 1) distance *= 2;
    return distance * 1024 <= unit * 510;
}

}  // namespace

std::optional<std::string> RString(std::string_view text) {
    if (!PlainText(text)) return std::nullopt;
    std::string literal = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') literal += '\\';
        literal += c;
    }
    literal += '"';
    return literal;
}

std::string ShownTextForR(std::string_view text) {
    std::string shown = io::DecodeFileText(text);
    std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return shown;
}

void AppendRNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NA";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Inf" : "Inf";
        return;
    }
    const double magnitude = std::fabs(value);
    char digits[32];
    // A whole number of at most 16 digits (a case number) reads the same in plain digits.
    if (magnitude >= 1 && magnitude < 1e16 && value == std::trunc(value)) {
        out.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr);
        return;
    }
    const char* const shortestEnd = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view shortest(digits, static_cast<std::size_t>(shortestEnd - digits));
    if (value == 0 || ReadsBackInR(value, shortest)) {
        out += shortest;
        return;
    }
    if (magnitude >= 1e-15 && magnitude < 1e17) {
        AppendSeventeenDigits(out, value);
        return;
    }
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    out.append(digits, written.ptr);
}

std::string RNumber(double value) {
    std::string text;
    AppendRNumber(text, value);
    return text;
}

io::WriteResult WriteRFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return io::WriteFileAtomically(path, bytes, io::Durability::Scratch);
}

bool WrittenForR(run::Program& program, const std::filesystem::path& folder, const io::WriteResult& written) {
    if (written) return true;
    program.Message(
        "The data of R could not be written into the work folder " + folder.string() + ".\n" + written.Error(true),
        "Az R adatait nem sikerült a munkamappába írni: " + folder.string() + ".\n" + written.Error(false),
        ui::MessageKind::Error);
    return false;
}

std::optional<std::string> SourceOwnRCode(const run::Program& program, std::string_view file) {
    const std::optional<std::string> path = RString((program.Frame.ProgDir / "R" / file).string());
    if (!path) return std::nullopt;
    return "source(" + *path + ")";
}

RDataWriter::RDataWriter(const std::filesystem::path& path, const std::vector<std::string>& names)
    : file_(path, io::Durability::Scratch) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!PlainText(names[i]) || names[i].find('"') != std::string::npos) {
            file_.Fail(io::OwnCause("a column name R cannot read: " + names[i],
                                    "az R számára olvashatatlan oszlopnév: " + names[i]));
            return;
        }
        if (i > 0) buffer_ += '\t';
        buffer_ += names[i];
    }
    buffer_ += "\r\n";
}

std::string RDataWriter::ReadCall(std::string_view fileName, std::uintmax_t freadFrom) {
    const std::string file = RString(fileName).value();
    return "(if (file.size(" + file + ") < " + std::to_string(freadFrom) + ") read.delim(" + file +
           ", check.names = FALSE, colClasses = \"numeric\") else data.table::fread(" + file +
           ", sep = \"\\t\", header = TRUE, colClasses = \"numeric\", encoding = \"UTF-8\", data.table = FALSE))";
}

void RDataWriter::Row(std::span<const double> values, std::span<const std::uint8_t> missing) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) buffer_ += '\t';
        if (i < missing.size() && missing[i] != 0) {
            buffer_ += "NA";
        } else {
            AppendRNumber(buffer_, values[i]);
        }
    }
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushSize) {
        file_.Write(buffer_);
        buffer_.clear();
    }
}

io::WriteResult RDataWriter::Commit() {
    file_.Write(buffer_);
    buffer_.clear();
    return file_.Commit();
}

}  // namespace tesmora::rbridge
