#pragma once
// Why the system could not start R (or the program chosen as R), said in the user's language.

#include <string>

#include "ui/Host.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// The cause of the failed start of `request` in the program's own words, in the user's language,
// then the system's own words: a script whose first line names a program that is not there (or
// may not be run), a file that is not there, no permission to run it, a file of a kind the system
// cannot run.
std::string StartFailureCause(const run::Program& program, const ui::ProcessRequest& request,
                              const ui::ProcessResult& result);

}  // namespace tesmora::rbridge
