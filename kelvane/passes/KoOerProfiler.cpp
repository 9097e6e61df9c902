#include "passes/KoOerProfiler.h"

#include "model/KoProgram.h"

#include "expressions/KoDiv.h"
#include "expressions/KoMult.h"
#include "passes/InstanceSnapshot.h"
#include "passes/KoOerVisitor.h"

#include <iostream>

KoOerProfiler& KoOerProfiler::instance() {
    static KoOerProfiler* pass = new KoOerProfiler;
    return *pass;
}

int KoOerProfiler::run(KoProgram& program) {
    int changed = 0;
    {
        // The visitor deletes the replaced nodes when it goes, after both lists were walked; the shifts
        // made in this run are not in the copies.
        KoOerVisitor visitor;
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
    std::cout << "Call of oer optimizations : " << KoOerVisitor::rewrites() << "\n";
    return changed;
}
