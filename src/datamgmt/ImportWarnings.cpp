#include "datamgmt/ImportWarnings.hpp"

#include "run/Program.hpp"

namespace tesmora::datamgmt {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

void WarnOfLimit(run::Program& program, std::int64_t count, int limit, const std::string& things,
                 const std::string& hungarianCount, const std::string& hungarianThings) {
    const std::string counted = std::to_string(count) + " > " + std::to_string(limit);
    const std::string first = std::to_string(limit);
    program.Message("Number of " + things + ": " + counted + ". Only the first " + first + " " + things +
                        " will be loaded.",
                    hungarianCount + ": " + counted + ". Csak az első " + first + " " + hungarianThings +
                        " olvassuk be.",
                    ui::MessageKind::Warning);
}

}  // namespace tesmora::datamgmt
