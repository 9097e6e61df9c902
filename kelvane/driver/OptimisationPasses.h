// Runs the passes a run selected: fills the pass register from the selection, in the selection's
// order and with its two tiers, and runs the register until a sweep changes nothing.
#pragma once

#include "driver/PassSelection.h"

#include <ostream>

class KoProfiler;
class KoProgram;

namespace OptimisationPasses {

// The pass object that stands for a selected pass; null for a pass the analyser does not have.
KoProfiler* passObject(Pass pass);

// Empties the register and fills it from the selection. A pass the analyser does not have is named on
// `messages` and left out; the first tier then is what was registered of its positions.
void registerPasses(const PassSelection& selection, std::ostream& messages);

// Registers the selection and runs the register; the register and the passes write their depth and
// count lines to standard output.
void run(KoProgram& program, const PassSelection& selection, std::ostream& messages);

} // namespace OptimisationPasses
