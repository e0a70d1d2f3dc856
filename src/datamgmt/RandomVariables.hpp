#pragma once
// Generating a random variable: the parameters of the chosen distribution are read and checked,
// a value is drawn for every case, the names are confirmed, and only then is the variable (or the
// pair) appended to the table.

#include <array>
#include <limits>
#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::stats {
class UniformSource;
}

namespace tesmora::datamgmt {

// A parameter field of the random-variable dialog ("Edit<k>" is entry k - 1).
struct RandomParameter {
    int Distribution;  // its page: analysis code - 451
    const char* Caption;
    const char* HungarianCaption;
    const char* Default;  // with a decimal point
    const char* Hint;
    bool Integer;
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
};
const std::array<RandomParameter, 27>& RandomParameters();

// A short name of at most 8 characters that no variable has (letter case aside): the name
// itself, else the name with 2, 3, ... appended, cut so that the number stays whole.
std::string MakeUniqueVarName(run::Program& program, const std::string& base);

// The dialog's Run: draws with a generator seeded from the clock, then resets every analysis
// dialog, whether or not a variable was added.
void RunRandomVariable(run::Program& program);
// The run with the uniform source given; true when the variable(s) were added.
bool GenerateRandomVariable(run::Program& program, stats::UniformSource& uniform);

}  // namespace tesmora::datamgmt
