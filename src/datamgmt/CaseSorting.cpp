#include "datamgmt/CaseSorting.hpp"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

#include "io/OrderedBlocks.hpp"
#include "table/CellTexts.hpp"
#include "table/GridRows.hpp"
#include "table/NumericColumnCache.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::datamgmt {

namespace {

// Where an empty numeric or date cell stands.
constexpr double kEmptyKey = 1e33;

// Rows whose keys one worker reads, or whose run boundaries it finds, at a time.
constexpr std::size_t kRowsPerBlock = 16384;

std::size_t BlockCount(std::size_t rows) { return (rows + kRowsPerBlock - 1) / kRowsPerBlock; }

// The collation sort keys of a column's cells, one after the other, each ending in a 0 byte,
// with the first eight bytes of each (zeros after its end) as one number, so that most
// comparisons need not go to the bytes.
struct TextKeys {
    std::string Bytes;
    std::vector<std::size_t> Start;     // of row r's key; Start[0] unused
    std::vector<std::uint64_t> Prefix;  // by row; Prefix[0] unused
    const char* Of(std::size_t row) const { return Bytes.data() + Start[row]; }

    // Below 0, 0 or above 0 as the key of row a comes before, with or after that of row b.
    int Compare(std::size_t a, std::size_t b) const {
        if (Prefix[a] != Prefix[b]) return Prefix[a] < Prefix[b] ? -1 : 1;
        // Equal first bytes: both keys end within them, or neither does.
        if ((Prefix[a] & 0xFF) == 0) return 0;
        return std::strcmp(Of(a) + 8, Of(b) + 8);
    }
};

// The first eight bytes of a key ending in a 0 byte, the first one highest.
std::uint64_t KeyPrefix(const char* key) {
    std::uint64_t prefix = 0;
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        const auto byte = static_cast<std::uint8_t>(ended ? '\0' : key[i]);
        ended = ended || byte == 0;
        prefix = (prefix << 8) | byte;
    }
    return prefix;
}

struct KeyValues {
    std::vector<double> Numbers;  // by row; Numbers[0] unused
    TextKeys Texts;
};

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

Collator OpenCollator(bool english) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(english ? "en" : "hu", &status));
    if (U_FAILURE(status)) collator.reset(ucol_open("", &(status = U_ZERO_ERROR)));
    // Letter case aside, accents counted.
    if (collator) ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

// A copy of a collator for one worker, whose working buffers are then its own; none when it
// cannot be made.
Collator CloneCollator(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    Collator clone(ucol_clone(collator, &status));
    if (U_FAILURE(status)) clone.reset();
    return clone;
}

void ReadTextKeys(const ui::CellTable& data, int col, const UCollator* collator, TextKeys& keys) {
    const std::size_t n = static_cast<std::size_t>(data.RowCount() - 1);
    keys.Start.assign(n + 1, 0);
    keys.Prefix.assign(n + 1, 0);
    std::vector<std::string> blockBytes(BlockCount(n));
    std::vector<Collator> workerCollators(io::WorkerCount());
    const auto readBlock = [&](std::size_t block, std::size_t worker) {
        Collator& clone = workerCollators[worker];
        if (!clone) clone = CloneCollator(collator);
        // Making a sort key leaves a collator as it was, so the shared one serves when no copy could be made.
        const UCollator* own = clone ? clone.get() : collator;
        std::string& bytes = blockBytes[block];
        std::vector<UChar> utf16;
        std::vector<std::uint8_t> key(64);
        const std::size_t first = block * kRowsPerBlock + 1;
        const std::size_t last = std::min(n, first + kRowsPerBlock - 1);
        for (std::size_t row = first; row <= last; ++row) {
            const ui::CellText cell = data.CellView(col, static_cast<int>(row));
            keys.Start[row] = bytes.size();
            utf16.resize(cell.size() + 1);
            int32_t length = 0;
            UErrorCode status = U_ZERO_ERROR;
            u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, cell.View().data(),
                                 static_cast<int32_t>(cell.size()), 0xFFFD, nullptr, &status);
            if (U_FAILURE(status)) length = 0;
            int32_t needed =
                ucol_getSortKey(own, utf16.data(), length, key.data(), static_cast<int32_t>(key.size()));
            if (needed > static_cast<int32_t>(key.size())) {
                key.resize(static_cast<std::size_t>(needed));
                needed = ucol_getSortKey(own, utf16.data(), length, key.data(), needed);
            }
            // The key ends in its 0 byte.
            bytes.append(reinterpret_cast<const char*>(key.data()), static_cast<std::size_t>(std::max(needed, 1)));
            if (needed == 0) bytes.back() = '\0';
            keys.Prefix[row] = KeyPrefix(bytes.data() + keys.Start[row]);
        }
    };
    const auto appendBlock = [&](std::size_t block) {
        const std::size_t offset = keys.Bytes.size();
        const std::size_t first = block * kRowsPerBlock + 1;
        const std::size_t last = std::min(n, first + kRowsPerBlock - 1);
        for (std::size_t row = first; row <= last; ++row) keys.Start[row] += offset;
        keys.Bytes += blockBytes[block];
        std::string().swap(blockBytes[block]);
    };
    io::RunInOrder(blockBytes.size(), readBlock, appendBlock);
}

std::optional<SortFailure> ReadNumberKeys(const ui::CellTable& data, int col, SortKind kind, char decimalSep,
                                          std::vector<double>& numbers) {
    const int n = data.RowCount() - 1;
    numbers.assign(static_cast<std::size_t>(n) + 1, kEmptyKey);
    if (kind == SortKind::Numeric) data.StoredNumbers(col, 1, n, numbers.data() + 1);
    for (int row = 1; row <= n; ++row) {
        double& number = numbers[static_cast<std::size_t>(row)];
        if (kind == SortKind::Numeric && !std::isnan(number)) {
            number = table::RoundToFourDecimals(number).value_or(number);
            continue;
        }
        const ui::CellText cell = data.CellView(col, row);
        if (cell.empty()) {
            number = kEmptyKey;
            continue;
        }
        const std::optional<double> read =
            kind == SortKind::Numeric ? table::ReadFourDecimalNumber(cell, decimalSep) : ReadDateKey(cell);
        if (!read) return SortFailure{std::string(cell.View()), kind};
        number = *read;
    }
    return std::nullopt;
}

// Whether a comes before b when both are written as decimal text.
bool LessAsText(std::size_t a, std::size_t b) {
    char left[24];
    char right[24];
    const char* leftEnd = std::to_chars(left, left + sizeof left, a).ptr;
    const char* rightEnd = std::to_chars(right, right + sizeof right, b).ptr;
    return std::string_view(left, static_cast<std::size_t>(leftEnd - left)) <
           std::string_view(right, static_cast<std::size_t>(rightEnd - right));
}

// Calls sortBy with the "comes before" of one key's rows: numbers (and times) by value, texts by
// their collation key and then by their row's position written as text, descending the reverse.
template <typename SortBy>
void WithKeyOrder(const SortKey& key, const KeyValues& values, const std::vector<std::size_t>& position,
                  SortBy sortBy) {
    const std::vector<double>& numbers = values.Numbers;
    switch (key.Kind) {
        case SortKind::Numeric:
        case SortKind::Date:
            if (key.Descending)
                sortBy([&](std::size_t a, std::size_t b) { return numbers[a] > numbers[b]; });
            else
                sortBy([&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
            return;
        case SortKind::Text: {
            const auto before = [&](std::size_t a, std::size_t b) {
                const int compared = values.Texts.Compare(a, b);
                if (compared != 0) return compared < 0;
                return LessAsText(position[a], position[b]);
            };
            if (key.Descending)
                sortBy([&](std::size_t a, std::size_t b) { return before(b, a); });
            else
                sortBy(before);
            return;
        }
        case SortKind::Unordered: return;
    }
}

// Sorts one long run stably: its pieces on the workers, then merged in pairs, pass after pass,
// the earlier piece first among equals, as one stable sort of the whole run would order it.
template <typename Before>
void SortLongRun(std::vector<std::size_t>& order, std::size_t first, std::size_t last, const Before& before) {
    const std::size_t pieces = std::max<std::size_t>(io::WorkerCount(), 1);
    const std::size_t width = (last - first + pieces - 1) / pieces;
    const auto at = [&](std::size_t place) { return order.begin() + static_cast<std::ptrdiff_t>(place); };
    io::RunInOrder(
        pieces,
        [&](std::size_t piece, std::size_t) {
            const std::size_t from = std::min(last, first + piece * width);
            std::stable_sort(at(from), at(std::min(last, from + width)), before);
        },
        [](std::size_t) {});
    std::vector<std::size_t> merged(last - first);
    for (std::size_t span = width; span < last - first; span *= 2) {
        const std::size_t pairs = (last - first + 2 * span - 1) / (2 * span);
        io::RunInOrder(
            pairs,
            [&](std::size_t pair, std::size_t) {
                const std::size_t from = first + pair * 2 * span;
                const std::size_t middle = std::min(last, from + span);
                const std::size_t to = std::min(last, from + 2 * span);
                std::merge(at(from), at(middle), at(middle), at(to),
                           merged.begin() + static_cast<std::ptrdiff_t>(from - first), before);
            },
            [](std::size_t) {});
        std::copy(merged.begin(), merged.end(), at(first));
    }
}

// Orders the rows within every run of rows that are equal in the earlier keys (runStart marks
// where a run begins): short runs a block of them per worker, long ones each on all workers.
template <typename Before>
void SortRuns(std::vector<std::size_t>& order, const std::vector<char>& runStart, const Before& before) {
    const std::size_t n = order.size();
    const auto at = [&](std::size_t place) { return order.begin() + static_cast<std::ptrdiff_t>(place); };
    // Places where a block of short runs, or a long run, begins.
    std::vector<std::size_t> bounds{0};
    std::vector<char> isLong;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && !runStart[last]) ++last;
        if (last - first >= kRowsPerBlock) {
            if (bounds.back() != first) {
                bounds.push_back(first);
                isLong.push_back(0);
            }
            bounds.push_back(last);
            isLong.push_back(1);
        } else if (last - bounds.back() >= kRowsPerBlock) {
            bounds.push_back(last);
            isLong.push_back(0);
        }
        first = last;
    }
    if (bounds.back() != n) {
        bounds.push_back(n);
        isLong.push_back(0);
    }
    for (std::size_t part = 0; part < isLong.size(); ++part) {
        if (isLong[part]) SortLongRun(order, bounds[part], bounds[part + 1], before);
    }
    io::RunInOrder(
        isLong.size(),
        [&](std::size_t part, std::size_t) {
            if (isLong[part]) return;
            for (std::size_t first = bounds[part]; first < bounds[part + 1];) {
                std::size_t last = first + 1;
                while (last < bounds[part + 1] && !runStart[last]) ++last;
                std::stable_sort(at(first), at(last), before);
                first = last;
            }
        },
        [](std::size_t) {});
}

// Reads a whole number of 1..maxDigits digits at the front of text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits, std::size_t& digits) {
    digits = 0;
    while (digits < text.size() && digits < maxDigits + 1 && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > maxDigits) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

}  // namespace

SortKind SortKindOf(std::string_view typeString) {
    const std::string word = table::GetKeyPart(typeString);
    if (word == "num") return SortKind::Numeric;
    if (word == "date") return SortKind::Date;
    if (word == "string") return SortKind::Text;
    return SortKind::Unordered;
}

std::string SortFailureMessage(const SortFailure& failure) {
    return "'" + failure.Text + "' is not a valid " +
           (failure.Kind == SortKind::Date ? "date and time" : "floating point value");
}

std::optional<double> ReadDateKey(std::string_view text) {
    std::size_t digits = 0;
    std::string_view rest = text;
    int fields[3] = {0, 0, 0};
    bool yearFirst = false;
    char separator = '\0';
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> field = TakeNumber(rest, 4, digits);
        if (!field) return std::nullopt;
        if (i == 0) yearFirst = digits == 4;
        fields[i] = *field;
        if (i < 2) {
            if (rest.empty() || (rest.front() != '.' && rest.front() != '-' && rest.front() != '/')) return std::nullopt;
            if (separator != '\0' && rest.front() != separator) return std::nullopt;
            separator = rest.front();
            rest.remove_prefix(1);
        }
    }
    if (!rest.empty() && rest.front() == '.' && separator == '.') rest.remove_prefix(1);
    const int year = yearFirst ? fields[0] : fields[2];
    const int month = fields[1];
    const int day = yearFirst ? fields[2] : fields[0];
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    int seconds = 0;
    if (!rest.empty()) {
        if (rest.front() != ' ') return std::nullopt;
        rest.remove_prefix(1);
        const std::optional<int> hours = TakeNumber(rest, 2, digits);
        if (!hours || rest.empty() || rest.front() != ':') return std::nullopt;
        rest.remove_prefix(1);
        const std::optional<int> minutes = TakeNumber(rest, 2, digits);
        if (!minutes) return std::nullopt;
        int secondsPart = 0;
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            const std::optional<int> read = TakeNumber(rest, 2, digits);
            if (!read) return std::nullopt;
            secondsPart = *read;
        }
        if (!rest.empty() || *hours > 23 || *minutes > 59 || secondsPart > 59) return std::nullopt;
        seconds = *hours * 3600 + *minutes * 60 + secondsPart;
    }
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<double>(days) * 86400.0 + seconds;
}

std::optional<SortFailure> SortCases(ui::CellTable& data, ui::CellTable& vars, const std::vector<SortKey>& keys,
                                     char decimalSep, bool english, const StepProgress& progress) {
    // Each key's cells read, the rows ordered by each key, the rows moved.
    const int steps = 2 * static_cast<int>(keys.size()) + 1;
    int done = 0;
    const std::size_t n = data.RowCount() > 1 ? static_cast<std::size_t>(data.RowCount() - 1) : 0;
    std::vector<KeyValues> values(keys.size());
    Collator collator;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const SortKey& key = keys[k];
        if (key.Kind == SortKind::Numeric || key.Kind == SortKind::Date) {
            if (auto failure = ReadNumberKeys(data, key.Column, key.Kind, decimalSep, values[k].Numbers)) return failure;
        } else if (key.Kind == SortKind::Text) {
            if (!collator) collator = OpenCollator(english);
            ReadTextKeys(data, key.Column, collator.get(), values[k].Texts);
        }
        TellStep(progress, ++done, steps);
    }

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{1});
    std::vector<std::size_t> position(n + 1);
    // runStart[p]: a run of rows identical in the key columns so far begins at place p.
    std::vector<char> runStart(n, 0);
    if (n > 0) runStart[0] = 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (std::size_t p = 0; p < n; ++p) position[order[p]] = p + 1;
        WithKeyOrder(keys[k], values[k], position, [&](const auto& before) { SortRuns(order, runStart, before); });
        TellStep(progress, ++done, steps);
        if (k + 1 == keys.size()) break;
        const int col = keys[k].Column;
        io::RunInOrder(
            BlockCount(n),
            [&](std::size_t block, std::size_t) {
                const std::size_t last = std::min(n, (block + 1) * kRowsPerBlock);
                for (std::size_t p = std::max<std::size_t>(block * kRowsPerBlock, 1); p < last; ++p) {
                    if (!runStart[p] && data.CellView(col, static_cast<int>(order[p])).View() !=
                                            data.CellView(col, static_cast<int>(order[p - 1])).View())
                        runStart[p] = 1;
                }
            },
            [](std::size_t) {});
    }
    data.ReorderRows(1, order);
    table::RenumberRows(data, vars);
    TellStep(progress, ++done, steps);
    return std::nullopt;
}

}  // namespace tesmora::datamgmt
