#pragma once
// What the program writes for R to read. Every path, name or label put into a script goes
// through RString, every number into a script or a data file through AppendRNumber. R runs in a
// UTF-8 locale, so its files are UTF-8, with CR LF line ends, written atomically as the work files
// they are (io::Durability::Scratch).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// The text as an R string literal in double quotes, "\" and the quote escaped; nothing for a text
// with a control character or bytes that are not UTF-8, which no script should carry.
std::optional<std::string> RString(std::string_view text);
// A text that RString may refuse (a path), as a message can show it on its line: its bytes read as
// a file's text, each control character, a line break too, as "?".
std::string ShownTextForR(std::string_view text);

// The number as R reads it back exactly, a decimal point whatever the locale: its shortest text
// that reads back as the same double, except where R's readers, which do not round every text
// right, could read that text otherwise (a text close to halfway between two doubles, or one of
// more than 27 decimals): there 17 significant digits. NA for a value that is not a number, Inf
// and -Inf for the infinities.
void AppendRNumber(std::string& out, double value);
std::string RNumber(double value);

// A script of these lines.
io::WriteResult WriteRFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// True when the module's data or script went into the R work folder; otherwise says in a message
// that it could not, with the system's reason.
bool WrittenForR(run::Program& program, const std::filesystem::path& folder, const io::WriteResult& written);

// The script line that reads a file of the program's own R code (ProgDir/R/<file>); nothing when
// its path cannot be put into a script.
std::optional<std::string> SourceOwnRCode(const run::Program& program, std::string_view file);

// A table that R reads with ReadCall: a line of column names, then one line per case, TABs
// between the fields, a missing value as NA.
class RDataWriter {
public:
    // A name with a TAB, a line break or another control character, or a quote, would break the
    // table: such names make the file fail.
    RDataWriter(const std::filesystem::path& path, const std::vector<std::string>& names);

    // The R expression that reads the file, named as it lies in the R work folder, into a data
    // frame, every column as numbers without guessing and the column names as they stand (also
    // names that are not syntactic or repeat): read.delim below `freadFrom` bytes, else
    // data.table's reader, which reads a large file many times faster but takes longer to load
    // than read.delim needs for a small one.
    static constexpr std::uintmax_t kFreadFrom = 4'000'000;
    static std::string ReadCall(std::string_view fileName, std::uintmax_t freadFrom = kFreadFrom);

    // One case: a value is missing where its flag is nonzero (no flags: none is).
    void Row(std::span<const double> values, std::span<const std::uint8_t> missing = {});
    // Puts the file in place; without it nothing is written.
    io::WriteResult Commit();

private:
    io::AtomicFileWriter file_;
    std::string buffer_;
};

}  // namespace tesmora::rbridge
