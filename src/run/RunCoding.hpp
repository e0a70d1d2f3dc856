#pragma once
// How a run fills the coding slots of its grouping variables (table/Coding.hpp), noting in its
// open report what the coding leaves out and why a coding cannot be read.

namespace tesmora::run {

class Program;

// Fills coding slot `slot` for a variable, from its group definition or, without one, from its
// observed values. For a run whose report is open: a definition with more than MaxCodes entries
// and observed values beyond MaxCodes are noted in the report. A code or limit that is not a
// number writes why and "No analysis is performed." into the report, which is then closed and
// shown; the result is false and the run must end.
bool LoadCoding(Program& program, int variable, int slot);
// Codes the slot by the first MaxCodes distinct values of the variable's usable cells in case
// order, sorted; cases with values met after the list is full belong to no group, which is noted
// in an open report with how many values and cases are left out.
void CollectObservedCodes(Program& program, int variable, int slot);

}  // namespace tesmora::run
