#include "passes/KoDefVarReplacer.h"

#include "model/KoProgram.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarReplacerVisitor.h"

#include <iostream>
#include <vector>

KoDefVarReplacer& KoDefVarReplacer::instance() {
    static KoDefVarReplacer* pass = new KoDefVarReplacer;
    return *pass;
}

int KoDefVarReplacer::run(KoProgram& program) {
    setModified(0);
    KoDefVarReplacerVisitor visitor(*this);
    // The pass creates references and deletes element accesses, never definitions.
    const auto& live = program.list<KoDefVar>();
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    std::cout << "Call of DefVarReplacer optimizations : " << optimizationCount_ << "\n";
    return modified();
}
