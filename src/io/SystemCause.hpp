#pragma once
// Why the system refused an operation, said in the user's language and followed by the system's
// own words, so that a Hungarian message holds no English sentence of its own.

#include <filesystem>
#include <string>
#include <string_view>

namespace tesmora::io {

// The program's own words on a cause, then the system's: "the disk is full. System message: No
// space left on device" (English), "... A rendszer üzenete: ..." (Hungarian).
std::string WithSystemWords(std::string_view cause, std::string_view systemWords, bool english);

struct BilingualCause {
    std::string English;
    std::string Hungarian;
};

// The cause of a failed operation on a file or folder by the system's error number, in both
// languages, each followed by the system's words for it.
BilingualCause FileErrorCause(int errorNumber);

// The program's own words on a cause in both languages, each followed by the system's words (or a
// library's) when there are any.
BilingualCause OwnCause(std::string_view english, std::string_view hungarian, std::string_view systemWords = {});

// Why an operation on a file or folder failed, kept in both languages until a message shows it
// in the user's: the file, and the cause followed by the system's words.
struct FileFailure {
    std::filesystem::path File;  // empty when the cause names no file
    int ErrorNumber = 0;         // the system's number for it; 0 when the program refused on its own
    BilingualCause Cause;
    // "<file>: <cause>" in the language.
    std::string Text(bool english) const;
};

// The failure of an operation on the file that the system refused with the error number.
FileFailure SystemFailure(const std::filesystem::path& file, int errorNumber);

}  // namespace tesmora::io
