#include "passes/KoIfReplacer.h"

#include "model/KoProgram.h"

#include "model/KoIfThenElse.h"
#include "passes/KoIfReplacerVisitor.h"

#include <iostream>
#include <vector>

KoIfReplacer& KoIfReplacer::instance() {
    static KoIfReplacer* pass = new KoIfReplacer;
    return *pass;
}

int KoIfReplacer::run(KoProgram& program) {
    setModified(0);
    int result = 0;
    {
        // The replaced if statements stay in the model until the visitor goes, after the walk.
        KoIfReplacerVisitor visitor(*this);
        const auto& live = program.list<KoIfThenElse>();
        std::vector<KoIfThenElse*> statements(live.begin(), live.end());
        for (KoIfThenElse* statement : statements)
            statement->accept(visitor);
        std::cout << "Call of IfReplacer optimizations : " << optimizationCount_ << "\n";
        result = modified();
    }
    return result;
}
