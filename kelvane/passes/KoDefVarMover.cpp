/*
 * Hands each variable definition of the program to one visitor that may move it inward, and
 * returns the modified flag.
 */
#include "passes/KoDefVarMover.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "model/KoDefVar.h"
#include "passes/KoDefVarMoverVisitor.h"

#include <vector>

int KoDefVarMover::run(KoProgram& program, RunContext& context) {
    setModified(0);
    KoDefVarMoverVisitor visitor(*this, context);
    const auto& live = program.list<KoDefVar>();
    // A copy, so moving definitions cannot disturb the iteration.
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    // The count is not reset here and adds up over runs that share the context.
    context.trace() << "Call of DefVarMover optimizations : " << context.counts.definitionMoves << "\n";
    return modified();
}
