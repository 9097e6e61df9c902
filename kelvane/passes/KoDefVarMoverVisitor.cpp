#include "passes/KoDefVarMoverVisitor.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDefVar.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "model/KoSwitch.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoDefVarMover.h"
#include "passes/KoModelWalk.h"
#include "passes/KoProfiler.h"

bool KoDefVarMoverVisitor::isAncestor(KoInstruction* a, KoInstruction* b) {
    for (KoInstruction* walk = b; walk; walk = walk->container())
        if (walk == a)
            return true;
    return false;
}

namespace {

KoInstruction* fileOf(KoInstruction* node) {
    for (; node; node = node->container())
        if (node->isA("KoFile"))
            return node;
    return nullptr;
}

// An initialiser whose value does not depend on where it runs.
bool isConstant(KoExpression* initializer) {
    bool constant = true;
    KoModelWalk::expressions(initializer, [&](KoExpression* e) {
        if (e->isA("KoCall") || e->isA("KoSP"))
            constant = false;
    });
    return constant;
}

// A block that is the body of a loop or a case of a switch, where a definition may not go. The model
// gives a branch or body block the container of its statement, so the statement is found among the
// statements of that container.
bool isLoopOrCaseBody(KoBlock* block) {
    KoInstruction* outer = block->container();
    if (!outer || !outer->isA("KoBlock"))
        return true;
    auto* holder = static_cast<KoBlock*>(outer);
    if (holder->instructions().contains(block))
        return false;
    for (KoInstruction* statement : holder->instructions()) {
        if (statement->isA("KoLoop") && static_cast<KoLoop*>(statement)->body() == block)
            return true;
        if (statement->isA("KoIfThenElse") && (static_cast<KoIfThenElse*>(statement)->thenBlock() == block ||
                                               static_cast<KoIfThenElse*>(statement)->elseBlock() == block))
            return false;
        if (statement->isA("KoIfThen") && static_cast<KoIfThen*>(statement)->thenBlock() == block)
            return false;
    }
    // A case of a switch, a function body or a block the model does not place: leave it be.
    return true;
}

} // namespace

void KoDefVarMoverVisitor::visitKoDefVar(KoDefVar* definition) {
    int storage = definition->storageClass();
    if (storage != KoDef::NoStorage && storage != KoDef::Register)
        return;
    KoInstruction* home = definition->container();
    if (!home || !home->isA("KoBlock") || home->isA("KoFile") || home->isA("KoProject"))
        return;
    if (definition->initializer() && !isConstant(definition->initializer()))
        return;
    // The target of the definition's own initialisation moves with it.
    RWTPtrDlist<KoCallVar> uses;
    for (KoCallVar* use : definition->uses())
        if (!definition->getInitialization() || use->parent() != definition->getInitialization())
            uses.append(use);
    if (uses.isEmpty())
        return;
    KoInstruction* first = uses.first()->container();
    if (!first)
        return;
    KoInstruction* target = first->container();
    KoInstruction* file = fileOf(home);
    if (!file || fileOf(target) != file || target == home)
        return;
    for (KoCallVar* use : uses) {
        KoInstruction* statement = use->container();
        if (!statement)
            return;
        KoInstruction* place = statement->container();
        if (!place || fileOf(place) != file)
            continue;
        while (!isAncestor(target, place)) {
            if (!target)
                return;
            target = target->container();
            if (target == home)
                return;
        }
    }
    if (!target || target == home || !target->isA("KoBlock") || !isAncestor(home, target))
        return;
    // Every block from the new home up to the old one runs once per run of the old home.
    for (KoInstruction* walk = target; walk && walk != home; walk = walk->container())
        if (walk->isA("KoBlock") && isLoopOrCaseBody(static_cast<KoBlock*>(walk)))
            return;
    auto* destination = static_cast<KoBlock*>(target);
    for (KoDef* other : destination->definitions())
        if (other->identifier() == definition->identifier())
            return;
    // Statements kept as text (assembler, labels, goto) may name the variable or jump past it.
    if (KoAssignmentSafety::effectsOf(home).barrier)
        return;
    static_cast<KoBlock*>(home)->definitions().remove(definition);
    destination->addDefinition(definition);
    definition->setContainer(destination);
    pass_.setModified(1);
    KoDefVarMover::countMove();
}
