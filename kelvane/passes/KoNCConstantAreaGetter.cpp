/*
 * Finds the run of statements after an assignment in which target and value stay unchanged.
 * scanForward hands the statements of a block to check one at a time; the statement visits append
 * to the area and report through pass or jumpStop, or leave the verdict to the expression visits.
 * That verdict travels in ok_, which is cleared before each accept. A plain new assignment of the
 * target ends the area through stop, other obstacles through jumpStop, and jumped_ tells the two
 * apart afterwards. Nested blocks are judged by a separate getter, so their statements do not
 * enter this area.
 */
#include "passes/KoNCConstantAreaGetter.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoUnkown.h"
#include "passes/KoExactComparator.h"
#include "passes/KoJumpDetector.h"
#include "passes/KoModelWalk.h"
#include "passes/KoNCChangedVarCollector.h"
#include "passes/KoNCUsedVarCollector.h"
#include "passes/KoScopeFinder.h"

using KoAssignmentSafety::Effects;

KoNCConstantAreaGetter::KoNCConstantAreaGetter(KoCall* target, KoExpression* value)
    : target_(target), value_(value), scopeLimit_(KoScopeFinder::scopeOfCall(target)) {
    // Only a bare variable sets targetVariable_. For a target such as a[i], writes to the target
    // are found through the reference sets instead.
    if (target && isKind<KoCallVar>(target))
        targetVariable_ = KoModelWalk::variableOf(static_cast<KoCallVar*>(target));
    if (value)
        valueReads_ = KoAssignmentSafety::readsOf(value);
}

bool KoNCConstantAreaGetter::check(KoInstruction* statement) {
    ok_ = false;
    if (statement)
        statement->accept(*this);
    return ok_;
}

bool KoNCConstantAreaGetter::checkExpression(KoExpression* expression) {
    // ok_ is shared with the statement level and overwritten by each check, so a visit that checks
    // several operands must settle it at the end. A null expression fails.
    ok_ = false;
    if (expression)
        expression->accept(*this);
    return ok_;
}

bool KoNCConstantAreaGetter::scanForward(KoBlock* block, KoInstruction* statement) {
    jumped_ = 0;
    cleanStop_ = false;
    ranToEnd_ = false;
    // False means that there was nothing to scan from. A scan that stops early still returns true,
    // and the caller reads the flags and the area to learn how it ended.
    if (!block || !isKind<KoBlock>(block))
        return false;
    RWTPtrDlist<KoInstruction> snapshot = block->instructions();
    size_t start = 0;
    if (statement) {
        size_t position = snapshot.index(statement);
        if (position == RWTPtrDlist<KoInstruction>::npos)
            return false;
        // The scan starts behind the given statement, so the assignment being followed is not part
        // of its own area.
        start = position + 1;
    }
    for (size_t i = start; i < snapshot.entries(); ++i)
        if (!check(snapshot.at(i))) {
            cleanStop_ = !jumped_;
            return true;
        }
    ranToEnd_ = true;
    if (!statement)
        return true;
    // In the block that defines the target its scope ends, and climbing further would reach code
    // where the variable does not exist.
    if (block == scopeLimit_ || (targetVariable_ && block->definitions().contains(targetVariable_))) {
        reachedScopeEnd_ = true;
        return true;
    }
    // A plain nested block continues in the block around it; a branch, a loop body or a function body
    // ends the area: what follows it may run without this assignment having run.
    KoInstruction* outer = block->container();
    // The recursive scan resets the stop flags but goes on filling the same area. For { x = 1; y =
    // x; } z = x; with x defined outside, the area becomes y = x and z = x.
    if (outer && isKind<KoBlock>(outer) && static_cast<KoBlock*>(outer)->instructions().contains(block))
        return scanForward(static_cast<KoBlock*>(outer), block);
    return true;
}

bool KoNCConstantAreaGetter::interferes(const Effects& effects, bool countTarget) const {
    // Passing null for the variable leaves writes to the target out of the test, for the caller
    // that handles them itself.
    return KoAssignmentSafety::interferes(effects, countTarget ? targetVariable_ : nullptr, valueReads_);
}

bool KoNCConstantAreaGetter::headerClashes(KoInstruction* written, KoExpression* condition) const {
    KoNCUsedVarCollector reads(&plain_);
    reads.walk(target_);
    KoNCChangedVarCollector writes(&plain_);
    if (written)
        writes.walk(written);
    if (condition)
        writes.walk(condition);
    // Two separate tests: clash finds writes to what the target itself reads, such as the i of
    // a[i], and targetWrite finds writes to the target.
    KoCallSet clash = reads * writes;
    KoCallSet targetWrite = writes;
    targetWrite.intersect(target_);
    return !clash.isEmpty() || !targetWrite.isEmpty();
}

bool KoNCConstantAreaGetter::nestedScanPasses(KoBlock* block) const {
    if (!block)
        return true;
    // The block has to run to its end; a clean stop inside is not enough. In if (k) { x = 2; } the
    // code after the if may see either value. The null start keeps the nested scan from climbing
    // out.
    KoNCConstantAreaGetter nested(target_, value_);
    nested.scopeLimit_ = scopeLimit_;
    return nested.scanForward(block, nullptr) && nested.ranToEnd();
}

// Statements

void KoNCConstantAreaGetter::visitKoInstruction(KoInstruction* statement) {
    area_.append(statement);
    pass();
}

void KoNCConstantAreaGetter::visitKoUnkown(KoUnkown* statement) {
    // The statement is appended even though it stops the area, because the unfolder drops the last
    // entry after a jump stop and would otherwise lose one that had passed.
    area_.append(statement);
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoBreak(KoBreak* statement) {
    area_.append(statement);
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoContinue(KoContinue* statement) {
    area_.append(statement);
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoReturn(KoReturn* statement) {
    area_.append(statement);
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoComment(KoComment* statement) {
    area_.append(statement);
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoExprInstr(KoExprInstr* statement) {
    area_.append(statement);
    // A plain assignment of the target is the clean stop the expression rules find; any other write of
    // it (s.f = 1, x++, y = x = 1) ends the area here.
    bool assignsTarget = false;
    // Only a lone x = 1 qualifies. In a statement with two expressions a write of the target is
    // counted as interference and becomes a jump stop.
    if (statement->expressions().entries() == 1 && isKind<KoAssignment>(statement->expressions().first())) {
        KoCall* left = static_cast<KoAssignment*>(statement->expressions().first())->left();
        assignsTarget = left && isKind<KoCallVar>(left) && exact_.sameCall(left, target_);
    }
    if (interferes(KoAssignmentSafety::effectsOf(statement), !assignsTarget)) {
        jumpStop();
        return;
    }
    RWTPtrDlist<KoExpression> expressions = statement->expressions();
    for (KoExpression* expression : expressions)
        if (!checkExpression(expression))
            return;
    pass();
}

void KoNCConstantAreaGetter::visitKoBlock(KoBlock* block) {
    area_.append(block);
    if (nestedScanPasses(block))
        pass();
    else
        jumpStop();
}

void KoNCConstantAreaGetter::visitKoSwitch(KoSwitch* statement) {
    area_.append(statement);
    if (interferes(KoAssignmentSafety::effectsOf(statement), true)) {
        jumpStop();
        return;
    }
    // The cases are not scanned one by one; the switch is judged as a whole. KoJumpDetector also
    // reports break, so a switch with a break in a case ends the area.
    KoNCUsedVarCollector reads(&plain_);
    reads.walk(target_);
    reads.walk(statement);
    KoNCChangedVarCollector writes(&plain_);
    writes.walk(statement);
    KoCallSet targetWrite = writes;
    targetWrite.intersect(target_);
    KoJumpDetector jumps(&plain_);
    jumps.walk(statement);
    if (!(reads * writes).isEmpty() || !targetWrite.isEmpty() || jumps.jumpFound())
        jumpStop();
    else
        pass();
}

void KoNCConstantAreaGetter::visitKoConditional(KoConditional* statement) {
    area_.append(statement);
    if (interferes(KoAssignmentSafety::effectsOf(statement->condition()), true) ||
        headerClashes(nullptr, statement->condition())) {
        jumpStop();
        return;
    }
    bool passes = true;
    if (isKind<KoIfThenElse>(statement)) {
        auto* branches = static_cast<KoIfThenElse*>(statement);
        // Both branches must run to their end, since either may be the one taken before the
        // statements that follow.
        passes = nestedScanPasses(branches->thenBlock()) && nestedScanPasses(branches->elseBlock());
    } else if (isKind<KoIfThen>(statement)) {
        passes = nestedScanPasses(static_cast<KoIfThen*>(statement)->thenBlock());
    } else {
        passes = false;
    }
    if (passes)
        pass();
    else
        jumpStop();
}

// A loop runs its header and body again and again: nothing in it may write the target or what the
// value reads, the condition and the step included.
void KoNCConstantAreaGetter::visitKoLoop(KoLoop* loop) {
    area_.append(loop);
    KoInstruction* header = nullptr;
    KoInstruction* step = nullptr;
    if (isKind<KoFor>(loop)) {
        header = static_cast<KoFor*>(loop)->init();
        step = static_cast<KoFor*>(loop)->step();
    }
    // In while (k) { y = x; x = 2; } the first round reads the followed value but the second reads
    // 2, so the whole loop has to stop the area.
    if (interferes(KoAssignmentSafety::effectsOf(loop), true) || headerClashes(header, loop->condition()) ||
        (step && headerClashes(step, nullptr)) || !nestedScanPasses(loop->body()))
        jumpStop();
    else
        pass();
}

// Expressions

void KoNCConstantAreaGetter::visitKoExpression(KoExpression*) {
    pass();
}

void KoNCConstantAreaGetter::visitKoCall(KoCall*) {
    pass();
}

void KoNCConstantAreaGetter::visitKoAssignment(KoAssignment* assignment) {
    KoNCChangedVarCollector written(&plain_);
    written.walk(assignment);
    // An assignment with a second write inside, such as y = x = 1, is not taken apart.
    if (written.entries() > 1) {
        jumpStop();
        return;
    }
    KoNCUsedVarCollector targetReads(&plain_);
    targetReads.walk(target_);
    // For a target a[i], a write to i makes the same text name another element.
    if (!(targetReads * written).isEmpty()) {
        jumpStop();
        return;
    }
    KoNCUsedVarCollector reads(&plain_);
    reads.walk(assignment);
    // This also ends the area at y = y + 1, even where y has nothing to do with the target.
    if (!(reads * written).isEmpty()) {
        jumpStop();
        return;
    }
    if (exact_.sameCall(assignment->left(), target_))
        stop();
    else
        pass();
}

void KoNCConstantAreaGetter::visitKoModifyingUnary(KoModifyingUnary* reference) {
    // Only the target is tested here. An increment of something the value reads is caught earlier,
    // by the effects test in visitKoExprInstr.
    if (exact_.sameCall(reference->operand(), target_))
        jumpStop();
    else
        pass();
}

void KoNCConstantAreaGetter::visitKoCallFx(KoCallFx*) {
    jumpStop();
}

void KoNCConstantAreaGetter::visitKoCast(KoCast* cast) {
    // No verdict of its own: ok_ stays as the operand left it.
    checkExpression(cast->operand());
}

void KoNCConstantAreaGetter::visitKoUnary(KoUnary* expression) {
    checkExpression(expression->operand());
}

void KoNCConstantAreaGetter::visitKoBinary(KoBinary* expression) {
    bool left = checkExpression(expression->left());
    bool right = checkExpression(expression->right());
    // The second check overwrites ok_, so without this line a failing left operand would be
    // forgotten when the right one passes.
    ok_ = left && right;
}

void KoNCConstantAreaGetter::visitKoQuestion(KoQuestion* expression) {
    // An arm may not be evaluated, so even a plain assignment of the target inside one becomes a
    // jump stop and not a clean one.
    if (checkExpression(expression->condition()) && checkExpression(expression->thenExpression()) &&
        checkExpression(expression->elseExpression()))
        pass();
    else
        jumpStop();
}
