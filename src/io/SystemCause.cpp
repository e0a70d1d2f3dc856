/*
 * Turns a failed operation's cause into text in English and in Hungarian. FileErrorCause picks the
 * program's own sentence pair for an error number, and OwnCause adds std::strerror's text to each
 * sentence through WithSystemWords, with a lead-in in that language. SystemFailure bundles that
 * cause with the file and the number, and FileFailure::Text later picks one language and puts the
 * path in front.
 */
#include "io/SystemCause.hpp"

#include <cerrno>
#include <cstring>

namespace tesmora::io {

namespace {

// One sentence pair; the views point at string literals, so they stay valid after FileErrorWords
// returns.
struct CauseWords {
    std::string_view English;
    std::string_view Hungarian;
};

// Kindred numbers share a sentence (EACCES with EPERM, ENOSPC with EDQUOT); any number not listed,
// 0 included, gets the general refusal sentence.
CauseWords FileErrorWords(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return {"it, or a folder on its path, is not there.",
                    "az, vagy az elérési útjának egy mappája nem található."};
        case ENOTDIR:
            return {"a part of its path is not a folder.", "az elérési útjának egy része nem mappa."};
        case EACCES:
        case EPERM:
            return {"there is no permission for it.", "nincs hozzá jogosultság."};
        case EROFS:
            return {"the disk may only be read.", "a lemez csak olvasható."};
        case ENOSPC:
        case EDQUOT:
            return {"there is no room left on the disk.", "nincs több hely a lemezen."};
        case EISDIR:
            return {"it is a folder.", "az egy mappa."};
        case ENOTEMPTY:
            return {"it is a folder that holds files.", "az egy mappa, amelyben fájlok vannak."};
        case ENAMETOOLONG:
            return {"its path is too long.", "az elérési útja túl hosszú."};
        case ELOOP:
            return {"it is a symbolic link, or its path holds too many of them.",
                    "az szimbolikus link, vagy az elérési útjában túl sok szimbolikus link van."};
        default:
            return {"the system refused it.", "a rendszer nem engedte."};
    }
}

}  // namespace

// With no system words the cause stands alone, with no lead-in; otherwise a space, the lead-in and
// the words follow it.
std::string WithSystemWords(std::string_view cause, std::string_view systemWords, bool english) {
    std::string text(cause);
    if (systemWords.empty()) return text;
    return text + (english ? " System message: " : " A rendszer üzenete: ") + std::string(systemWords);
}

BilingualCause FileErrorCause(int errorNumber) {
    const CauseWords words = FileErrorWords(errorNumber);
    // The strerror text is the same in both languages, so only the program's own sentence differs
    // between them.
    return OwnCause(words.English, words.Hungarian, std::strerror(errorNumber));
}

BilingualCause OwnCause(std::string_view english, std::string_view hungarian, std::string_view systemWords) {
    return {WithSystemWords(english, systemWords, true), WithSystemWords(hungarian, systemWords, false)};
}

// Without a file the cause is returned as it is, with no leading colon.
std::string FileFailure::Text(bool english) const {
    const std::string& cause = english ? Cause.English : Cause.Hungarian;
    return File.empty() ? cause : File.string() + ": " + cause;
}

FileFailure SystemFailure(const std::filesystem::path& file, int errorNumber) {
    return {file, errorNumber, FileErrorCause(errorNumber)};
}

}  // namespace tesmora::io
