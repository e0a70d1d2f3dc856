#pragma once
// What the R modules learn from R's log (<script>.Rout) and from the files R wrote. The checks
// write their findings into the run's report in the interface language and hand back a code;
// a log that is missing reads as an empty one.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// "The R script of the module did not run properly, ..." in the interface language.
std::string RFailureLine(const run::Program& program);

// Failed package loads and errors of the MASS package anywhere in the log: 2 when a package is
// missing (with the advice to install it), 22 for an error of MASS, 222 when the line after it
// says "at least one column has IQR 0", else 0. Every line with "Error in library" is written
// after the failure line.
int CheckRoutPackage(run::Program& program, const std::filesystem::path& routPath);

// The paths the program hands R, which R's messages may name, also without quotes ("Failed to
// parse <path>: ..."): the program's folder (its own R code), the work folders and, for an import,
// the file R reads; each also as the system resolves it.
std::vector<std::string> RNamedPaths(const run::Program& program, const std::filesystem::path& file = {});

// Whether R's error (a line of it, or RErrorText) says that R ran out of memory, in any of the
// words R uses for it (it could not allocate a vector, a memory block or memory, its memory is
// exhausted, it is out of memory, ...) or the packages it runs do. Only what R and the packages
// say counts, never a name: the call of an "Error in <call> : " line, every text between quotes
// (objects, variables, files, packages; the system's own words for a lack of memory excepted) and
// the paths given are left out first.
bool IsROutOfMemory(std::string_view error, const std::vector<std::string>& namedPaths);

// R's out-of-memory error anywhere in the log: 2, with the failure line, R's line and what it
// means; else 0 and nothing written. Only R's errors are asked (the lines beginning with "Error"
// and the indented lines R continues them on), never the echoed script or what it printed.
int CheckRoutMemory(run::Program& program, const std::filesystem::path& routPath);

// The line after the first block of echoed commands: an "Error in" that does not mention
// "gzfile" gives 1, a missing package 2 (with the advice), "Grange, nomatch = 0" 3; each is
// written after the failure line. 0 and nothing written otherwise.
int CheckRoutError(run::Program& program, const std::filesystem::path& routPath);

// The line CheckRoutError examines: the first line after the first block of lines that begin
// with ">" (the last line when the log ends within the block), empty when no line begins so.
std::string ExaminedLogLine(const std::vector<std::string>& lines);

// R's error in the log, the one that stopped the run: the last line beginning with "Error" after
// an echoed command (a line beginning with ">" or "+") and before "Execution halted", with the
// indented lines R continues the message on; nothing when the log has no such line. What a script
// prints before it fails, errors it caught among them, comes before it; what R prints after it
// halted (a package's clean-up failing at R's exit) is not the run's error.
std::vector<std::string> RErrorLines(const std::vector<std::string>& lines);
// The same error on one line: its lines without their blanks, joined by a blank; empty when there
// is none.
std::string RErrorText(const std::vector<std::string>& lines);

// True when a line of the file contains the text; a file that cannot be read holds nothing.
bool FileContains(const std::filesystem::path& path, std::string_view text);

// 0 when the file opens and its first line can be read (an empty file too), else the system's
// error number.
int FileReadable(const std::filesystem::path& path);

}  // namespace tesmora::rbridge
