/*
 * Carries an assigned value forward to the reads after it. The visitor rejects assignments whose
 * value cannot be repeated or followed, then unfold asks KoNCConstantAreaGetter how far the value
 * holds and replaces the reads there. An area is changed as a whole or not at all: the reads are
 * counted, a dry run has to replace just as many, and only then does the real run touch the model.
 * If a block or an if ended the area, unfold calls itself on the inside of that statement with a
 * null start.
 */
#include "passes/KoNCAssignmentUnfolder.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoExactComparator.h"
#include "passes/KoModelWalk.h"
#include "passes/KoNCChangedVarCollector.h"
#include "passes/KoNCConstantAreaGetter.h"
#include "passes/KoNCUsedVarCollector.h"
#include "passes/KoProfiler.h"
#include "passes/KoSimpleAssignmentChecker.h"
#include "passes/KoVariableReplacer.h"

#include <vector>

namespace {

// The reads of the variable in the statements: every reference bound to it that is not the target of an
// assignment, in initialisers and sizeof operands too.
int readsOf(KoDefVar* variable, const std::vector<KoInstruction*>& statements) {
    // Matching goes by definition and not by name, so a variable of the same name in an inner
    // block is not counted. In x = x + 1 only the right-hand x counts.
    int reads = 0;
    for (KoInstruction* statement : statements)
        KoModelWalk::statements(statement, [&](KoExpression* e) {
            if (isKind<KoCallVar>(e) && static_cast<KoCallVar*>(e)->definition() == variable &&
                !static_cast<KoCallVar*>(e)->isAssignmentTarget())
                ++reads;
        });
    return reads;
}

// Whether a cast to the type names it in the block and in every block nested in the statements, where
// the copies of the value stand.
bool castNamedThroughout(KoType* type, KoBlock* block, const std::vector<KoInstruction*>& statements) {
    // The outer block is tested as well as the nested ones, because copies may stand directly in
    // it. One block where the type is not named rules out the whole area.
    bool named = KoAssignmentSafety::castNamesTypeAt(type, block);
    for (KoInstruction* statement : statements)
        KoModelWalk::statements(
            statement, [](KoExpression*) {},
            [&](KoInstruction* s) {
                if (named && isKind<KoBlock>(s))
                    named = KoAssignmentSafety::castNamesTypeAt(type, static_cast<KoBlock*>(s));
            });
    return named;
}

} // namespace

void KoNCAssignmentUnfolder::visitKoAssignment(KoAssignment* assignment) {
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(i)にエラーが発生しました。");
    KoSimpleAssignmentChecker simple;
    simple.walk(assignment);
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(i)後にエラーが発生しました。");
    KoNCChangedVarCollector written(&plain_);
    written.walk(assignment);
    KoNCUsedVarCollector read(&exact_);
    read.walk(assignment);
    // An assignment that reads what it writes, such as x = x + 1, is dropped: a copy of x + 1
    // placed later would read the new x.
    if (!(written * read).isEmpty())
        return;
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(i2)後にエラーが発生しました。");
    if (!simple.result())
        return;

    // Only a plain local can be followed: nothing but its own assignments changes it.
    KoCall* left = assignment->left();
    KoExpression* value = assignment->right();
    if (!left || !value || !isKind<KoCallVar>(left))
        return;
    KoDefVar* variable = KoModelWalk::variableOf(static_cast<KoCallVar*>(left));
    if (!KoAssignmentSafety::isPlainLocal(variable) || !KoAssignmentSafety::canStandFor(variable, value))
        return;
    KoAssignmentSafety::Reads reads = KoAssignmentSafety::readsOf(value);
    // Each replaced read evaluates the value again, so a volatile read or a side effect would
    // happen a different number of times than before.
    if (reads.readsVolatile || reads.hasSideEffects || reads.variables.count(variable))
        return;
    // The scan needs a list of following statements, so the statement that holds the assignment
    // must itself stand in a block.
    KoInstruction* statement = assignment->container();
    if (!statement || !statement->container() || !isKind<KoBlock>(statement->container()))
        return;

    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(0)にエラーが発生しました。");
    unfold(assignment, static_cast<KoBlock*>(statement->container()), statement);
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(2)にエラーが発生しました。");
}

void KoNCAssignmentUnfolder::unfold(KoAssignment* assignment, KoBlock* block, KoInstruction* statement) {
    KoCall* left = assignment->left();
    KoExpression* value = assignment->right();
    KoDefVar* variable = KoModelWalk::variableOf(static_cast<KoCallVar*>(left));

    // scanForward returns false for a null block, which lets the recursive calls below pass a
    // branch that does not exist.
    KoNCConstantAreaGetter getter(left, value);
    if (!getter.scanForward(block, statement))
        return;
    // After a jump stop the last entry of the area is the statement that caused it. For y = x; z =
    // x; return x; the area has three entries, two are rewritten, and the return keeps its x.
    size_t count = getter.area().entries();
    if (getter.jumped() && count > 0)
        --count; // the statement that caused a jump stop is never rewritten
    std::vector<KoInstruction*> rewritten;
    for (size_t i = 0; i < count; ++i)
        rewritten.push_back(getter.area().at(i));

    // Nothing in the statements may change what the value reads (the target's own clean stop aside).
    KoAssignmentSafety::Effects effects;
    for (KoInstruction* s : rewritten) {
        KoAssignmentSafety::Effects more = KoAssignmentSafety::effectsOf(s);
        effects.written.insert(more.written.begin(), more.written.end());
        effects.writesMemory |= more.writesMemory;
        effects.calls |= more.calls;
        effects.barrier |= more.barrier;
    }
    // A clean stop is the last statement of the area, so its write of the variable comes after the
    // reads being replaced and does not count against them.
    effects.written.erase(variable);
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(1)にエラーが発生しました。");
    if (KoAssignmentSafety::interferes(effects, nullptr, KoAssignmentSafety::readsOf(value)))
        return;
    // With no reads there is nothing to replace, and a block or if that stopped the area is then
    // not entered either.
    int expected = readsOf(variable, rewritten);
    if (expected == 0)
        return;

    KoType* castType = KoAssignmentSafety::castTypeFor(variable->getType(), value);
    if (castType && !castNamedThroughout(castType, block, rewritten))
        return;
    // This copy, with its cast, is only the pattern for both replacers, so the dry run judges
    // exactly what the real run will insert. It is owned here and deleted on both paths.
    KoExpression* copy = value->deepCopy();
    if (castType)
        copy = new KoCast(value->program(), copy, castType);
    // A read that cannot be replaced (in an initialiser, under sizeof, as a structure operand that the
    // copy cannot stand for) leaves the assignment as it is.
    KoVariableReplacer dryRun(left, copy, true);
    for (KoInstruction* s : rewritten)
        s->accept(dryRun);
    // For y = x + sizeof x two reads are expected but the one under sizeof cannot be replaced, so
    // nothing is changed.
    if (dryRun.refused() || dryRun.replaced() != expected) {
        delete copy;
        return;
    }
    KoVariableReplacer replacer(left, copy);
    for (KoInstruction* s : rewritten)
        s->accept(replacer);
    // Only a jump stop leaves an entry at count. After a clean stop or a scan that ran to its end,
    // count equals the number of entries and there is no stopper.
    KoInstruction* stopper = count < getter.area().entries() ? getter.area().at(count) : nullptr;
    context_.progress().stage("最適化(KoNCAssignmentUnfolder)(delete(rep))にエラーが発生しました。");
    delete copy;
    if (replacer.replaced() == 0)
        return;
    pass_.setModified(1);
    ++context_.counts.unfoldings;
    context_.progress().debug("最適化(KoNCAssignmentUnfolder)にて置き換えしました。");

    if (!stopper)
        return;
    // A block that stopped the area can still hold reads ahead of the point where the value ends.
    // In { y = x; x = 2; z = x; } the read in y = x is replaced, and z = x lies beyond the inner
    // area.
    if (isKind<KoBlock>(stopper)) {
        unfold(assignment, static_cast<KoBlock*>(stopper), nullptr);
    } else if (isKind<KoConditional>(stopper)) {
        auto* conditional = static_cast<KoConditional*>(stopper);
        KoNCUsedVarCollector targetReads(&plain_);
        targetReads.walk(left);
        KoNCChangedVarCollector conditionWrites(&plain_);
        // The condition runs before either branch, so a write in it to the target, or to something
        // the target or the value reads, spoils the value for both.
        if (conditional->condition())
            conditionWrites.walk(conditional->condition());
        KoCallSet targetWrite = conditionWrites;
        targetWrite.intersect(left);
        if (!(targetReads * conditionWrites).isEmpty() || !targetWrite.isEmpty() ||
            KoAssignmentSafety::interferes(KoAssignmentSafety::effectsOf(conditional->condition()), variable,
                                           KoAssignmentSafety::readsOf(value)))
            return;
        // Each branch gets its own scan and its own dry run, so one may be rewritten while the
        // other stays as it is. Conditionals of other kinds are not entered.
        if (isKind<KoIfThenElse>(stopper)) {
            unfold(assignment, static_cast<KoIfThenElse*>(stopper)->thenBlock(), nullptr);
            unfold(assignment, static_cast<KoIfThenElse*>(stopper)->elseBlock(), nullptr);
        } else if (isKind<KoIfThen>(stopper)) {
            unfold(assignment, static_cast<KoIfThen*>(stopper)->thenBlock(), nullptr);
        }
    }
}
