#include "passes/KoOcsProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "model/KoConditional.h"
#include "passes/KoOcsIfVisitor.h"

#include <iostream>

KoOcsProfiler& KoOcsProfiler::instance() {
    static KoOcsProfiler* pass = new KoOcsProfiler;
    return *pass;
}

int KoOcsProfiler::run(KoProgram& program) {
    int changed = 0;
    {
        // Inner if statements come first in the list; the visitor deletes what it removed only when it
        // goes, after the whole list was walked.
        const RWTPtrDlist<KoConditional> statements = instanceSnapshot(program.list<KoConditional>());
        KoOcsIfVisitor visitor;
        setModified(0);
        for (KoConditional* statement : statements)
            statement->accept(visitor);
        std::cout << "Call of ocs optimizations : " << KoOcsIfVisitor::replacements() << "\n";
        changed = modified();
    }
    return changed;
}
