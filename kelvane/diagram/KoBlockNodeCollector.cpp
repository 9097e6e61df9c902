/*
 * Walks a block's statements in order and gathers the objects its flow line runs through, each
 * once. visitKoInstruction sorts them by kind and goes back through visitKoBlock for a nested
 * block, so its statements land between their neighbours. Kinds it doesn't list, such as
 * definitions, are passed over.
 */
#include "diagram/KoBlockNodeCollector.h"

#include "model/KoBlock.h"
#include "model/KoConditional.h"
#include "model/KoExprInstr.h"
#include "expressions/KoExpression.h"
#include "model/KoIfElseIfElse.h"

#include <algorithm>

void KoBlockNodeCollector::add(KoObject* element) {
    // A repeated element keeps the place where it was first met.
    if (std::find(elements_.begin(), elements_.end(), element) == elements_.end())
        elements_.push_back(element);
}

void KoBlockNodeCollector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        add(expression);
}

void KoBlockNodeCollector::visitKoBlock(KoBlock* block) {
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

void KoBlockNodeCollector::visitKoInstruction(KoInstruction* statement) {
    if (isKind<KoBlock>(statement)) {
        visitKoBlock(static_cast<KoBlock*>(statement));
        return;
    }
    if (isKind<KoExprInstr>(statement)) {
        visitKoExprInstr(static_cast<KoExprInstr*>(statement));
        return;
    }
    // An if statement stands on the flow line through the chain the grouper built for it.
    if (isKind<KoConditional>(statement)) {
        // With no chain set nothing is added, so the grouper must have run over the body before.
        if (KoIfElseIfElse* chain = static_cast<KoConditional*>(statement)->chain())
            add(chain);
        return;
    }
    if (isAnyKind<KoLoop, KoSwitch, KoBreak, KoReturn, KoContinue, KoComment, KoUnkown>(statement))
        add(statement);
}
