/*
 * Walks statements and expressions, and at each node enter decides whether to replace it, to walk
 * on into it or to stop there. A matching read goes through replaceable, which checks its
 * surroundings, and then putInPlace, which swaps in a fresh clone. An element access whose base is
 * the variable is rebuilt as a whole by replaceElementBase. Each match ends up in either replaced_
 * or refused_, and a dry run takes the same path but stops before anything is cloned.
 */
#include "passes/KoVariableReplacer.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "model/KoBlock.h"
#include "passes/KoExactComparator.h"

// What the replacement reads is gathered once here and checked again at each place. The variable
// must not be a node that the walk replaces, because such nodes are deleted while variable_ is
// still needed for comparing.
KoVariableReplacer::KoVariableReplacer(KoCall* variable, KoExpression* replacement, bool dryRun)
    : KoModelWalker(Parts::Snapshot), variable_(variable), replacement_(replacement), dryRun_(dryRun),
      replacementReads_(KoAssignmentSafety::readsOf(replacement)) {}

bool KoVariableReplacer::enter(KoInstruction* statement) {
    // Definitions keep their initialisers.
    return !isKind<KoDef>(statement);
}

bool KoVariableReplacer::enter(KoExpression* e) {
    // Sizes are not rewritten, nor are the parts a sum or product form holds.
    if (isAnyKind<KoSizeOf, KoSP>(e))
        return false;
    // A match is not walked into: after a replacement the node no longer exists.
    if (isAnyKind<KoCallVar, KoCallField, KoCast>(e))
        return !replaceRead(static_cast<KoCall*>(e));
    if (auto* access = kindCast<KoCallAddress>(e)) {
        if (replaceRead(access))
            return false;
        KoExpression* base = access->baseExpression();
        if (!isKind<KoCall>(base) || !KoExactComparator().sameCall(static_cast<KoCall*>(base), variable_))
            return true;
        // The subscript comes first, because replaceElementBase moves it into a new access and
        // deletes this one. In x[f(x)] the inner x is therefore replaced before the outer one.
        walk(access->index());
        replaceElementBase(access);
        return false;
    }
    if (auto* call = kindCast<KoCallFx>(e)) {
        // The called function stays what it is.
        RWTPtrDlist<KoExpression> arguments = call->arguments();
        // The loop runs over a copy of the list, so that replacing an argument does not disturb
        // it.
        for (KoExpression* argument : arguments)
            walk(argument);
        return false;
    }
    return true;
}

bool KoVariableReplacer::replaceable(KoCall* node) const {
    // Climb through the structures and bases the node is part of: what is written must stay.
    KoExpression* part = node;
    while (part->parent()) {
        KoExpression* parent = part->parent();
        if (isKind<KoModifyingUnary>(parent) || isKind<KoReference>(parent) || isKind<KoSizeOf>(parent))
            return false;
        // For x.f[2] = 1 the climb goes from x to x.f to x.f[2], which is the left side, so x is
        // refused. For y[x] = 1 it stops at once, as x is a subscript and is merely read.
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
    // Only a reference may stand before a member name: x.f is refused when x would become a + b.
    if (parent && isKind<KoCallField>(parent) && !isKind<KoCall>(replacement_))
        return false;
    KoInstruction* statement = node->container();
    if (!statement)
        return false;
    // The copy binds its names again where it stands: they must name the same variables there.
    KoInstruction* around = isKind<KoBlock>(statement) ? statement : statement->container();
    return KoAssignmentSafety::sameBindings(replacementReads_, KoAssignmentSafety::blockAround(around));
}

// The parent and the statement are noted before the swap, which may change the node's links.
// Success is then read from the links of the replacement, and a node with neither parent nor
// statement counts as refused.
bool KoVariableReplacer::putInPlace(KoExpression* node, KoExpression* replacement) {
    KoExpression* parent = node->parent();
    KoInstruction* statement = node->container();
    node->replaceWith(replacement);
    if (parent)
        return replacement->parent() == parent;
    return statement && replacement->container() == statement;
}

bool KoVariableReplacer::replaceRead(KoCall* node) {
    // A written element returns false here, so that enter still walks its subscript.
    if (node->isAssignmentTarget() || !KoExactComparator().sameCall(node, variable_))
        return false;
    if (!replaceable(node)) {
        ++refused_;
        return true;
    }
    // A dry run counts by replaceable alone, without asking the holder.
    if (dryRun_) {
        ++replaced_;
        return true;
    }
    // Each place needs its own clone, since a node has a single parent.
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
    // Checking from the base lets the climb pass through this access, so a write to x[i] is
    // refused too.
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
    // With p + 1 for x, x[i] is built from (p + 1) + i.
    KoCallAddress* element =
        KoCallAddress::makeElementAccess(new KoAdd(access->program(), replacement_->clone(), index));
    // The old access lets go of the subscript, which now belongs to the new sum.
    access->setIndex(nullptr);
    if (!element || !putInPlace(access, element)) {
        delete element;
        access->setIndex(spare);
        if (spare) {
            // The links are restored by hand, so that climbing from the spare subscript reaches
            // this access and its statement.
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
