/*
 * Builds the profile-table mark of a standardised cluster mean: a letter chosen by sign, optional
 * brackets, and plus signs by size.
 */
#include "rbridge/RReportRoutines.hpp"

#include <cmath>

#include "frame/Program.hpp"

namespace tesmora::rbridge {

std::string ProfileMark(const frame::Program& program, double z, std::string_view letter, bool force) {
    const double a = std::fabs(z);
    if (!(a > 0.435 && a < 100)) return std::string(letter);
    std::string mark = z >= 0 ? program.Text("H", "M") : program.Text("L", "A");
    if (a < 0.674 && !force) mark = "(" + mark + ")";
    // For z = -1.5 the mark is "L" without brackets, and 1.5 exceeds 1 and 1.405, giving "L++".
    for (double step : {1.0, 1.405, 1.645, 2.045}) {
        if (a > step) mark += '+';
    }
    return mark;
}

}  // namespace tesmora::rbridge
