#include "passes/KoDefVarMover.h"

#include "model/KoProgram.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarMoverVisitor.h"

#include <iostream>
#include <vector>

KoDefVarMover& KoDefVarMover::instance() {
    static KoDefVarMover* pass = new KoDefVarMover;
    return *pass;
}

int KoDefVarMover::run(KoProgram& program) {
    setModified(0);
    KoDefVarMoverVisitor visitor(*this);
    const auto& live = program.list<KoDefVar>();
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    std::cout << "Call of DefVarMover optimizations : " << optimizationCount_ << "\n";
    return modified();
}
