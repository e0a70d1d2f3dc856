#pragma once
// Warnings and refusals the importers of foreign files share.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datamgmt/WarningTexts.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// Names the variables the table holds as text, which lost their value labels or their
// missing-value codes.
void WarnOfTextVariables(run::Program& program, const std::vector<std::string>& withoutLabels,
                         const std::vector<std::string>& withoutMissingCodes);
// Names the numeric variables whose user-missing codes the table cannot hold as they are, and
// which were left out.
void WarnOfUnheldMissingCodes(run::Program& program, const std::vector<std::string>& names);

// "Number of <things>: <count> > <limit>. Only the first <limit> <things> will be loaded.", with
// the Hungarian count and things given; the count is "more than <limit>" when it is not known.
void WarnOfLimit(run::Program& program, std::optional<std::int64_t> count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings);

// Refuses an SPSS file, system or portable: the message names the file first, in the program's own
// words, whatever it says after; a line break or another control character in the path shows as
// "?", so that the name stays on its line.
void RefuseSpssFile(run::Program& program, const std::filesystem::path& file, const std::string& english,
                    const std::string& hungarian);

}  // namespace tesmora::datamgmt
