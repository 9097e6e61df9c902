/*
 * Offers each variable definition to one visitor that may turn an array into a plain variable, and
 * returns the modified flag.
 */
#include "passes/KoDefVarReplacer.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"
#include "model/KoDefVar.h"
#include "passes/KoDefVarReplacerVisitor.h"

#include <vector>

int KoDefVarReplacer::run(KoProgram& program, RunContext& context) {
    setModified(0);
    KoDefVarReplacerVisitor visitor(*this, context);
    // The pass creates references and deletes element accesses, never definitions.
    const auto& live = program.list<KoDefVar>();
    std::vector<KoDefVar*> definitions(live.begin(), live.end());
    for (KoDefVar* definition : definitions)
        definition->accept(visitor);
    // The count covers converted definitions, not single accesses, and is not reset between runs
    // sharing the context.
    context.trace() << "Call of DefVarReplacer optimizations : " << context.counts.arrayReplacements << "\n";
    return modified();
}
