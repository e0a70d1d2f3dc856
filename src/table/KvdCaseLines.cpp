#include "table/KvdCaseLines.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>

#include "io/OrderedBlocks.hpp"
#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::table {

namespace {

constexpr char kEscape = '\x1B';
// The pieces of case lines looked over on one worker at a time; their buffers are cleared when first
// filled, so the pieces are kept small.
constexpr std::size_t kScanPieceSize = std::size_t{1} << 20;
constexpr std::size_t kBlockSize = std::size_t{256} << 10;
constexpr int kProgressStep = 1000;

// The cells of case lines, into the rows of a block.
class CaseLineParser {
public:
    CaseLineParser(const CaseLineFormat& format, ui::RowBlock& rows, int firstCase)
        : format_(format), rows_(rows), firstCase_(firstCase) {}

    // Sets the cells of the line's row; those of fields the line lacks stay empty.
    void Parse(std::string_view line) {
        const std::size_t row = row_++;
        rows_.Set(0, row, ui::PlainDecimal{static_cast<std::uint64_t>(firstCase_) + row});
        // Most lines need neither conversion nor escapes, and their cells are stored as they stand.
        const bool plain = std::memchr(line.data(), kEscape, line.size()) == nullptr &&
                           (!format_.Cp1250 || io::IsAscii(line));
        const std::size_t variables = format_.Numeric.size() - 1;
        // A line holds one field more than it has TABs; the last variable's field ends at the
        // next TAB, if any.
        std::size_t at = 0;
        for (std::size_t col = 1; col <= variables; ++col) {
            // A number standing alone in its field is read where it stands.
            std::size_t end = 0;
            if (!format_.Numeric[col] || !StoreDecimalAt(col, row, line, at, end)) {
                end = std::min(line.find('\t', at), line.size());
                std::string_view text = line.substr(at, end - at);
                if (col < variables && text == " ") text = {};
                Store(col, row, text, plain);
            }
            if (end == line.size()) return;
            at = end + 1;
        }
    }

    std::size_t Rows() const { return row_; }

private:
    // Stores the plain decimal that fills the field from `at` up to `end`, where a TAB or the
    // line's end follows it; false when the field holds no such number.
    bool StoreDecimalAt(std::size_t col, std::size_t row, std::string_view line, std::size_t at, std::size_t& end) {
        std::size_t length = 0;
        std::optional<ui::PlainDecimal> number = ui::ReadPlainDecimalPrefix(line.substr(at), length);
        end = at + length;
        if (!number || (end < line.size() && line[end] != '\t') || !NormalizeDecimal(*number, format_.DecimalSep)) return false;
        rows_.Set(col, row, *number);
        return true;
    }

    // Any other cell: converted and unescaped as it needs, a number in a numeric column normalised.
    void Store(std::size_t col, std::size_t row, std::string_view text, bool plain) {
        const bool numeric = format_.Numeric[col];
        if (text.empty() || (!numeric && plain)) {
            rows_.Set(col, row, text);
            return;
        }
        std::string cell = format_.Cp1250 ? io::Cp1250ToUtf8(text) : std::string(text);
        if (cell.find(kEscape) != std::string::npos) cell = UnescapeField(cell);
        if (numeric) NormalizeNumberText(cell, format_.DecimalSep);
        rows_.Set(col, row, cell);
    }

    const CaseLineFormat& format_;
    ui::RowBlock& rows_;
    int firstCase_;
    std::size_t row_ = 0;
};

// What a piece of case lines holds, found on a worker thread. The first cases of its blocks
// count from the piece's first line, which is case 1.
struct PieceScan {
    int Lines = 0;
    int LastFilled = 0;  // the last line that is not empty; 0 when there is none
    std::uint64_t Tabs = 0;
    bool Utf8 = true;
    std::vector<CaseBlock> Blocks;
};

PieceScan ScanPiece(std::string_view text, std::uint64_t offset) {
    PieceScan scan;
    CaseBlock block{offset, 0, 1, 0};
    io::ForEachLine(text, true, [&](std::string_view line) {
        const std::uint64_t lineStart = offset + static_cast<std::size_t>(line.data() - text.data());
        if (block.Cases > 0 && lineStart - block.Offset >= kBlockSize) {
            block.Size = static_cast<std::size_t>(lineStart - block.Offset);
            scan.Blocks.push_back(block);
            block = {lineStart, 0, scan.Lines + 1, 0};
        }
        ++block.Cases;
        ++scan.Lines;
        if (!line.empty()) scan.LastFilled = scan.Lines;
        return true;
    });
    if (block.Cases > 0) {
        block.Size = static_cast<std::size_t>(offset + text.size() - block.Offset);
        scan.Blocks.push_back(block);
    }
    scan.Tabs = io::CountBytesIn(text, io::ByteSet('\t'));
    scan.Utf8 = io::IsAscii(text) || io::IsValidUtf8(text);
    return scan;
}

}  // namespace

CaseLineScan ScanCaseLines(const io::ByteSource& source, std::uint64_t start, int cases) {
    // Pieces of whole lines are looked over on the worker threads and joined in order here.
    const std::vector<io::BytePiece> pieces = io::LinePieces(source, start, source.Size().value_or(start), kScanPieceSize);
    std::vector<PieceScan> scanned(pieces.size());
    std::vector<std::string> buffers = io::WorkerReadBuffers(kScanPieceSize);
    CaseLineScan scan;
    // Lines after the declared cases are cases too (a collecting script appends them without
    // counting them in the header), up to the last one that holds anything: empty lines at the
    // end of the file are none. Beyond the table's limit, a line that is not empty ends the scan
    // with one case more than the table holds.
    int lines = 0;
    int lastFilled = 0;
    bool beyondLimit = false;
    io::RunInOrder(
        pieces.size(),
        [&](std::size_t index, std::size_t worker) {
            const std::string_view text = source.Read(pieces[index].Offset, pieces[index].Size, buffers[worker]);
            scanned[index] = ScanPiece(text, pieces[index].Offset);
        },
        [&](std::size_t index) {
            PieceScan piece = std::move(scanned[index]);
            if (beyondLimit) return;
            if (piece.LastFilled > MaxCases - lines) {
                beyondLimit = true;
                return;
            }
            for (CaseBlock& block : piece.Blocks) {
                block.FirstCase += lines;
                scan.Blocks.push_back(block);
            }
            if (piece.LastFilled > 0) lastFilled = lines + piece.LastFilled;
            lines = std::min(MaxCases, lines + piece.Lines);
            scan.Tabs += piece.Tabs;
            scan.Utf8 = scan.Utf8 && piece.Utf8;
        });
    if (beyondLimit) {
        scan.Lines = MaxCases + 1;
        return scan;
    }
    scan.Lines = std::max(std::min(lines, cases), lastFilled);
    // The empty lines at the end leave the blocks; the parser reads no further than the lines kept.
    while (!scan.Blocks.empty() && scan.Blocks.back().FirstCase > scan.Lines) scan.Blocks.pop_back();
    if (!scan.Blocks.empty()) scan.Blocks.back().Cases = scan.Lines - scan.Blocks.back().FirstCase + 1;
    return scan;
}

bool ParseCaseLines(const io::ByteSource& source, const CaseLineScan& scan, const CaseLineFormat& format,
                    ui::GridStore& data, const ReadProgress& progress) {
    ui::RowFill fill(data, static_cast<std::size_t>(scan.Lines));
    std::vector<ui::RowBlock> parsed(scan.Blocks.size(), ui::RowBlock(0, 0));
    std::size_t largestBlock = 0;
    for (const CaseBlock& block : scan.Blocks) largestBlock = std::max(largestBlock, block.Size);
    std::vector<std::string> buffers = io::WorkerReadBuffers(largestBlock);
    std::atomic<bool> changed = false;
    if (progress) progress(0, scan.Lines);
    int nextProgress = kProgressStep;
    io::RunInOrder(
        scan.Blocks.size(),
        [&](std::size_t index, std::size_t worker) {
            const CaseBlock& block = scan.Blocks[index];
            const std::string_view text = source.Read(block.Offset, block.Size, buffers[worker]);
            // A file that lost lines since the scan leaves the rows it does not reach empty.
            ui::RowBlock rows =
                fill.Block(static_cast<std::size_t>(block.FirstCase) - 1, static_cast<std::size_t>(block.Cases));
            CaseLineParser parser(format, rows, block.FirstCase);
            io::ForEachLine(text, true, [&](std::string_view line) {
                parser.Parse(line);
                return parser.Rows() < rows.RowCount();
            });
            if (text.size() != block.Size || parser.Rows() != rows.RowCount()) changed = true;
            parsed[index] = std::move(rows);
        },
        [&](std::size_t index) {
            fill.Take(std::move(parsed[index]));
            const CaseBlock& block = scan.Blocks[index];
            for (; progress && nextProgress < block.FirstCase + block.Cases; nextProgress += kProgressStep) {
                progress(nextProgress, scan.Lines);
            }
        });
    fill.Finish();
    io::ReturnFreedMemory();
    return !changed && !source.Failed();
}

}  // namespace tesmora::table
