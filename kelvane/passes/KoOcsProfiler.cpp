#include "passes/KoOcsProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "common/RunContext.h"
#include "model/KoConditional.h"
#include "passes/KoOcsIfVisitor.h"

int KoOcsProfiler::run(KoProgram& program, RunContext& context) {
    int changed = 0;
    {
        // Inner if statements come first in the list; the visitor deletes what it removed only when it
        // goes, after the whole list was walked.
        const RWTPtrDlist<KoConditional> statements = instanceSnapshot(program.list<KoConditional>());
        KoOcsIfVisitor visitor(*this, context);
        setModified(0);
        for (KoConditional* statement : statements)
            statement->accept(visitor);
        context.trace() << "Call of ocs optimizations : " << context.counts.foldedIfs << "\n";
        changed = modified();
    }
    return changed;
}
