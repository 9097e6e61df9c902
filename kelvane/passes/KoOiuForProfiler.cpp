#include "passes/KoOiuForProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "common/OutputProgress.h"
#include "common/RunContext.h"
#include "model/KoFor.h"
#include "passes/KoOiuForVisitor.h"

int KoOiuForProfiler::run(KoProgram& program, RunContext& context) {
    setModified(0);
    reportOutputStage(context.progress(), "最適化(KoOiuFor)中にエラーが発生しました。", {});
    // A fusion deletes a loop of the copy, so the walk stops at the first one.
    RWTPtrDlist<KoFor> loops = instanceSnapshot(program.list<KoFor>());
    while (!modified() && !loops.isEmpty()) {
        KoOiuForVisitor visitor(*this, context);
        loops.removeFirst()->accept(visitor);
    }
    context.trace() << "Call of oiuFor optimizations : " << context.counts.loopFusions << "\n";
    reportOutputStage(context.progress(), "最適化(KoOiuFor)後にエラーが発生しました。", {});
    return modified();
}
