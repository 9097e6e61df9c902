/*
 * Swaps one child pointer in a single visited node. Operator classes forward to a shared method
 * for their shape, such as visitKoBinary, while other nodes handle their own slots. A handler
 * tests a slot with holds(), stores the replacement there and, in most cases, finishes with
 * placeUnder() for an expression or placeAtTop() for a statement, because a setter may be a plain
 * store that updates no links. Slots that are written to or accessed through accept only a KoCall.
 * The visitor reports no result: after a refusal the target is still in its slot, so a caller must
 * not assume that it was taken out.
 */
#include "expressions/KoSubstVisitor.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoComplement.h"
#include "model/KoConditional.h"
#include "model/KoDefVar.h"
#include "expressions/KoDiv.h"
#include "model/KoDoWhile.h"
#include "expressions/KoEqual.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "expressions/KoForeMinusMinus.h"
#include "expressions/KoForePlusPlus.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "expressions/KoInitList.h"
#include "expressions/KoLShift.h"
#include "model/KoLoop.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoPostMinusMinus.h"
#include "expressions/KoPostPlusPlus.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoRShift.h"
#include "model/KoReturn.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "expressions/KoUminus.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"
#include "expressions/KoXor.h"

KoSubstVisitor::KoSubstVisitor(KoExpression* replacement, KoExpression* target)
    : replacement_(replacement), target_(target) {}

// The null tests matter because optional slots, such as the expression of a plain return, can be
// null: without them a null target would match an empty slot. A null replacement matches nothing
// either, so the code after a successful test may dereference replacement_.
bool KoSubstVisitor::holds(KoExpression* child) const {
    return target_ && replacement_ && child == target_;
}

// Guards the static_casts to KoCall* below, and must therefore be asked before each of them.
bool KoSubstVisitor::replacementIsReference() const {
    return replacement_ && isKind<KoCall>(replacement_);
}

// Call this only after holds() has succeeded, since replacement_ is dereferenced unchecked. The
// container is set through the virtual setter, which a KoUnary, for one, passes on to its operand,
// so a whole replacement subtree moves to the statement.
void KoSubstVisitor::placeUnder(KoExpression* node, KoInstruction* container) {
    replacement_->setContainer(container);
    replacement_->setParent(node);
}

// A parent left over from an earlier holder would lead a later replacement to a node the caller may
// have deleted.
void KoSubstVisitor::placeAtTop(KoInstruction* statement) {
    replacement_->setContainer(statement);
    replacement_->setParent(nullptr);
}

// Expressions

void KoSubstVisitor::visitKoUnary(KoUnary* node) {
    // KoUnary::setOperand changes no links, so the parent has to be set by placeUnder()
    // afterwards.
    if (!holds(node->operand()))
        return;
    node->setOperand(replacement_);
    placeUnder(node, node->container());
}

void KoSubstVisitor::visitKoNot(KoNot* node) {
    visitKoUnary(node);
}
void KoSubstVisitor::visitKoComplement(KoComplement* node) {
    visitKoUnary(node);
}
void KoSubstVisitor::visitKoUminus(KoUminus* node) {
    visitKoUnary(node);
}

// At most one side changes, the left one first. In a - a built from two separate nodes, a target
// that is the second a fails the left test and only the right side is replaced, because equal text
// does not count.
void KoSubstVisitor::visitKoBinary(KoBinary* node) {
    if (holds(node->left()))
        node->setLeft(replacement_);
    else if (holds(node->right()))
        node->setRight(replacement_);
    else
        return;
    // Reached only after a match; otherwise the replacement would get a parent that does not hold
    // it.
    placeUnder(node, node->container());
}

void KoSubstVisitor::visitKoAdd(KoAdd* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoMinus(KoMinus* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoMult(KoMult* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoDiv(KoDiv* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoModulo(KoModulo* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoLShift(KoLShift* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoRShift(KoRShift* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoAnd(KoAnd* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoOr(KoOr* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoXor(KoXor* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoAndAnd(KoAndAnd* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoOrOr(KoOrOr* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoLower(KoLower* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoGreater(KoGreater* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoLowerEq(KoLowerEq* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoGreaterEq(KoGreaterEq* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoEqual(KoEqual* node) {
    visitKoBinary(node);
}
void KoSubstVisitor::visitKoNotEqual(KoNotEqual* node) {
    visitKoBinary(node);
}

// The three slots are tried in the order condition, then, else, and the first match ends the
// search.
void KoSubstVisitor::visitKoQuestion(KoQuestion* node) {
    if (holds(node->condition()))
        node->setCondition(replacement_);
    else if (holds(node->thenExpression()))
        node->setThenExpression(replacement_);
    else if (holds(node->elseExpression()))
        node->setElseExpression(replacement_);
    else
        return;
    placeUnder(node, node->container());
}

// Only a reference can be written to.
void KoSubstVisitor::visitKoAssignment(KoAssignment* node) {
    // The two sides are tested independently, not as alternatives. Replacing x in x = 1 by a
    // constant leaves the left side as it was, while a target on the right accepts any expression.
    if (holds(node->left()) && replacementIsReference()) {
        node->setLeft(static_cast<KoCall*>(replacement_));
        placeUnder(node, node->container());
    }
    if (holds(node->right())) {
        node->setRight(replacement_);
        placeUnder(node, node->container());
    }
}

// Increment and decrement write to their operand, so putting the constant 3 in place of i in i++
// is refused and i stays where it is.
void KoSubstVisitor::visitKoModifyingUnary(KoModifyingUnary* node) {
    if (!holds(node->operand()) || !replacementIsReference())
        return;
    node->setOperand(static_cast<KoCall*>(replacement_));
    placeUnder(node, node->container());
}

void KoSubstVisitor::visitKoPostPlusPlus(KoPostPlusPlus* node) {
    visitKoModifyingUnary(node);
}
void KoSubstVisitor::visitKoPostMinusMinus(KoPostMinusMinus* node) {
    visitKoModifyingUnary(node);
}
void KoSubstVisitor::visitKoForePlusPlus(KoForePlusPlus* node) {
    visitKoModifyingUnary(node);
}
void KoSubstVisitor::visitKoForeMinusMinus(KoForeMinusMinus* node) {
    visitKoModifyingUnary(node);
}

// A cast only reads its operand, so no reference is demanded here.
void KoSubstVisitor::visitKoCast(KoCast* node) {
    if (!holds(node->operand()))
        return;
    node->setOperand(replacement_);
    placeUnder(node, node->container());
}

// The operand is taken out like any other, so that a caller deleting it leaves nothing dangling.
void KoSubstVisitor::visitKoSizeOf(KoSizeOf* node) {
    if (!holds(node->operand()))
        return;
    node->setOperand(replacement_);
    placeUnder(node, node->container());
}

// An access takes its scope and definition from a reference base, so only a reference takes its place.
void KoSubstVisitor::visitKoCallAddress(KoCallAddress* node) {
    // The index is an ordinary value and takes any expression, so in a[i] the i can become 3. The
    // base is tested separately, under the stricter condition.
    if (holds(node->index())) {
        node->setIndex(replacement_);
        placeUnder(node, node->container());
    }
    if (holds(node->baseExpression()) && replacementIsReference()) {
        node->setBase(replacement_);
        placeUnder(node, node->container());
    }
}

void KoSubstVisitor::visitKoCall(KoCall* node) {
    // The kind test decides whether there is a slot to look at; for a KoCall that is not a
    // KoCallField nothing happens.
    if (isKind<KoCallField>(node))
        visitKoCallField(static_cast<KoCallField*>(node));
}

// The structure must stay something a member can be selected from, so a replacement that is not a
// KoCall leaves the access unchanged.
void KoSubstVisitor::visitKoCallField(KoCallField* node) {
    if (!holds(node->structureExpression()) || !replacementIsReference())
        return;
    node->setStructure(replacement_);
    placeUnder(node, node->container());
}

// The called function itself is not compared.
void KoSubstVisitor::visitKoCallFx(KoCallFx* node) {
    // The arguments are copied into a new list that is handed over as a whole. With arguments x,
    // y, z, target y and replacement r, the list becomes x, r, z, so positions and count are kept.
    RWTPtrDlist<KoExpression> arguments;
    bool replaced = false;
    for (KoExpression* argument : node->arguments()) {
        // Once one argument has matched, later ones are copied unchanged, so the replacement is
        // never entered twice even if the target pointer occurs again.
        bool matches = !replaced && holds(argument);
        arguments.append(matches ? replacement_ : argument);
        replaced = replaced || matches;
    }
    // Without a match the copy is dropped and the call keeps its own list.
    if (!replaced)
        return;
    node->setArguments(arguments);
    // The container is read from the target, not from the node, so the target must still exist
    // when the visitor runs.
    placeUnder(node, target_->container());
}

// The signs and exponents stay where they are, so the replacement keeps the target's.
void KoSubstVisitor::replaceTerm(KoSP* form) {
    // Rebuilds the term list in its old order, replacing the first match only. For the terms u, v,
    // w with signs +, -, +, replacing v by r gives u, r, w, which prints as (u)-(r)+(w).
    RWTPtrDlist<KoExpression> terms;
    bool replaced = false;
    for (KoExpression* term : form->terms()) {
        bool matches = !replaced && holds(term);
        terms.append(matches ? replacement_ : term);
        replaced = replaced || matches;
    }
    if (!replaced)
        return;
    form->setTerms(terms);
    // As for call arguments, the container comes from the target, which must not have been deleted
    // yet.
    placeUnder(form, target_->container());
}

void KoSubstVisitor::visitKoSum(KoSum* node) {
    replaceTerm(node);
}
void KoSubstVisitor::visitKoProduct(KoProduct* node) {
    replaceTerm(node);
}

void KoSubstVisitor::visitKoExpression(KoExpression* node) {
    // An initialiser list has to be recognised by kind here; other expressions that arrive this
    // way are left alone.
    if (isKind<KoInitList>(node))
        visitKoInitList(static_cast<KoInitList*>(node));
}

void KoSubstVisitor::visitKoInitList(KoInitList* node) {
    // The loop variable is a reference to the stored pointer, so the assignment below changes the
    // list itself. With a plain pointer copy the list would keep the target.
    for (KoExpression*& element : node->elementList().std())
        if (holds(element)) {
            element = replacement_;
            placeUnder(node, target_->container());
            // Stops at the first match, so a second occurrence of the same pointer stays.
            return;
        }
}

// Statements

// The target is taken out of the statement's list, so that the caller may delete it.
void KoSubstVisitor::visitKoExprInstr(KoExprInstr* statement) {
    // Written through a reference into the statement's own list, so the other expressions keep
    // their places.
    for (KoExpression*& expression : statement->expressions().std())
        if (holds(expression)) {
            expression = replacement_;
            placeAtTop(statement);
            return;
        }
}

// Only the condition is compared. The branches are not searched, so an expression inside them
// needs a visit to the statement that holds it.
void KoSubstVisitor::visitKoConditional(KoConditional* statement) {
    if (!holds(statement->condition()))
        return;
    statement->setCondition(replacement_);
    placeAtTop(statement);
}

void KoSubstVisitor::visitKoIfThen(KoIfThen* statement) {
    visitKoConditional(statement);
}
void KoSubstVisitor::visitKoIfThenElse(KoIfThenElse* statement) {
    visitKoConditional(statement);
}

// The init and step parts of a for loop are statements of their own.
void KoSubstVisitor::visitKoLoop(KoLoop* loop) {
    // A loop whose condition slot is null cannot match.
    if (!holds(loop->condition()))
        return;
    loop->setCondition(replacement_);
    placeAtTop(loop);
}

void KoSubstVisitor::visitKoFor(KoFor* loop) {
    visitKoLoop(loop);
}
void KoSubstVisitor::visitKoWhile(KoWhile* loop) {
    visitKoLoop(loop);
}
void KoSubstVisitor::visitKoDoWhile(KoDoWhile* loop) {
    visitKoLoop(loop);
}

// An initialised variable's initialiser is also the right side of its initialisation, which the
// definition's setter makes the replacement's parent.
void KoSubstVisitor::visitKoDefVar(KoDefVar* definition) {
    if (!holds(definition->initializer()))
        return;
    // The parent is cleared before the setter runs, because the setter may give the replacement a
    // new parent. Clearing it afterwards, as placeAtTop() would, would wipe that link.
    replacement_->setParent(nullptr);
    definition->setInitializer(replacement_);
    // The definition is itself the statement that contains the initialiser.
    replacement_->setContainer(definition);
}

void KoSubstVisitor::visitKoReturn(KoReturn* statement) {
    if (!holds(statement->expression()))
        return;
    statement->setExpression(replacement_);
    placeAtTop(statement);
}

void KoSubstVisitor::visitKoSwitch(KoSwitch* statement) {
    // Only the selector is compared; the cases and their statements are not searched.
    if (!holds(statement->selector()))
        return;
    statement->setSelector(replacement_);
    placeAtTop(statement);
}
