// Runs the passes a run selected, through the pass register, until a sweep changes nothing.
#pragma once

#include "driver/PassSelection.h"

#include <ostream>

namespace OptimisationPasses {

// Hands the selection to the pass register and runs it. The passes are not part of the analyser yet:
// each selected one is named on `trace` as not run, and the model stays as parsed.
void run(const PassSelection& selection, std::ostream& trace);

} // namespace OptimisationPasses
