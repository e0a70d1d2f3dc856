#pragma once
// Component and factor scores saved as new variables.

#include "frame/BilingualWords.hpp"
#include "rbridge/factor/FactorInputs.hpp"
#include "rbridge/factor/RMatrices.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge::factor {

// How saved score variables are named: the stem and the component's number; a name in use gets
// "_1" first when FirstSuffix is set, and is made unique in any case.
struct ScoreNames {
    frame::BilingualWord ShortStem;
    frame::BilingualWord LongStem;
    bool FirstSuffix = true;
};
// Saves each column of the scores as a new variable holding values for the group's cases only.
void SaveComponentScores(frame::Program& program, const FactorGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum);

}  // namespace tesmora::rbridge::factor
