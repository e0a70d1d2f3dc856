#pragma once
// Component and factor scores saved as new variables.

#include "rbridge/factor/FactorInputs.hpp"
#include "rbridge/factor/RMatrices.hpp"
#include "run/BilingualWords.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// How saved score variables are named: the stem and the component's number; a name in use gets
// "_1" first when FirstSuffix is set, and is made unique in any case.
struct ScoreNames {
    run::BilingualWord ShortStem;
    run::BilingualWord LongStem;
    bool FirstSuffix = true;
};
// Saves each column of the scores as a new variable holding values for the group's cases only.
void SaveComponentScores(run::Program& program, const FactorGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum);

}  // namespace tesmora::rbridge::factor
