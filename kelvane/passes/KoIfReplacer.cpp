#include "passes/KoIfReplacer.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "model/KoIfThenElse.h"
#include "passes/KoIfReplacerVisitor.h"

#include <vector>

int KoIfReplacer::run(KoProgram& program, RunContext& context) {
    setModified(0);
    int result = 0;
    {
        // The replaced if statements stay in the model until the visitor goes, after the walk.
        KoIfReplacerVisitor visitor(*this, context);
        const auto& live = program.list<KoIfThenElse>();
        std::vector<KoIfThenElse*> statements(live.begin(), live.end());
        for (KoIfThenElse* statement : statements)
            statement->accept(visitor);
        context.trace() << "Call of IfReplacer optimizations : " << context.counts.ifReplacements << "\n";
        result = modified();
    }
    return result;
}
