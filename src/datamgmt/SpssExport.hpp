#pragma once
// Writing the table for the SPSS program: a fixed-column data file and a syntax file.

#include <filesystem>

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

// Not part of the program yet: says so and writes nothing. False when no file was written.
bool ExportToSpss(frame::Program& program, const std::filesystem::path& dataFile,
                  const std::filesystem::path& syntaxFile);

}  // namespace tesmora::datamgmt
