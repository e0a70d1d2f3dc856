#pragma once
// The check that short names are unique without regard to case and that none is empty.

#include <string>
#include <string_view>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Upper case by the plain ASCII rule: accented letters keep their case.
std::string UpperCaseAscii(std::string_view text);

// False when two variables share a short name; that is reported. A variable without a short
// name is given one by the user.
bool CheckVariableNames(frame::Program& program);

}  // namespace tesmora::table
