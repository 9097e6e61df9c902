#include "passes/KoOxpProfiler.h"

#include "model/KoProgram.h"

#include "common/RunContext.h"

#include "expressions/KoExpression.h"
#include "model/KoInstruction.h"
#include "passes/InstanceSnapshot.h"
#include "passes/KoOxpEXPRESSION.h"
#include "passes/KoOxpReplaceVisitor.h"

#include <unordered_set>

int KoOxpProfiler::run(KoProgram& program, RunContext& context) {
    // Operands are listed before the operators that hold them, so nested constant expressions fold
    // bottom-up in one walk. Constants made in this run are not in the copy; the nodes a fold deletes
    // are skipped.
    const RWTPtrDlist<KoExpression> expressions = instanceSnapshot(program.list<KoExpression>());
    std::unordered_set<const KoExpression*> removed;
    setModified(0);
    for (KoExpression* expression : expressions) {
        if (removed.count(expression))
            continue;
        KoOxpEXPRESSION evaluation(context.trace());
        expression->accept(evaluation);
        if (evaluation.notFoldable)
            continue;
        removed.insert(expression);
        KoOxpReplaceVisitor replacement(*this, context.trace(), &removed, expression,
                                        IntegerConstant{evaluation.value, evaluation.isUnsigned});
        if (KoExpression* parent = expression->parent())
            parent->accept(replacement);
        else if (KoInstruction* statement = expression->container())
            statement->accept(replacement);
    }
    return modified();
}
