/*
 * Runs a visitor over a snapshot of the program's assignments, entering only those in which a
 * checker finds no call. The visitor is handed this pass, whose modified flag is cleared at the
 * start and returned at the end.
 */
#include "passes/KoAssignmentUnfolder.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "passes/KoFunctionCallChecker.h"
#include "passes/KoNCAssignmentUnfolder.h"

#include <vector>

int KoAssignmentUnfolder::run(KoProgram& program, RunContext& context) {
    context.progress().stage("最適化(KoAssignmentUnfolder)中にエラーが発生しました。");
    setModified(0);
    KoNCAssignmentUnfolder visitor(*this, context);
    // The pass creates and deletes no assignment, so the snapshot stays valid.
    const auto& live = program.list<KoAssignment>();
    std::vector<KoAssignment*> assignments(live.begin(), live.end());
    for (KoAssignment* assignment : assignments) {
        // A new checker for each assignment, so that a call found in one cannot bar the next.
        KoFunctionCallChecker calls;
        assignment->accept(calls);
        if (!calls.callFound())
            assignment->accept(visitor);
    }
    context.trace() << "Call of AssignmentUnfolder optimizations : " << context.counts.unfoldings << "\n";
    context.progress().stage("最適化(KoAssignmentUnfolder)後にエラーが発生しました。");
    return modified();
}
