#include "diagram/KoBlockNodeCollector.h"

#include "model/KoBlock.h"
#include "model/KoConditional.h"
#include "model/KoExprInstr.h"
#include "expressions/KoExpression.h"
#include "model/KoIfElseIfElse.h"

void KoBlockNodeCollector::add(KoObject* element) {
    if (!elements_.contains(element))
        elements_.append(element);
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
    if (statement->isA("KoBlock")) {
        visitKoBlock(static_cast<KoBlock*>(statement));
        return;
    }
    if (statement->isA("KoExprInstr")) {
        visitKoExprInstr(static_cast<KoExprInstr*>(statement));
        return;
    }
    // An if statement stands on the flow line through the chain the grouper built for it.
    if (statement->isA("KoConditional")) {
        if (KoIfElseIfElse* chain = static_cast<KoConditional*>(statement)->chain())
            add(chain);
        return;
    }
    for (const char* kind :
         {"KoLoop", "KoSwitch", "KoBreak", "KoReturn", "KoContinue", "KoComment", "KoUnkown"})
        if (statement->isA(kind)) {
            add(statement);
            return;
        }
}
