/*
 * Puts into words why the system did not start the program named in a process request, for a
 * message to the user. StartFailureCause checks whether the file is there and which program its
 * "#!" line names. It then picks a cause in the program's two languages from the start's error
 * number and adds the system's own words for that error. Interpreter reads only the start of the
 * file to find that line.
 */
#include "rbridge/RStartFailure.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "io/SystemCause.hpp"
#include "run/Program.hpp"

namespace tesmora::rbridge {

namespace {

// The program a script's "#!" line names to run it; empty for a file that is no such script.
std::string Interpreter(const std::filesystem::path& file) {
    // Only the first 256 bytes are read, and gcount trims the buffer to what actually came. A
    // missing or unreadable file therefore gives an empty line and no interpreter.
    std::ifstream in(file, std::ios::binary);
    std::string line(256, '\0');
    in.read(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<std::size_t>(in.gcount()));
    if (!line.starts_with("#!")) return {};
    const std::size_t start = line.find_first_not_of(" \t", 2);
    if (start == std::string::npos) return {};
    // The name runs to the first blank or line end, so "#!/bin/sh -e" gives "/bin/sh". If none of
    // these appears in the bytes read, the name runs to their end.
    return line.substr(start, line.find_first_of(" \t\r\n", start) - start);
}

}  // namespace

std::string StartFailureCause(const run::Program& program, const ui::ProcessRequest& request,
                              const ui::ProcessResult& result) {
    std::error_code error;
    // With the error_code form, a failed check does not throw; the file then counts as not being
    // there, which selects the "not there" cause for ENOENT.
    const bool there = std::filesystem::exists(request.Program, error);
    const std::string interpreter = there ? Interpreter(request.Program) : std::string();
    std::string cause;
    switch (result.ErrorNumber) {
        case ENOENT:
            if (!there) {
                cause = program.Text("the file is not there.", "a fájl nem található.");
            } else if (!interpreter.empty()) {
                cause = program.Text("the program that its first line names to run it (" + interpreter + ") is not there.",
                                     "az első sorában a futtatására megnevezett program (" + interpreter +
                                         ") nem található.");
            } else {
                cause = program.Text("a program or library it needs to start is not there.",
                                     "egy az indításához szükséges program vagy programkönyvtár nem található.");
            }
            break;
        case EACCES:
        case EPERM:
            cause = interpreter.empty()
                        ? program.Text("there is no permission to run it.", "nincs jogosultság a futtatásához.")
                        : program.Text("there is no permission to run it or the program that its first line names to "
                                       "run it (" + interpreter + ").",
                                       "nincs jogosultság a futtatásához vagy az első sorában a futtatására megnevezett "
                                       "program (" + interpreter + ") futtatásához.");
            break;
        case ENOEXEC:
            cause = program.Text("the system cannot run a file of its kind.",
                                 "a rendszer nem tud ilyen fajta fájlt futtatni.");
            break;
        default:
            cause = program.Text("the system did not start it.", "a rendszer nem indította el.");
            break;
    }
    return io::WithSystemWords(cause, result.Error, program.Frame.UiEnglish);
}

}  // namespace tesmora::rbridge
