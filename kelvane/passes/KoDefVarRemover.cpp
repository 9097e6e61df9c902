/*
 * Runs one visitor over a copy of the program's variable definitions; the visitor gathers the
 * unused ones and deletes them when it goes out of scope, before the result is returned.
 */
#include "passes/KoDefVarRemover.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "model/KoDefVar.h"
#include "passes/KoDefVarRemoverVisitor.h"

#include <vector>

int KoDefVarRemover::run(KoProgram& program, RunContext& context) {
    setModified(0);
    int result = 0;
    {
        // The definitions are deleted with the visitor, after the walk over the live list.
        KoDefVarRemoverVisitor visitor(*this, context);
        const auto& live = program.list<KoDefVar>();
        std::vector<KoDefVar*> definitions(live.begin(), live.end());
        for (KoDefVar* definition : definitions)
            definition->accept(visitor);
        // At this point the counted definitions are only collected, not yet deleted.
        context.trace() << "Call of DefVarRemover optimizations : " << context.counts.definitionRemovals
                        << "\n";
        result = modified();
    }
    return result;
}
