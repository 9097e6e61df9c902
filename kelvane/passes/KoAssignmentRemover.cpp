#include "passes/KoAssignmentRemover.h"

#include "model/KoProgram.h"

#include "common/OutputProgress.h"
#include "expressions/KoAssignment.h"
#include "passes/KoAssignmentRemoverVisitor.h"
#include "passes/KoFunctionCallChecker.h"
#include "passes/KoSimpleAssignmentChecker.h"

#include <iostream>
#include <vector>

KoAssignmentRemover& KoAssignmentRemover::instance() {
    static KoAssignmentRemover* pass = new KoAssignmentRemover;
    return *pass;
}

int KoAssignmentRemover::run(KoProgram& program) {
    reportProgress("最適化(KoAssignmentRemover)中にエラーが発生しました。");
    setModified(0);
    int result = 0;
    {
        // The statements are deleted with the visitor, after the walk: deleting one deletes its
        // assignment, which leaves the list being walked.
        KoAssignmentRemoverVisitor visitor(*this);
        const auto& live = program.list<KoAssignment>();
        std::vector<KoAssignment*> assignments(live.begin(), live.end());
        for (KoAssignment* assignment : assignments) {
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
        std::cout << "Call of AssignmentRemover optimizations : " << optimizationCount_ << "\n";
        reportProgress("最適化(KoAssignmentRemover)後にエラーが発生しました。");
        result = modified();
    }
    return result;
}
