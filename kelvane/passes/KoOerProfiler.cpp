#include "passes/KoOerProfiler.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "expressions/KoDiv.h"
#include "expressions/KoMult.h"
#include "passes/InstanceSnapshot.h"
#include "passes/KoOerVisitor.h"

int KoOerProfiler::run(KoProgram& program, RunContext& context) {
    int changed = 0;
    {
        // The visitor deletes the replaced nodes when it goes, after both lists were walked; the shifts
        // made in this run are not in the copies.
        KoOerVisitor visitor(*this, context);
        const RWTPtrDlist<KoMult> products = instanceSnapshot(program.list<KoMult>());
        setModified(0);
        for (KoMult* product : products)
            product->accept(visitor);
        const int productsChanged = modified();
        const RWTPtrDlist<KoDiv> quotients = instanceSnapshot(program.list<KoDiv>());
        setModified(0);
        for (KoDiv* quotient : quotients)
            quotient->accept(visitor);
        changed = productsChanged || modified() ? 1 : 0;
    }
    context.trace() << "Call of oer optimizations : " << context.counts.shiftRewrites << "\n";
    return changed;
}
