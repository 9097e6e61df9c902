#include "passes/KoAssignmentUnfolder.h"

#include "model/KoProgram.h"

#include "common/OutputProgress.h"
#include "expressions/KoAssignment.h"
#include "passes/KoFunctionCallChecker.h"
#include "passes/KoNCAssignmentUnfolder.h"

#include <iostream>
#include <vector>

KoAssignmentUnfolder& KoAssignmentUnfolder::instance() {
    static KoAssignmentUnfolder* pass = new KoAssignmentUnfolder;
    return *pass;
}

int KoAssignmentUnfolder::run(KoProgram& program) {
    reportProgress("最適化(KoAssignmentUnfolder)中にエラーが発生しました。");
    setModified(0);
    KoNCAssignmentUnfolder visitor(*this);
    // The pass creates and deletes no assignment, so the snapshot stays valid.
    const auto& live = program.list<KoAssignment>();
    std::vector<KoAssignment*> assignments(live.begin(), live.end());
    for (KoAssignment* assignment : assignments) {
        KoFunctionCallChecker calls;
        assignment->accept(calls);
        if (!calls.callFound())
            assignment->accept(visitor);
    }
    std::cout << "Call of AssignmentUnfolder optimizations : " << optimizationCount_ << "\n";
    reportProgress("最適化(KoAssignmentUnfolder)後にエラーが発生しました。");
    return modified();
}
