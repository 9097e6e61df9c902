#include "passes/KoDefVarMover.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarMoverVisitor.h"

#include <iostream>

KoDefVarMover& KoDefVarMover::instance() {
    static KoDefVarMover* pass = new KoDefVarMover;
    return *pass;
}

int KoDefVarMover::profile() {
    setModified(0);
    KoDefVarMoverVisitor visitor(*this);
    RWTPtrDlist<KoDefVar> definitions = KoDefVar::instanceList();
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    std::cout << "Call of DefVarMover optimizations : " << optimizationCount_ << "\n";
    return modified();
}
