#include "passes/KoDefVarReplacer.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarReplacerVisitor.h"

#include <iostream>
#include <vector>

KoDefVarReplacer& KoDefVarReplacer::instance() {
    static KoDefVarReplacer* pass = new KoDefVarReplacer;
    return *pass;
}

int KoDefVarReplacer::profile() {
    setModified(0);
    KoDefVarReplacerVisitor visitor(*this);
    // The pass creates references and deletes element accesses, never definitions.
    const auto& live = KoDefVar::instanceList();
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    std::cout << "Call of DefVarReplacer optimizations : " << optimizationCount_ << "\n";
    return modified();
}
