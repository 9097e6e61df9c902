/*
 * Gathers the variables written by statements and read by expressions, tests two such lists for
 * overlap, compares expressions and joins blocks. The GetChangedVariables overloads call each
 * other down the tree, from block to statement to expression, each uniting the lists of its parts;
 * an unknown kind ends the whole walk with a throw from unsupported. The lists hold pointers to
 * nodes of the tree, not copies, so they are of use only while those nodes live. HasCommonVariable
 * then compares a read list with a write list, erring towards overlap where pointers or array
 * elements are involved.
 */
#include "passes/KoOiuVisitor.h"

#include "RWCString.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "passes/BlockTransplant.h"
#include "passes/CodeTraits.h"

#include <iostream>

namespace {

// Duplicates are kept: x = 1; x = 2; lists x twice. The lists are only searched for a match, so a
// repeat costs time but changes no answer.
void unite(KoOiuVisitor::CallList& destination, const KoOiuVisitor::CallList& source) {
    for (KoCall* call : source)
        destination.append(call);
}

// The variable an element access starts from: a in a[i][j].
KoExpression* rootOf(KoExpression* access) {
    // Each turn strips one subscript: a[i][j], then a[i], then a. A missing base ends the loop
    // with null, which sameName never matches.
    while (access && isKind<KoCallAddress>(access))
        access = static_cast<KoCallAddress*>(access)->baseExpression();
    return access;
}

// Variables are matched by name, not by declaration, so in the overlap test an inner x counts as
// the outer x. That can prevent a merge but not permit one. Null or anything other than a plain
// variable gives false.
bool sameName(KoExpression* a, KoExpression* b) {
    return a && b && isKind<KoCallVar>(a) && isKind<KoCallVar>(b) &&
           static_cast<KoCallVar*>(a)->variableName() == static_cast<KoCallVar*>(b)->variableName();
}

} // namespace

// Thrown by value as an RWCString, the type that KoOiuIfVisitor::visit catches. As this never
// returns, callers may end with it and need no return statement after it.
void KoOiuVisitor::unsupported(KoObject* node) {
    RWCString name(node->className());
    trace_ << name << "\n";
    throw name;
}

// `block` must not be null; a block without statements yields an empty list.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoBlock* block) {
    trace_ << "Start GetChangedVariables KoBlock\n";
    CallList result;
    for (KoInstruction* statement : block->instructions()) {
        trace_ << "\t\tGetChangedVariables Unite Section Start\n";
        unite(result, GetChangedVariables(statement));
        trace_ << "\t\tGetChangedVariables Unite Section End\n";
    }
    return result;
}

// The casts choose the overload, which C++ picks by static type: passing `statement` on uncast
// would call this same method again without end. A kind with no case here throws, so one such
// statement in a branch rules the merge out.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoInstruction* statement) {
    trace_ << "Start GetChangedVariables KoInstruction\n";
    if (isKind<KoBlock>(statement))
        return GetChangedVariables(static_cast<KoBlock*>(statement));
    if (isKind<KoLoop>(statement))
        return GetChangedVariables(static_cast<KoLoop*>(statement));
    if (isKind<KoConditional>(statement))
        return GetChangedVariables(static_cast<KoConditional*>(statement));
    if (isKind<KoExprInstr>(statement))
        return GetChangedVariables(static_cast<KoExprInstr*>(statement));
    trace_ << "Changed Instruction Throw Part\n";
    unsupported(statement);
}

// Which branch runs is not known, so both count: if (p) x = 1; else y = 2; gives x and y. The
// condition comes in as a value and adds only what is written inside it, here nothing.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoConditional* statement) {
    trace_ << "Start GetChangedVariables KoConditional\n";
    CallList result = GetChangedVariables(statement->condition());
    if (isKind<KoIfThen>(statement)) {
        unite(result, GetChangedVariables(static_cast<KoIfThen*>(statement)->thenBlock()));
    } else if (isKind<KoIfThenElse>(statement)) {
        unite(result, GetChangedVariables(static_cast<KoIfThenElse*>(statement)->thenBlock()));
        unite(result, GetChangedVariables(static_cast<KoIfThenElse*>(statement)->elseBlock()));
    } else {
        trace_ << "Changed Expression Condition Part\n";
        unsupported(statement);
    }
    return result;
}

// A loop counts as if all its parts ran, even if the body may run zero times. for (i = 0; i < n;
// i++) s = s + i; gives s from the body, nothing from the condition, then i from the init and i
// again from the step. The order within the list carries no meaning.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoLoop* loop) {
    trace_ << "Start GetChangedVariables KoLoop\n";
    CallList result;
    if (loop->body())
        result = GetChangedVariables(loop->body());
    unite(result, GetChangedVariables(loop->condition()));
    if (isKind<KoFor>(loop)) {
        auto* forLoop = static_cast<KoFor*>(loop);
        if (forLoop->init())
            unite(result, GetChangedVariables(forLoop->init()));
        if (forLoop->step())
            unite(result, GetChangedVariables(forLoop->step()));
    }
    return result;
}

KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoExprInstr* statement) {
    trace_ << "Start GetChangedVariables KoExprInstr\n";
    trace_ << "Left expression is " << statement->className() << "\n";
    trace_ << "Right expression is " << statement->className() << "\n";
    CallList result;
    // The cast to KoCall selects the overload for written targets. A bare x; is therefore listed
    // as a write of x, which can only cost a merge.
    for (KoExpression* expression : statement->expressions()) {
        if (!isKind<KoCall>(expression))
            unsupported(expression);
        unite(result, GetChangedVariables(static_cast<KoCall*>(expression)));
    }
    return result;
}

// Differs from the KoCall overload on the same node: a plain variable met here is merely read and
// adds nothing, while there it is the target and is listed. For x = y + 1, y passes through here
// and only x ends up in the list. Null yields an empty list, which covers optional parts.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoExpression* expression) {
    trace_ << "Start GetChangedVariables KoExpression\n";
    CallList result;
    if (!expression)
        return result;
    // The operator itself writes nothing; only its operands can, as in (k = 1) + n, which gives k.
    if (isKind<KoBinary>(expression)) {
        trace_ << "\tMode Binary\n";
        trace_ << "\tThis class is " << expression->className() << "\n";
        auto* binary = static_cast<KoBinary*>(expression);
        if (!isKind<KoCallVar>(binary->left()))
            unite(result, GetChangedVariables(binary->left()));
        if (!isKind<KoCallVar>(binary->right()))
            unite(result, GetChangedVariables(binary->right()));
        return result;
    }
    if (isKind<KoCste>(expression) || isKind<KoCsteFloat>(expression) || isKind<KoCallVar>(expression))
        return result;
    // A value may write: y = x-- writes x as well as y, a[i++] writes i.
    if (isKind<KoAssignment>(expression))
        return GetChangedVariables(static_cast<KoAssignment*>(expression));
    if (isKind<KoModifyingUnary>(expression))
        return GetChangedVariables(static_cast<KoModifyingUnary*>(expression));
    if (isKind<KoCast>(expression))
        return GetChangedVariables(static_cast<KoCast*>(expression));
    // The element is only read here, so the access is not listed, unlike in the KoCall overload.
    // Writes hidden in its base or subscript still count.
    if (isKind<KoCallAddress>(expression)) {
        auto* access = static_cast<KoCallAddress*>(expression);
        if (access->baseExpression() && !isKind<KoCallVar>(access->baseExpression()))
            unite(result, GetChangedVariables(access->baseExpression()));
        unite(result, GetChangedVariables(access->index()));
        return result;
    }
    if (isKind<KoCallField>(expression))
        return GetChangedVariables(static_cast<KoCallField*>(expression)->structureExpression());
    // Calls may write anything; the other kinds are not supported.
    trace_ << "Changed Expression Throw Part\n";
    // Kinds without a case above end here, so a single one of them inside a branch keeps the two
    // ifs apart.
    unsupported(expression);
}

KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoCall* reference) {
    CallList result;
    if (isKind<KoCallVar>(reference)) {
        result.append(reference);
    } else if (isKind<KoCallAddress>(reference)) {
        // The access node stands for the written element and the array's name is not added;
        // ContainsVariable finds the array through rootOf. For a[i++] = 0 the list is a[i++], then
        // i from the subscript.
        result.append(reference);
        auto* access = static_cast<KoCallAddress*>(reference);
        if (access->baseExpression() && !isKind<KoCallVar>(access->baseExpression()))
            unite(result, GetChangedVariables(access->baseExpression()));
        unite(result, GetChangedVariables(access->index()));
    } else if (isKind<KoCste>(reference)) {
        // A constant writes nothing.
    } else if (isKind<KoModifyingUnary>(reference)) {
        return GetChangedVariables(static_cast<KoModifyingUnary*>(reference));
    } else if (isKind<KoAssignment>(reference)) {
        return GetChangedVariables(static_cast<KoAssignment*>(reference));
    } else if (isKind<KoCast>(reference)) {
        return GetChangedVariables(static_cast<KoCast*>(reference));
    } else {
        // A field as target, as in s.f = 1, has no case here and throws, although reading a field
        // is supported by the KoExpression overload.
        unsupported(reference);
    }
    return result;
}

// The target comes first, then the writes inside the value: y = x = 1 gives y from the left and x
// from the nested assignment on the right, and a[i] = x-- gives a[i] and x.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoAssignment* assignment) {
    trace_ << "Start GetChangedVariables KoAssignment\n";
    trace_ << "Left expression is " << assignment->className() << "\n";
    trace_ << "Right expression is " << assignment->className() << "\n";
    CallList result;
    if (isKind<KoCallVar>(assignment->left()))
        result.append(assignment->left());
    else
        result = GetChangedVariables(assignment->left());
    unite(result, GetChangedVariables(assignment->right()));
    return result;
}

KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoModifyingUnary* operation) {
    trace_ << "Start GetChangedVariables KoModifyingUnary\n";
    return GetChangedVariables(operation->operand());
}

// A cast writes nothing of its own, so its list is that of its operand.
KoOiuVisitor::CallList KoOiuVisitor::GetChangedVariables(KoCast* cast) {
    trace_ << "Start GetChangedVariables KoCast\n";
    trace_ << "Left expression is " << cast->className() << "\n";
    trace_ << "Right expression is " << cast->className() << "\n";
    return GetChangedVariables(cast->operand());
}

// Handles fewer kinds than the write analysis: operators with two operands, variables, element
// accesses and integer constants. k == 1 gives k. A condition that writes, such as k++, finds no
// case and throws, and this is what keeps conditions with side effects from being merged.
KoOiuVisitor::CallList KoOiuVisitor::GetUsedVariables(KoExpression* expression) {
    CallList result;
    if (isKind<KoBinary>(expression)) {
        auto* binary = static_cast<KoBinary*>(expression);
        result = GetUsedVariables(binary->left());
        unite(result, GetUsedVariables(binary->right()));
    } else if (isKind<KoCall>(expression)) {
        trace_ << expression->className() << "\n";
        result = GetUsedVariables(static_cast<KoCall*>(expression));
    } else if (!isKind<KoCste>(expression)) {
        trace_ << "Used Expression Throw Part\n";
        unsupported(expression);
    }
    return result;
}

// Every level of an access is listed: a[i][j] gives a[i][j], then a[i], a and i from its base,
// then j. A write to any of these may change the value read.
KoOiuVisitor::CallList KoOiuVisitor::GetUsedVariables(KoCall* reference) {
    CallList result;
    if (isKind<KoCallVar>(reference)) {
        result.append(reference);
    } else if (isKind<KoCallAddress>(reference)) {
        auto* access = static_cast<KoCallAddress*>(reference);
        result.append(reference);
        KoExpression* base = access->baseExpression();
        // The base must be a KoCall for the cast below to hold. The name thrown is the base's, or
        // the access's own when it has no base.
        if (!base || !isKind<KoCall>(base))
            unsupported(base ? base : reference);
        unite(result, GetUsedVariables(static_cast<KoCall*>(base)));
        // The subscript is read too: a[i] > 0 changes when i does.
        if (access->index())
            unite(result, GetUsedVariables(access->index()));
    } else if (!isKind<KoCste>(reference)) {
        unsupported(reference);
    }
    return result;
}

// An empty list on either side gives 0.
int KoOiuVisitor::HasCommonVariable(const CallList& a, const CallList& b) {
    for (KoCall* variable : a)
        if (ContainsVariable(b, variable))
            return 1;
    return 0;
}

// Pairs of plain variables are settled by name; pairs with an element access go through the
// pointer and array tests. With p a pointer, a read of k and a write of p[0] give 1, as p may
// point at k. A read of a[0] and a write of a[5] also give 1, because the subscripts are not
// compared.
int KoOiuVisitor::ContainsVariable(const CallList& list, KoCall* variable) {
    const bool variableIsAccess = isKind<KoCallAddress>(variable);
    const bool variableThroughPointer = accessesThroughPointer(variable);
    for (KoCall* element : list) {
        const bool elementIsAccess = isKind<KoCallAddress>(element);
        if (!elementIsAccess && !variableIsAccess) {
            if (sameName(element, variable))
                return 1;
            // Two plain variables with different names are different objects, so the tests for
            // accesses must not see them.
            continue;
        }
        // What a pointer reaches is not known.
        if (variableThroughPointer || accessesThroughPointer(element))
            return 1;
        // Any two elements of one array may be the same element.
        if (elementIsAccess && variableIsAccess && sameName(rootOf(element), rootOf(variable)))
            return 1;
    }
    // Also reached for a plain variable against an element of a real array: writing a[i] changes
    // neither x nor the address that a stands for.
    return 0;
}

// Identity, not structure: two statements with the same text are different.
int KoOiuVisitor::sameInstruction(KoInstruction* a, KoInstruction* b) {
    return a == b ? 1 : 0;
}

// Both arguments must be KoCallAddress, since the casts do not check. sameExpression makes sure of
// it by comparing class names first.
int KoOiuVisitor::sameCallAddress(KoExpression* a, KoExpression* b) {
    auto* first = static_cast<KoCallAddress*>(a);
    auto* second = static_cast<KoCallAddress*>(b);
    return sameExpression(first->baseExpression(), second->baseExpression()) &&
                   sameExpression(first->index(), second->index())
               ? 1
               : 0;
}

// Operands are compared in place, so a + b and b + a differ; such a miss only costs a merge. k > 0
// against k > 0 passes by class name, then by variable name, then by constant value.
int KoOiuVisitor::sameExpression(KoExpression* a, KoExpression* b) {
    if (!a || !b)
        return a == b ? 1 : 0;
    // Equal class names are what allow the casts of `b` below, since only the kind of `a` is
    // tested.
    if (a->className() != b->className())
        return 0;
    if (isKind<KoBinary>(a)) {
        auto* x = static_cast<KoBinary*>(a);
        auto* y = static_cast<KoBinary*>(b);
        return sameExpression(x->left(), y->left()) && sameExpression(x->right(), y->right()) ? 1 : 0;
    }
    if (isKind<KoUnary>(a))
        return sameExpression(static_cast<KoUnary*>(a)->operand(), static_cast<KoUnary*>(b)->operand());
    if (isKind<KoCallVar>(a))
        return sameName(a, b) ? 1 : 0;
    if (isKind<KoCallAddress>(a))
        return sameCallAddress(a, b);
    if (isKind<KoCallField>(a)) {
        auto* x = static_cast<KoCallField*>(a);
        auto* y = static_cast<KoCallField*>(b);
        return x->fieldName() == y->fieldName() &&
                       sameExpression(x->structureExpression(), y->structureExpression())
                   ? 1
                   : 0;
    }
    if (isKind<KoModifyingUnary>(a))
        return sameExpression(static_cast<KoModifyingUnary*>(a)->operand(),
                              static_cast<KoModifyingUnary*>(b)->operand());
    if (isKind<KoAssignment>(a)) {
        auto* x = static_cast<KoAssignment*>(a);
        auto* y = static_cast<KoAssignment*>(b);
        return sameExpression(x->left(), y->left()) && sameExpression(x->right(), y->right()) ? 1 : 0;
    }
    if (isKind<KoCast>(a))
        return sameExpression(static_cast<KoCast*>(a)->operand(), static_cast<KoCast*>(b)->operand());
    if (isKind<KoCste>(a))
        return static_cast<KoCste*>(a)->value() == static_cast<KoCste*>(b)->value() ? 1 : 0;
    if (isKind<KoCsteFloat>(a))
        return static_cast<KoCsteFloat*>(a)->value() == static_cast<KoCsteFloat*>(b)->value() ? 1 : 0;
    // A kind without a case is unequal even to itself, so an unknown condition blocks a merge.
    return 0;
}

int KoOiuVisitor::AppendBlock(KoBlock* target, KoBlock* source) {
    // As a nested block the declared names keep their own scope and cannot clash with those of the
    // target. tryMerge refuses declaring blocks beforehand, so its calls take the path below.
    if (source->hasDeclarations()) {
        // The source stays with its statement, emptied; its content goes in as one block.
        target->addInstruction(transplantBlock(source));
        return 1;
    }
    // The statements change hands: the emptied source must not delete them.
    const RWTPtrDlist<KoInstruction> statements = source->instructions();
    // Clearing comes after the copy, or the loop would find nothing to move. The order is kept: A,
    // B joined by C, D gives A, B, C, D.
    source->instructions().clear();
    for (KoInstruction* statement : statements)
        target->addInstruction(statement);
    return 1;
}
