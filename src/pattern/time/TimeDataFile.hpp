#pragma once
// The data files of the time separation and the time fusion: native data files of the older
// layout (a title, an empty description, a type line and a plain block per variable), written
// case line by case line straight to disk, so that a long file never sits in memory. The file
// takes its place only when it is whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The header tags: the time separation writes the current one, the time fusion the older one,
// which the data-file reader accepts as well.
inline constexpr std::string_view CurrentHeaderTag = "<Tesmora_for_windows>";
inline constexpr std::string_view OlderHeaderTag = "<quendrix_for_windows>";

class TimeDataFile {
public:
    // Starts the file with its header and one block per variable, each named by its short name.
    TimeDataFile(const std::filesystem::path& path, std::string_view headerTag, const std::vector<std::string>& names,
                 long long cases);

    // The case line being built, ASCII only (numbers and TABs), without its line end.
    std::string& Line() { return line_; }
    void EndLine();
    // Puts the file in place; the system's reason when it could not be written.
    io::WriteResult Commit();

private:
    void Put(std::string_view bytes);

    io::AtomicFileWriter file_;
    std::string buffer_;
    std::string line_;
};

// Puts the file in place and says so in the report; when it cannot be written, says why in a
// message box and leaves no file. False then.
bool CompleteTimeFile(run::Program& program, TimeDataFile& file, const std::filesystem::path& path);

// A value as the new files hold it: rounded to four decimals, without trailing zeros, with the
// decimal separator in force; nothing for a missing value.
void AppendValueText(std::string& line, bool missing, double value, char decimalSep);

// A count of the time pages (time points, measures): a whole number above 0, else nothing.
std::optional<int> PositiveCount(std::string_view text);

// Makes each name distinct from the ones before it (compared as short names are), changing
// the later one as a new variable's name is changed.
void MakeNamesDistinct(std::vector<std::string>& names);

}  // namespace tesmora::pattern
