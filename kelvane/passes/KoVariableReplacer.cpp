#include "passes/KoVariableReplacer.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "passes/KoExactComparator.h"

KoVariableReplacer::KoVariableReplacer(KoCall* variable, KoExpression* replacement, bool dryRun)
    : variable_(variable), replacement_(replacement), dryRun_(dryRun),
      replacementReads_(KoAssignmentSafety::readsOf(replacement)) {}

void KoVariableReplacer::visitBlock(KoBlock* block) {
    if (!block)
        return;
    // Definitions keep their initialisers.
    RWTPtrDlist<KoInstruction> statements = block->instructions();
    for (KoInstruction* statement : statements)
        visitKoInstruction(statement);
}

void KoVariableReplacer::visitKoInstruction(KoInstruction* s) {
    if (!s)
        return;
    if (isKind<KoExprInstr>(s)) {
        RWTPtrDlist<KoExpression> expressions = static_cast<KoExprInstr*>(s)->expressions();
        for (KoExpression* e : expressions)
            visitKoExpression(e);
    } else if (isKind<KoBlock>(s)) {
        visitBlock(static_cast<KoBlock*>(s));
    } else if (isKind<KoIfThenElse>(s)) {
        auto* i = static_cast<KoIfThenElse*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
        visitBlock(i->elseBlock());
    } else if (isKind<KoIfThen>(s)) {
        auto* i = static_cast<KoIfThen*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
    } else if (isKind<KoFor>(s)) {
        auto* loop = static_cast<KoFor*>(s);
        visitKoInstruction(loop->init());
        visitKoExpression(loop->condition());
        visitKoInstruction(loop->step());
        visitBlock(loop->body());
    } else if (isKind<KoLoop>(s)) {
        auto* loop = static_cast<KoLoop*>(s);
        visitKoExpression(loop->condition());
        visitBlock(loop->body());
    } else if (isKind<KoSwitch>(s)) {
        auto* sw = static_cast<KoSwitch*>(s);
        visitKoExpression(sw->selector());
        if (sw->cases())
            for (KoCase* group : sw->cases()->caseGroups()) {
                visitBlock(group->body());
                if (group->labels())
                    for (KoSwitchLabel* label : group->labels()->labels())
                        visitKoExpression(label->expression());
            }
    } else if (isKind<KoReturn>(s)) {
        visitKoExpression(static_cast<KoReturn*>(s)->expression());
    }
}

void KoVariableReplacer::visitKoExpression(KoExpression* e) {
    if (!e)
        return;
    if (isKind<KoUnary>(e)) {
        visitKoExpression(static_cast<KoUnary*>(e)->operand());
    } else if (isKind<KoBinary>(e)) {
        visitKoExpression(static_cast<KoBinary*>(e)->left());
        visitKoExpression(static_cast<KoBinary*>(e)->right());
    } else if (isKind<KoQuestion>(e)) {
        auto* q = static_cast<KoQuestion*>(e);
        visitKoExpression(q->condition());
        visitKoExpression(q->thenExpression());
        visitKoExpression(q->elseExpression());
    } else if (isKind<KoInitList>(e)) {
        RWTPtrDlist<KoExpression> elements = static_cast<KoInitList*>(e)->elements();
        for (KoExpression* element : elements)
            visitKoExpression(element);
    } else if (isKind<KoCall>(e)) {
        visitKoCall(static_cast<KoCall*>(e));
    }
}

void KoVariableReplacer::visitKoCall(KoCall* r) {
    if (!r)
        return;
    if (isKind<KoCallVar>(r)) {
        replaceRead(r);
    } else if (isKind<KoCallAddress>(r)) {
        auto* access = static_cast<KoCallAddress*>(r);
        if (replaceRead(access))
            return;
        KoExpression* base = access->baseExpression();
        if (base && isKind<KoCall>(base) &&
            KoExactComparator::instance().sameCall(static_cast<KoCall*>(base), variable_)) {
            visitKoExpression(access->index());
            replaceElementBase(access);
        } else {
            visitKoExpression(base);
            visitKoExpression(access->index());
        }
    } else if (isKind<KoCallField>(r)) {
        if (!replaceRead(r))
            visitKoExpression(static_cast<KoCallField*>(r)->structureExpression());
    } else if (isKind<KoCallFx>(r)) {
        RWTPtrDlist<KoExpression> arguments = static_cast<KoCallFx*>(r)->arguments();
        for (KoExpression* argument : arguments)
            visitKoExpression(argument);
    } else if (isKind<KoModifyingUnary>(r)) {
        visitKoCall(static_cast<KoModifyingUnary*>(r)->operand());
    } else if (isKind<KoCast>(r)) {
        if (!replaceRead(r))
            visitKoExpression(static_cast<KoCast*>(r)->operand());
    } else if (isKind<KoAssignment>(r)) {
        visitKoCall(static_cast<KoAssignment*>(r)->left());
        visitKoExpression(static_cast<KoAssignment*>(r)->right());
    }
}

bool KoVariableReplacer::replaceable(KoCall* node) const {
    // Climb through the structures and bases the node is part of: what is written must stay.
    KoExpression* part = node;
    while (part->parent()) {
        KoExpression* parent = part->parent();
        if (isKind<KoModifyingUnary>(parent) || isKind<KoReference>(parent) || isKind<KoSizeOf>(parent))
            return false;
        if (isKind<KoAssignment>(parent) && static_cast<KoAssignment*>(parent)->left() == part)
            return false;
        bool holdsPart =
            (isKind<KoCallField>(parent) &&
             static_cast<KoCallField*>(parent)->structureExpression() == part) ||
            (isKind<KoCallAddress>(parent) && static_cast<KoCallAddress*>(parent)->baseExpression() == part);
        if (!holdsPart)
            break;
        part = parent;
    }
    KoExpression* parent = node->parent();
    if (parent && isKind<KoCallField>(parent) && !isKind<KoCall>(replacement_))
        return false;
    KoInstruction* statement = node->container();
    if (!statement)
        return false;
    // The copy binds its names again where it stands: they must name the same variables there.
    KoInstruction* around = isKind<KoBlock>(statement) ? statement : statement->container();
    return KoAssignmentSafety::sameBindings(replacementReads_, KoAssignmentSafety::blockAround(around));
}

bool KoVariableReplacer::putInPlace(KoExpression* node, KoExpression* replacement) {
    KoExpression* parent = node->parent();
    KoInstruction* statement = node->container();
    node->replaceWith(replacement);
    if (parent)
        return replacement->parent() == parent;
    return statement && replacement->container() == statement;
}

bool KoVariableReplacer::replaceRead(KoCall* node) {
    if (node->isAssignmentTarget() || !KoExactComparator::instance().sameCall(node, variable_))
        return false;
    if (!replaceable(node)) {
        ++refused_;
        return true;
    }
    if (dryRun_) {
        ++replaced_;
        return true;
    }
    KoExpression* copy = replacement_->clone();
    if (!putInPlace(node, copy)) {
        delete copy;
        ++refused_;
        return true;
    }
    delete node;
    ++replaced_;
    return true;
}

void KoVariableReplacer::replaceElementBase(KoCallAddress* access) {
    if (!replaceable(static_cast<KoCall*>(access->baseExpression()))) {
        ++refused_;
        return;
    }
    if (dryRun_) {
        ++replaced_;
        return;
    }
    // The subscript moves into the new access; a copy stands by should the holder refuse it.
    KoExpression* index = access->index();
    KoExpression* spare = index ? index->clone() : nullptr;
    KoCallAddress* element = KoCallAddress::makeElementAccess(new KoAdd(replacement_->clone(), index));
    access->setIndex(nullptr);
    if (!element || !putInPlace(access, element)) {
        delete element;
        access->setIndex(spare);
        if (spare) {
            spare->setParent(access);
            spare->setContainer(access->container());
        }
        ++refused_;
        return;
    }
    delete spare;
    delete access;
    ++replaced_;
}
