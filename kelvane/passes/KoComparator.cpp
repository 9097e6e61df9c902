/*
 * Decides whether two pieces of the model have the same structure by walking both side by side.
 * The general methods settle nulls and class names, then pass the pair to the method for its kind,
 * which comes back to the general ones for the children. The first difference ends the walk with
 * false. The comparison is coarse in places: definitions match by class, and subscripts and cast
 * types are passed over. Two matching pieces therefore need not mean the same or give the same
 * value.
 */
#include "passes/KoComparator.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "model/KoCallProc.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "model/KoConditional.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "model/KoDef.h"
#include "model/KoDefFx.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"

#include <cstring>

namespace {

// Both present, or both absent (which counts as the same); `same` decides only when both are present.
template <class T, class Same> bool samePresence(T* a, T* b, Same same) {
    if (!a || !b)
        return a == b;
    return same(a, b);
}

// Elements are matched by position, so {x, y} and {y, x} differ, while two empty lists are the
// same.
template <class T, class Same> bool sameLists(const RWTPtrDlist<T>& a, const RWTPtrDlist<T>& b, Same same) {
    // Equal lengths also keep `other` from running past the end of b in the loop.
    if (a.entries() != b.entries())
        return false;
    auto other = b.begin();
    for (T* element : a)
        if (!same(element, *other++))
            return false;
    return true;
}

} // namespace

bool KoComparator::sameExpressions(const RWTPtrDlist<KoExpression>& a,
                                   const RWTPtrDlist<KoExpression>& b) const {
    return sameLists(a, b, [this](KoExpression* x, KoExpression* y) { return sameExpression(x, y); });
}

bool KoComparator::sameInstructions(const RWTPtrDlist<KoInstruction>& a,
                                    const RWTPtrDlist<KoInstruction>& b) const {
    return sameLists(a, b, [this](KoInstruction* x, KoInstruction* y) { return sameInstruction(x, y); });
}

bool KoComparator::sameDefs(const RWTPtrDlist<KoDef>& a, const RWTPtrDlist<KoDef>& b) const {
    return sameLists(a, b, [this](KoDef* x, KoDef* y) { return sameDef(x, y); });
}

// Statements

bool KoComparator::sameInstruction(KoInstruction* a, KoInstruction* b) const {
    // Two absent statements match, and an absent one never matches a present one. sameFor relies
    // on this for the init and step parts.
    if (!a || !b)
        return a == b;
    // Below, only a is tested for its kind; the equal class names are what make the cast of b
    // valid as well.
    if (a->className() != b->className())
        return false;
    if (isKind<KoDef>(a))
        return sameDef(static_cast<KoDef*>(a), static_cast<KoDef*>(b));
    if (isKind<KoExprInstr>(a))
        return sameExprInstr(static_cast<KoExprInstr*>(a), static_cast<KoExprInstr*>(b));
    if (isKind<KoBlock>(a))
        return sameBlock(static_cast<KoBlock*>(a), static_cast<KoBlock*>(b));
    if (isKind<KoConditional>(a))
        return sameConditional(static_cast<KoConditional*>(a), static_cast<KoConditional*>(b));
    if (isKind<KoLoop>(a))
        return sameLoop(static_cast<KoLoop*>(a), static_cast<KoLoop*>(b));
    // A kind without a branch above does not match even itself, so one such statement makes the
    // blocks around it differ.
    return false;
}

bool KoComparator::sameDef(KoDef* a, KoDef* b) const {
    if (!a || !b)
        return a == b;
    if (a->className() != b->className())
        return false;
    if (isKind<KoDefVar>(a))
        return sameDefVar(static_cast<KoDefVar*>(a), static_cast<KoDefVar*>(b));
    if (isKind<KoDefFx>(a))
        return sameDefFx(static_cast<KoDefFx*>(a), static_cast<KoDefFx*>(b));
    if (isKind<KoDefProc>(a))
        return sameDefProc(static_cast<KoDefProc*>(a), static_cast<KoDefProc*>(b));
    return false;
}

// Neither name nor type is looked at: int i and char c match. Differences between variables show
// up only where they are used, in sameCallVar.
bool KoComparator::sameDefVar(KoDefVar*, KoDefVar*) const {
    return true;
}

// Functions match on their class alone, which sameDef has checked; name, parameters and body play
// no part.
bool KoComparator::sameDefFx(KoDefFx*, KoDefFx*) const {
    return true;
}

bool KoComparator::sameDefProc(KoDefProc*, KoDefProc*) const {
    return true;
}

// Both statements must be present here; sameInstruction has settled that before it calls.
bool KoComparator::sameExprInstr(KoExprInstr* a, KoExprInstr* b) const {
    return sameExpressions(a->expressions(), b->expressions());
}

// Two blocks that each read { int i; i = 1; } have matching definitions, yet they differ when each
// i is bound to its own definition, because sameCallVar compares the definitions by identity.
bool KoComparator::sameBlock(KoBlock* a, KoBlock* b) const {
    return samePresence(a, b, [this](KoBlock* x, KoBlock* y) {
        return sameDefs(x->definitions(), y->definitions()) &&
               sameInstructions(x->instructions(), y->instructions());
    });
}

// The class names keep an if without an else apart from one with an else, even when that else is
// empty.
bool KoComparator::sameConditional(KoConditional* a, KoConditional* b) const {
    if (a->className() != b->className() || !sameExpression(a->condition(), b->condition()))
        return false;
    if (isKind<KoIfThen>(a))
        return sameIfThen(static_cast<KoIfThen*>(a), static_cast<KoIfThen*>(b));
    if (isKind<KoIfThenElse>(a))
        return sameIfThenElse(static_cast<KoIfThenElse*>(a), static_cast<KoIfThenElse*>(b));
    return false;
}

bool KoComparator::sameIfThen(KoIfThen* a, KoIfThen* b) const {
    return sameBlock(a->thenBlock(), b->thenBlock());
}

// sameBlock accepts null, so a missing branch matches only another missing branch.
bool KoComparator::sameIfThenElse(KoIfThenElse* a, KoIfThenElse* b) const {
    return sameBlock(a->thenBlock(), b->thenBlock()) && sameBlock(a->elseBlock(), b->elseBlock());
}

// Condition and body are compared here for every loop kind, which leaves the methods below only
// what is special to their kind.
bool KoComparator::sameLoop(KoLoop* a, KoLoop* b) const {
    if (a->className() != b->className() || !sameExpression(a->condition(), b->condition()) ||
        !sameBlock(a->body(), b->body()))
        return false;
    if (isKind<KoWhile>(a))
        return sameWhile(static_cast<KoWhile*>(a), static_cast<KoWhile*>(b));
    if (isKind<KoDoWhile>(a))
        return sameDoWhile(static_cast<KoDoWhile*>(a), static_cast<KoDoWhile*>(b));
    if (isKind<KoFor>(a))
        return sameFor(static_cast<KoFor*>(a), static_cast<KoFor*>(b));
    return false;
}

// Nothing is left to compare: condition and body have already matched in sameLoop.
bool KoComparator::sameWhile(KoWhile*, KoWhile*) const {
    return true;
}

bool KoComparator::sameDoWhile(KoDoWhile*, KoDoWhile*) const {
    return true;
}

// Either part may be null; for (; c; ) and for (; c; i++) then differ in the step.
bool KoComparator::sameFor(KoFor* a, KoFor* b) const {
    return sameInstruction(a->init(), b->init()) && sameInstruction(a->step(), b->step());
}

// Expressions

bool KoComparator::sameExpression(KoExpression* a, KoExpression* b) const {
    // Covers optional children, such as the condition of a for loop: two absent ones match.
    if (!a || !b)
        return a == b;
    if (a->className() != b->className())
        return false;
    if (isKind<KoCste>(a))
        return sameCste(static_cast<KoCste*>(a), static_cast<KoCste*>(b));
    if (isKind<KoCsteFloat>(a))
        return sameCsteFloat(static_cast<KoCsteFloat*>(a), static_cast<KoCsteFloat*>(b));
    if (isKind<KoCsteString>(a))
        return sameCsteString(static_cast<KoCsteString*>(a), static_cast<KoCsteString*>(b));
    if (isKind<KoUnary>(a))
        return sameUnary(static_cast<KoUnary*>(a), static_cast<KoUnary*>(b));
    if (isKind<KoBinary>(a))
        return sameBinary(static_cast<KoBinary*>(a), static_cast<KoBinary*>(b));
    if (isKind<KoQuestion>(a))
        return sameQuestion(static_cast<KoQuestion*>(a), static_cast<KoQuestion*>(b));
    if (isKind<KoInitList>(a))
        return sameInitList(static_cast<KoInitList*>(a), static_cast<KoInitList*>(b));
    // Assignments, casts, increments and function calls are KoCall kinds too, so sameCall sorts
    // them out.
    if (isKind<KoCall>(a))
        return sameCall(static_cast<KoCall*>(a), static_cast<KoCall*>(b));
    return false;
}

bool KoComparator::sameCste(KoCste* a, KoCste* b) const {
    return a->value() == b->value();
}

// Exact equality without a tolerance, so 0.1 and 0.1000001 differ.
bool KoComparator::sameCsteFloat(KoCsteFloat* a, KoCsteFloat* b) const {
    return a->value() == b->value();
}

// The characters are compared, not the pointers, and only up to the first NUL. Both texts must be
// non-null.
bool KoComparator::sameCsteString(KoCsteString* a, KoCsteString* b) const {
    return std::strcmp(a->text(), b->text()) == 0;
}

bool KoComparator::sameUnary(KoUnary* a, KoUnary* b) const {
    return a->className() == b->className() && sameExpression(a->operand(), b->operand());
}

// The class name has to tell one operator from another, as nothing else here does. Operands are
// matched by side, so a + b and b + a differ.
bool KoComparator::sameBinary(KoBinary* a, KoBinary* b) const {
    return a->className() == b->className() && sameExpression(a->left(), b->left()) &&
           sameExpression(a->right(), b->right());
}

// Purely structural: c ? x : y and !c ? y : x differ although they select the same value.
bool KoComparator::sameQuestion(KoQuestion* a, KoQuestion* b) const {
    return sameExpression(a->condition(), b->condition()) &&
           sameExpression(a->thenExpression(), b->thenExpression()) &&
           sameExpression(a->elseExpression(), b->elseExpression());
}

// The length counts, so {1, 2} and {1, 2, 0} differ even where they would fill an array of three
// alike.
bool KoComparator::sameInitList(KoInitList* a, KoInitList* b) const {
    return sameExpressions(a->elementList(), b->elementList());
}

// Checks nulls and class names itself, because KoCallSet, sameAssignment and sameModifyingUnary
// call it without going through sameExpression.
bool KoComparator::sameCall(KoCall* a, KoCall* b) const {
    if (!a || !b)
        return a == b;
    if (a->className() != b->className())
        return false;
    if (isKind<KoCallVar>(a))
        return sameCallVar(static_cast<KoCallVar*>(a), static_cast<KoCallVar*>(b));
    if (isKind<KoCallAddress>(a))
        return sameCallAddress(static_cast<KoCallAddress*>(a), static_cast<KoCallAddress*>(b));
    if (isKind<KoCallField>(a))
        return sameCallField(static_cast<KoCallField*>(a), static_cast<KoCallField*>(b));
    if (isKind<KoCallFx>(a))
        return sameCallFx(static_cast<KoCallFx*>(a), static_cast<KoCallFx*>(b));
    if (isKind<KoModifyingUnary>(a))
        return sameModifyingUnary(static_cast<KoModifyingUnary*>(a), static_cast<KoModifyingUnary*>(b));
    if (isKind<KoCast>(a))
        return sameCast(static_cast<KoCast*>(a), static_cast<KoCast*>(b));
    if (isKind<KoAssignment>(a))
        return sameAssignment(static_cast<KoAssignment*>(a), static_cast<KoAssignment*>(b));
    return false;
}

// Two unbound references of one name are the same: both have no definition.
bool KoComparator::sameCallVar(KoCallVar* a, KoCallVar* b) const {
    // Without the name test two unbound references x and y would match, both having no definition;
    // without the definition test an inner x would match the outer x it hides.
    return a->variableName() == b->variableName() && a->definition() == b->definition();
}

// The base is as a rule a reference; a pointer expression of another kind is compared as an expression,
// so that two different ones never pass for the same absent reference.
bool KoComparator::sameCallAddress(KoCallAddress* a, KoCallAddress* b) const {
    // The subscript is left out, so a[i] and a[j] match but a[i] and b[i] do not. Where the base
    // is itself an element access the same holds again, so a[1][2] and a[3][4] match.
    return sameExpression(a->baseExpression(), b->baseExpression());
}

// s.x and s.y differ, while a[i].x and a[j].x match because their structures do.
bool KoComparator::sameCallField(KoCallField* a, KoCallField* b) const {
    return sameExpression(a->structureExpression(), b->structureExpression()) &&
           a->fieldName() == b->fieldName();
}

// Two calls f(x) match even though each may return something else, so a match does not allow one
// to replace the other. Arguments count by position.
bool KoComparator::sameCallFx(KoCallFx* a, KoCallFx* b) const {
    return sameExpression(a->calledExpression(), b->calledExpression()) &&
           sameExpressions(a->arguments(), b->arguments());
}

bool KoComparator::sameCallProc(KoCallProc* a, KoCallProc* b) const {
    return a->definition() == b->definition();
}

// The class name separates kinds such as x++ and x--; the operand is a reference and goes straight
// to sameCall.
bool KoComparator::sameModifyingUnary(KoModifyingUnary* a, KoModifyingUnary* b) const {
    return a->className() == b->className() && sameCall(a->operand(), b->operand());
}

// The target type is not compared: (int)x and (char)x are the same.
bool KoComparator::sameCast(KoCast* a, KoCast* b) const {
    return sameExpression(a->operand(), b->operand());
}

// Class names are not checked here but in sameCall, so a direct caller has to compare them first.
// The left side follows the reference rules: a[i] = 1 and a[j] = 1 match.
bool KoComparator::sameAssignment(KoAssignment* a, KoAssignment* b) const {
    return sameCall(a->left(), b->left()) && sameExpression(a->right(), b->right());
}
