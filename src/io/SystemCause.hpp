#pragma once
// Why the system refused an operation, said in the user's language and followed by the system's
// own words, so that a Hungarian message holds no English sentence of its own.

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

}  // namespace tesmora::io
