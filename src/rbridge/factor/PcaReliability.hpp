#pragma once
// Reliability of a principal component run's inputs taken as the items of one scale: R prints
// Cronbach's alpha and McDonald's omega with their 95 % intervals into the group's sink file
// (resources/R/factor.R, tesmora_reliability); the program reports them.

#include <filesystem>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The sink file of a group: oo<group>.txt.
std::string ReliabilitySink(int group);
// The script lines that print the measures of the data frame `d` into the group's sink file.
std::vector<std::string> ReliabilityLines(int group);
// Writes the measures the sink file holds; false, after saying that R did not compute them, when
// it does not hold them (the run ends).
bool WriteReliability(run::Program& program, const std::filesystem::path& sink);

}  // namespace tesmora::rbridge::factor
