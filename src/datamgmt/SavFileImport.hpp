#pragma once
// File > Open of an SPSS system file (.sav): R reads it with haven and writes its cases and the
// features of its variables into the R work folder, from which the table is built apart from the
// windows; the open routine puts it in place of the current table only when the import succeeded.

#include <filesystem>
#include <optional>

#include "datamgmt/SavFile.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// `LoadSavFile`: checks the file's signature, runs savin.r (cases and dimensions) and savin2.r
// (variable features) through the R runner, reads what they wrote with the status bar counting
// the cases, and says what did not fit the table. A missing or foreign file, a failing or missing
// R (told by the error that stopped it), or files R did not write are told and give nothing, and
// the files R wrote for a failed import are removed. Each refusal of the file names it, and where
// R failed on it, what the program itself finds wrong in it (a header that gives 0 cases over
// data).
std::optional<SavTable> LoadSavFile(run::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::datamgmt
