#include "driver/OptimisationPasses.h"

#include "passes/KoAssignmentRemover.h"
#include "passes/KoAssignmentUnfolder.h"
#include "passes/KoBaxProfilerRegister.h"
#include "passes/KoDefVarMover.h"
#include "passes/KoDefVarReplacer.h"
#include "passes/KoIfReplacer.h"
#include "passes/KoOcsProfiler.h"
#include "passes/KoOerProfiler.h"
#include "passes/KoOiuForProfiler.h"
#include "passes/KoOiuIfProfiler.h"
#include "passes/KoOxpProfiler.h"

#include <iostream>

namespace OptimisationPasses {

KoProfiler* passObject(Pass pass) {
    switch (pass) {
    case Pass::OxpProfiler:
        return &KoOxpProfiler::instance();
    case Pass::OcsProfiler:
        return &KoOcsProfiler::instance();
    case Pass::OerProfiler:
        return &KoOerProfiler::instance();
    case Pass::OiuIfProfiler:
        return &KoOiuIfProfiler::instance();
    case Pass::OiuForProfiler:
        return &KoOiuForProfiler::instance();
    case Pass::AssignmentUnfolder:
        return &KoAssignmentUnfolder::instance();
    case Pass::AssignmentRemover:
        return &KoAssignmentRemover::instance();
    case Pass::DefVarMover:
        return &KoDefVarMover::instance();
    case Pass::DefVarReplacer:
        return &KoDefVarReplacer::instance();
    case Pass::IfReplacer:
        return &KoIfReplacer::instance();
    }
    return nullptr;
}

void registerPasses(const PassSelection& selection, std::ostream& messages) {
    KoBaxProfilerRegister& passRegister = KoBaxProfilerRegister::instance();
    passRegister.clear();
    int count1 = 0;
    int count2 = selection.count2();
    int position = 0;
    for (Pass pass : selection.passes()) {
        const bool firstTier = position++ < selection.count1();
        KoProfiler* object = passObject(pass);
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
    KoAssignmentUnfolder::instance().setMode(static_cast<int>(selection.unfoldMode()));
}

void run(KoProgram& program, const PassSelection& selection, std::ostream& messages) {
    registerPasses(selection, messages);
    KoBaxProfilerRegister::instance().run(program, std::cout);
}

} // namespace OptimisationPasses
