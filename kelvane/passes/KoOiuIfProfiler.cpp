/*
 * Offers the program's conditionals to the if-merging visitor one by one, until a visit sets this
 * pass's modified flag, which is also the result of the run.
 */
#include "passes/KoOiuIfProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "common/OutputProgress.h"
#include "common/RunContext.h"
#include "model/KoConditional.h"
#include "passes/KoOiuIfVisitor.h"

int KoOiuIfProfiler::run(KoProgram& program, RunContext& context) {
    // A merge deletes a statement of the copy, so the walk stops at the first one.
    const RWTPtrDlist<KoConditional> statements = instanceSnapshot(program.list<KoConditional>());
    KoOiuIfVisitor visitor(*this, context);
    // Must precede the loop: a flag left set by an earlier run would end the walk before its first
    // visit.
    setModified(0);
    reportOutputStage(context.progress(), "最適化(KoOiuIf)中にエラーが発生しました。", {});
    for (KoConditional* statement : statements) {
        if (modified())
            break;
        context.trace() << "START IF PROFILE\n";
        reportOutputStage(context.progress(), "最適化(KoOiuIf)中(Visit)にエラーが発生しました。", {});
        statement->accept(visitor);
        reportOutputStage(context.progress(), "最適化(KoOiuIf)後(Visit)にエラーが発生しました。", {});
        context.trace() << "END IF PROFILE\n";
    }
    // The count lives in the context and is not reset here, so it can include earlier runs.
    context.trace() << "Call of oiuIf optimizations : " << context.counts.ifMerges << "\n";
    reportOutputStage(context.progress(), "最適化(KoOiuIf)後にエラーが発生しました。", {});
    return modified();
}
