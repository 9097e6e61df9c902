/*
 * Rewrites an if-else in place. All guards come first and return with the model untouched; after
 * them the replacement is built from clones and put into the block. Clones are needed because the
 * old if keeps its own condition, target and values until the visitor is destroyed. The type
 * helpers settle between them whether the arms need a cast, whether that cast can be written, and
 * whether it names the right type in that block.
 */
#include "passes/KoIfReplacerVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoQuestion.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoIfThenElse.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoExactComparator.h"
#include "passes/KoModelWalk.h"
#include "passes/KoProfiler.h"

KoIfReplacerVisitor::~KoIfReplacerVisitor() {
    replacedIfs_.clearAndDestroy();
}

namespace {

// The one assignment that is the whole of the branch, or null.
KoAssignment* soleAssignment(KoBlock* branch) {
    // A declaration has no place inside a conditional expression, so a branch that holds one is
    // refused, as is a branch with no statement or with several.
    if (!branch || branch->hasDeclarations() || branch->instructions().entries() != 1)
        return nullptr;
    KoInstruction* statement = branch->instructions().first();
    if (!isKind<KoExprInstr>(statement))
        return nullptr;
    auto& expressions = static_cast<KoExprInstr*>(statement)->expressions();
    if (expressions.entries() != 1 || !isKind<KoAssignment>(expressions.first()))
        return nullptr;
    return static_cast<KoAssignment*>(expressions.first());
}

// Whether both values certainly have one type: int, or the declared type of two variables.
bool sameValueType(KoExpression* a, KoExpression* b) {
    // When neither value would need a cast to int, both are taken to be int. The variables' types
    // below are compared by pointer, so two equal types held as separate objects count as
    // different.
    KoBasicType* intType = a->program().types().intType;
    if (KoAssignmentSafety::castTypeFor(intType, a) == nullptr &&
        KoAssignmentSafety::castTypeFor(intType, b) == nullptr)
        return true;
    if (isKind<KoCallVar>(a) && isKind<KoCallVar>(b)) {
        KoDefVar* x = KoModelWalk::variableOf(static_cast<KoCallVar*>(a));
        KoDefVar* y = KoModelWalk::variableOf(static_cast<KoCallVar*>(b));
        return x && y && x->getType() == y->getType();
    }
    return false;
}

// Whether a cast to the type can be written.
bool castable(KoType* type) {
    KoType* stripped = KoAssignmentSafety::strippedType(type);
    if (!stripped)
        return false;
    if (isKind<KoBasicType>(stripped) || isKind<KoEnum>(stripped) || isKind<KoStructure>(stripped) ||
        isKind<KoUnion>(stripped))
        return true;
    if (isKind<KoPointer>(stripped) && !isKind<KoFNPointer>(stripped)) {
        KoType* pointee = static_cast<KoPointer*>(stripped)->pointee();
        return !pointee || !pointee->composesDeclarator();
    }
    return false;
}

// A copy of the value, cast to the target's type where needed.
KoExpression* armFor(KoType* targetType, KoExpression* value) {
    // A null targetType means the caller found both arms to be of one type. Otherwise the question
    // is put for the original value, and the cast wraps the copy.
    KoExpression* copy = value->clone();
    if (!targetType)
        return copy;
    if (KoType* type = KoAssignmentSafety::castTypeFor(targetType, value))
        return new KoCast(value->program(), copy, type);
    return copy;
}

} // namespace

void KoIfReplacerVisitor::visitKoIfThenElse(KoIfThenElse* statement) {
    KoAssignment* first = soleAssignment(statement->thenBlock());
    KoAssignment* second = soleAssignment(statement->elseBlock());
    if (!first || !second || !first->left() || !second->left() || !first->right() || !second->right())
        return;
    // The exact comparison is needed here: a[i] = 1 and a[j] = 2 must not be merged into one
    // target.
    if (!KoExactComparator().sameCall(first->left(), second->left()))
        return;
    // The target is evaluated once either way; the condition must not change what the target names.
    KoExpression* condition = statement->condition();
    if (!condition || hasSideEffects(condition) || hasSideEffects(first->left()))
        return;
    KoType* targetType = KoAssignmentSafety::referenceType(first->left());
    if (!sameValueType(first->right(), second->right()) && !castable(targetType))
        return;
    // Null switches off the casts in armFor and the name check below: two int values give plain x
    // = k ? a : b.
    if (sameValueType(first->right(), second->right()))
        targetType = nullptr;

    KoInstruction* holder = statement->container();
    if (!holder || !isKind<KoBlock>(holder))
        return;
    auto* block = static_cast<KoBlock*>(holder);
    // The arms' casts stand in this block and must name the target's type from here.
    if (targetType && !KoAssignmentSafety::castNamesTypeAt(targetType, block))
        return;
    size_t position = block->instructions().index(statement);
    if (position == RWTPtrDlist<KoInstruction>::npos)
        return;

    // Every early return lies above this point, so none of them has new nodes to delete.
    auto* choice = new KoQuestion(statement->program(), condition->clone(),
                                  armFor(targetType, first->right()), armFor(targetType, second->right()));
    auto* assignment =
        new KoAssignment(statement->program(), block, static_cast<KoCall*>(first->left()->clone()), choice);
    auto* replacement = new KoExprInstr(statement->program(), block, RWTPtrDlist<KoExpression>());
    replacement->addExpression(assignment);
    // The assignment takes the index of the if: with the if at 3, the assignment stands at 3 and
    // the if moves to 4, where it waits for the visitor's destructor.
    block->instructions().insertAt(position, replacement);
    replacement->setContainer(block);
    replacement->setLine(statement->getLine());

    replacedIfs_.append(statement);
    pass_.setModified(1);
    ++context_.counts.ifReplacements;
}
