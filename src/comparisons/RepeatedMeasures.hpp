#pragma once
// The one-way comparison of repeated measures (analysis code 22): the dependent variables are
// measurements of the same cases, compared per conditional group by their means (interval
// scale), ranks (interval and ordinal scales) or value distributions (nominal scale).

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

void RunRepeatedMeasuresOneWay(run::Program& program);

}  // namespace tesmora::comparisons
