/*
 * Maps each selected pass to an object, fills a register with those objects in selection order,
 * and runs it over the program. The pass objects and the register live only for one call of run().
 */
#include "driver/OptimisationPasses.h"

#include "common/RunContext.h"
#include "passes/KoBaxProfilerRegister.h"

namespace OptimisationPasses {

// Returns a pointer to a member, so it is valid only while the set lives, and asking twice for one
// pass gives the same object.
KoProfiler* PassSet::object(Pass pass) {
    switch (pass) {
    case Pass::OxpProfiler:
        return &oxp_;
    case Pass::OcsProfiler:
        return &ocs_;
    case Pass::OerProfiler:
        return &oer_;
    case Pass::OiuIfProfiler:
        return &oiuIf_;
    case Pass::OiuForProfiler:
        return &oiuFor_;
    case Pass::AssignmentUnfolder:
        return &assignmentUnfolder_;
    case Pass::AssignmentRemover:
        return &assignmentRemover_;
    case Pass::DefVarMover:
        return &defVarMover_;
    case Pass::DefVarReplacer:
        return &defVarReplacer_;
    case Pass::IfReplacer:
        return &ifReplacer_;
    }
    return nullptr;
}

void registerPasses(const PassSelection& selection, PassSet& passes, KoBaxProfilerRegister& passRegister,
                    std::ostream& messages) {
    passRegister.clear();
    int count1 = 0;
    // Starts from the selection's figure, whereas count1 is built up from zero as passes are
    // registered.
    int count2 = selection.count2();
    int position = 0;
    for (Pass pass : selection.passes()) {
        // The position advances for left-out passes too, so later ones keep their tier. If the
        // selection's count1 is 3 and its second pass has no object, two are registered in the
        // first tier and count1 ends as 2.
        const bool firstTier = position++ < selection.count1();
        KoProfiler* object = passes.object(pass);
        if (!object) {
            messages << "pass not run (not built in): " << passClassName(pass) << "\n";
            if (pass == Pass::IfReplacer || pass == Pass::OerProfiler)
                --count2;
            continue;
        }
        passRegister.add(object);
        if (firstTier)
            ++count1;
    }
    passRegister.setCount1(count1);
    passRegister.setCount2(count2);
}

void run(KoProgram& program, const PassSelection& selection, RunContext& context, std::ostream& messages) {
    // Declared before the register, so the objects outlive the register that refers to them.
    PassSet passes;
    KoBaxProfilerRegister passRegister;
    registerPasses(selection, passes, passRegister, messages);
    // Has to be set before the register runs, since the passes work in this context.
    context.unfoldMode = static_cast<int>(selection.unfoldMode());
    passRegister.run(program, context);
}

} // namespace OptimisationPasses
