// Runs the passes a run selected: fills a pass register from the selection, in the selection's order and
// with its two tiers, and runs the register until a sweep changes nothing.
#pragma once

#include "driver/PassSelection.h"
#include "passes/KoAssignmentRemover.h"
#include "passes/KoAssignmentUnfolder.h"
#include "passes/KoDefVarMover.h"
#include "passes/KoDefVarReplacer.h"
#include "passes/KoIfReplacer.h"
#include "passes/KoOcsProfiler.h"
#include "passes/KoOerProfiler.h"
#include "passes/KoOiuForProfiler.h"
#include "passes/KoOiuIfProfiler.h"
#include "passes/KoOxpProfiler.h"

#include <ostream>

class KoBaxProfilerRegister;
class KoProfiler;
class KoProgram;
class RunContext;

namespace OptimisationPasses {

// One object of each pass a selection can name, owned by the run that registers them; a pass selected
// twice stands twice in the register as the same object.
class PassSet {
public:
    // The pass object that stands for a selected pass; null for a pass the analyser does not have.
    KoProfiler* object(Pass pass);

private:
    KoOxpProfiler oxp_;
    KoOcsProfiler ocs_;
    KoOerProfiler oer_;
    KoOiuIfProfiler oiuIf_;
    KoOiuForProfiler oiuFor_;
    KoAssignmentUnfolder assignmentUnfolder_;
    KoAssignmentRemover assignmentRemover_;
    KoDefVarMover defVarMover_;
    KoDefVarReplacer defVarReplacer_;
    KoIfReplacer ifReplacer_;
};

// Empties the register and fills it from the selection with objects of `passes`. A pass the analyser
// does not have is named on `messages` and left out; the first tier then is what was registered of its
// positions.
void registerPasses(const PassSelection& selection, PassSet& passes, KoBaxProfilerRegister& passRegister,
                    std::ostream& messages);

// Registers the selection with passes of its own and runs them over the program in the context, which
// takes the selection's unfold mode; the register and the passes write their depth and count lines to
// the context's trace.
void run(KoProgram& program, const PassSelection& selection, RunContext& context, std::ostream& messages);

} // namespace OptimisationPasses
