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
    // are skipped. A copy another pass made may list an operator before its operands: after each fold
    // the operator holding the new constant is tried at once, so that such a copy too folds in one run
    // rather than one level per run of every pass.
    const RWTPtrDlist<KoExpression> expressions = instanceSnapshot(program.list<KoExpression>());
    std::unordered_set<const KoExpression*> removed;
    int folded = 0;
    auto fold = [&](KoExpression* expression) {
        KoOxpEXPRESSION evaluation(context.trace());
        expression->accept(evaluation);
        if (evaluation.notFoldable)
            return false;
        removed.insert(expression);
        setModified(0);
        KoOxpReplaceVisitor replacement(*this, context.trace(), &removed, expression,
                                        IntegerConstant{evaluation.value, evaluation.isUnsigned});
        if (KoExpression* parent = expression->parent())
            parent->accept(replacement);
        else if (KoInstruction* statement = expression->container())
            statement->accept(replacement);
        folded |= modified();
        return modified() != 0;
    };
    for (KoExpression* expression : expressions) {
        for (KoExpression* next = expression; next && !removed.count(next);) {
            KoExpression* holder = next->parent();
            if (!fold(next))
                break;
            next = holder;
        }
    }
    setModified(folded);
    return modified();
}
