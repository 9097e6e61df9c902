#include "passes/KoDefVarMover.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarMoverVisitor.h"

#include <iostream>
#include <vector>

KoDefVarMover& KoDefVarMover::instance() {
    static KoDefVarMover* pass = new KoDefVarMover;
    return *pass;
}

int KoDefVarMover::profile() {
    setModified(0);
    KoDefVarMoverVisitor visitor(*this);
    const auto& live = KoDefVar::instanceList();
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    std::cout << "Call of DefVarMover optimizations : " << optimizationCount_ << "\n";
    return modified();
}
