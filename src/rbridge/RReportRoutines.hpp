#pragma once
// Report routines that the R modules share.

#include <string>
#include <string_view>

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge {

// The mark of a standardised cluster mean in the profile tables: `letter` near zero (|z| up to
// 0.435), from 100 on and for no number; else "H" or "L" (Hungarian "M" or "A"), in brackets
// below 0.674 unless `force`, followed by a "+" for each of 1, 1.405, 1.645 and 2.045 that |z|
// exceeds.
std::string ProfileMark(const frame::Program& program, double z, std::string_view letter = ".", bool force = false);

}  // namespace tesmora::rbridge
