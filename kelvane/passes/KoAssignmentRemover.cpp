/*
 * Offers the program's assignments one by one to a single visitor, but only those that pass the
 * simple-assignment check and hold no function call. The modified flag is cleared at the start,
 * set by the visitor through its reference to this pass, and returned at the end. The statements
 * found go with the visitor when the inner scope closes, before run returns.
 */
#include "passes/KoAssignmentRemover.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "passes/KoAssignmentRemoverVisitor.h"
#include "passes/KoFunctionCallChecker.h"
#include "passes/KoSimpleAssignmentChecker.h"

#include <vector>

int KoAssignmentRemover::run(KoProgram& program, RunContext& context) {
    context.progress().stage("最適化(KoAssignmentRemover)中にエラーが発生しました。");
    setModified(0);
    int result = 0;
    {
        // The statements are deleted with the visitor, after the walk: deleting one deletes its
        // assignment, which leaves the list being walked.
        KoAssignmentRemoverVisitor visitor(*this, context);
        const auto& live = program.list<KoAssignment>();
        std::vector<KoAssignment*> assignments(live.begin(), live.end());
        for (KoAssignment* assignment : assignments) {
            // Both checkers are made anew for each assignment, so no finding carries over to the
            // next.
            KoSimpleAssignmentChecker simple;
            simple.walk(assignment);
            if (!simple.result())
                continue;
            KoFunctionCallChecker calls;
            assignment->accept(calls);
            if (calls.callFound())
                continue;
            assignment->accept(visitor);
        }
        context.trace() << "Call of AssignmentRemover optimizations : " << context.counts.assignmentRemovals
                        << "\n";
        context.progress().stage("最適化(KoAssignmentRemover)後にエラーが発生しました。");
        result = modified();
    }
    return result;
}
