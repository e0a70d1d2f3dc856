#pragma once
// Warnings the importers of foreign files share.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// The names joined by ", ".
std::string NameList(const std::vector<std::string>& names);

// "Number of <things>: <count> > <limit>. Only the first <limit> <things> will be loaded.", with
// the Hungarian count and things given.
void WarnOfLimit(run::Program& program, std::int64_t count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings);

}  // namespace tesmora::datamgmt
