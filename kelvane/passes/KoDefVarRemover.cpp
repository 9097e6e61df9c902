#include "passes/KoDefVarRemover.h"

#include "model/KoProgram.h"

#include "model/KoDefVar.h"
#include "passes/KoDefVarRemoverVisitor.h"

#include <iostream>
#include <vector>

KoDefVarRemover& KoDefVarRemover::instance() {
    static KoDefVarRemover* pass = new KoDefVarRemover;
    return *pass;
}

int KoDefVarRemover::run(KoProgram& program) {
    setModified(0);
    int result = 0;
    {
        // The definitions are deleted with the visitor, after the walk over the live list.
        KoDefVarRemoverVisitor visitor(*this);
        const auto& live = program.list<KoDefVar>();
        std::vector<KoDefVar*> definitions(live.begin(), live.end());
        for (KoDefVar* definition : definitions)
            definition->accept(visitor);
        std::cout << "Call of DefVarRemover optimizations : " << optimizationCount_ << "\n";
        result = modified();
    }
    return result;
}
