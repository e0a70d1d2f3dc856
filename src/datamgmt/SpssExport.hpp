#pragma once
// Writing the table for the SPSS program: a fixed-column data file and a syntax file that reads
// it, with the variables' labels, missing values, value labels and, for variables grouped by
// intervals, recoded variables Var<nnnnn>.

#include <filesystem>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// `ExportToSpss`: writes both files (UTF-8, CR LF) and says so, naming the variables whose names
// were changed to keep them distinct; the table is not changed. A data record past column 516 is
// warned of and the export goes on. A failed write is reported and leaves both files as they
// were. False when the files were not written.
bool ExportToSpss(run::Program& program, const std::filesystem::path& dataFile,
                  const std::filesystem::path& syntaxFile);

}  // namespace tesmora::datamgmt
