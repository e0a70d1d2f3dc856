#pragma once
// The file a fuzz target saves to, one per process, in memory where the system offers it, so
// that each save's flush to disk costs little. The target removes it after each input.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

inline const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = [] {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
        return folder / ("tesmora-fuzz-" + std::to_string(::getpid()) + ".kvd");
    }();
    return file;
}
