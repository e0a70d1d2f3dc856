#pragma once
// Writing the table as tab-delimited text.

#include <filesystem>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Not part of the program yet: says so and writes nothing. False when no file was written.
bool ExportTabDelimited(frame::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::table
