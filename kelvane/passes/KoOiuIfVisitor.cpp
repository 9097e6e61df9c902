/*
 * Fuses two neighbouring ifs by moving the statements of one into the other and deleting the
 * emptied one. Both visitor overrides lead to visit, which reports progress, calls tryMerge and
 * turns a class name thrown by the inherited analyses into a plain refusal. tryMerge settles the
 * structural questions first, then runs the read and write analyses, and changes the tree only
 * after the last of them, so a refusal or a throw from an analysis leaves the block as it was.
 * After a merge `first` may have been deleted, so a caller must not touch it again.
 */
#include "passes/KoOiuIfVisitor.h"

#include "RWCString.h"
#include "common/OutputProgress.h"
#include "common/RunContext.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "passes/CodeTraits.h"
#include "passes/KoProfiler.h"

#include <iostream>
#include <sstream>
#include <string>

KoOiuIfVisitor::KoOiuIfVisitor(KoProfiler& pass, RunContext& context)
    : KoOiuVisitor(context.trace()), pass_(pass), context_(context) {}

namespace {

// Leaves the step behind in the progress file, so that a crash names it.
void step(ProgressSink& progress, std::string_view prefix, std::string_view point) {
    // The text is worded as a failure in advance: prefix "(ie)" and point "(in if1)" give
    // "最適化(KoOiuIf)(ie)(in if1)にエラーが発生しました。", which applies only if the run dies before the next
    // step is reported.
    std::string text = "最適化(KoOiuIf)";
    text += prefix;
    text += point;
    text += "にエラーが発生しました。";
    reportOutputStage(progress, text, {});
}

std::string sourceText(KoExpression* expression) {
    SourceText text;
    if (expression)
        expression->printSource(text);
    return text.str();
}

KoBlock* thenOf(KoConditional* statement) {
    return isKind<KoIfThenElse>(statement) ? static_cast<KoIfThenElse*>(statement)->thenBlock()
                                           : static_cast<KoIfThen*>(statement)->thenBlock();
}

KoBlock* elseOf(KoConditional* statement) {
    return isKind<KoIfThenElse>(statement) ? static_cast<KoIfThenElse*>(statement)->elseBlock() : nullptr;
}

bool declares(KoBlock* block) {
    return block && block->hasDeclarations();
}

// Moves the statements of `source` to the front of `target`.
void prependStatements(KoBlock* target, KoBlock* source) {
    // Copied because the next line empties the source; the loop needs the pointers after that.
    const RWTPtrDlist<KoInstruction> statements = source->instructions();
    source->instructions().clear();
    size_t position = 0;
    for (KoInstruction* statement : statements) {
        // The rising position keeps the order: A1, A2 put before B1 gives A1, A2, B1. Inserting at
        // 0 each time would reverse them.
        target->instructions().insertAt(position++, statement);
        statement->setContainer(target);
    }
}

} // namespace

void KoOiuIfVisitor::visitKoIfThen(KoIfThen* first) {
    visit(first, "");
}

void KoOiuIfVisitor::visitKoIfThenElse(KoIfThenElse* first) {
    visit(first, "(ie)");
}

void KoOiuIfVisitor::visit(KoConditional* first, std::string_view prefix) {
    try {
        step(context_.progress(), prefix, "(in init)");
        if (tryMerge(first, prefix)) {
            pass_.setModified(1);
            ++context_.counts.ifMerges;
        }
    } catch (const RWCString& className) {
        // "(out all)" is not reported on this path, so the last step reported still tells how far
        // the analysis came.
        context_.trace() << "(DEBUG)STOP OiuIfVisitor >> " << className << "\n";
        return;
    }
    step(context_.progress(), prefix, "(out all)");
}

bool KoOiuIfVisitor::tryMerge(KoConditional* first, std::string_view prefix) {
    KoInstruction* container = first->container();
    if (!container || !isKind<KoBlock>(container))
        return false;
    auto* block = static_cast<KoBlock*>(container);
    const RWTPtrDlist<KoInstruction> statements = block->instructions();
    const size_t position = statements.index(first);
    // `first` needs a direct successor: with 3 entries, position 2 gives 3 >= 3 and stops. Any
    // other statement between two ifs keeps them apart.
    if (position == RWTPtrDlist<KoInstruction>::npos || position + 1 >= statements.entries())
        return false;
    step(context_.progress(), prefix, "(in if1)");
    KoInstruction* next = statements.at(position + 1);
    const bool secondHasElse = isKind<KoIfThenElse>(next);
    if (!isKind<KoIfThen>(next) && !secondHasElse)
        return false;
    auto* second = static_cast<KoConditional*>(next);
    step(context_.progress(), prefix, secondHasElse ? "(in elseif2)" : "(in if2)");

    // Equal conditions: the same structure and the same C text, so that 1 and 1u are told apart.
    if (!sameExpression(first->condition(), second->condition()) ||
        sourceText(first->condition()) != sourceText(second->condition()))
        return false;
    const bool firstHasElse = isKind<KoIfThenElse>(first);
    KoBlock* a = thenOf(first);
    KoBlock* b = thenOf(second);
    KoBlock* c = elseOf(first);
    KoBlock* d = elseOf(second);
    // Joined blocks share one scope: a t declared in the first block would hide the outer t that
    // the second one means.
    if (!a || !b || declares(a) || declares(b))
        return false;
    // Else parts are joined only when both exist. A single one stays in its own statement, so its
    // declarations do not matter.
    if (firstHasElse && secondHasElse && (!c || !d || declares(c) || declares(d)))
        return false;
    // A label in the second statement may be a goto's target; nothing is merged across one.
    if (holdsUnknownStatement(b) || (d && holdsUnknownStatement(d)))
        return false;

    step(context_.progress(), prefix, secondHasElse ? "(in elseif3)" : "(in if3)");
    // The condition is evaluated once after the merge: it must read only, and the first statement's
    // branches must not write what it reads.
    CallList used = GetUsedVariables(first->condition());
    step(context_.progress(), prefix, secondHasElse ? "(in elseif3_2)" : "(in if3)");
    // A statement of a kind the analysis does not know throws here, before anything has moved.
    CallList changedThen = GetChangedVariables(a);
    CallList changedElse;
    if (firstHasElse) {
        step(context_.progress(), prefix, secondHasElse ? "(in elseif3_3)" : "(in if3)");
        changedElse = GetChangedVariables(c);
    }
    step(context_.progress(), prefix,
         secondHasElse ? (firstHasElse ? "(in elseif3_4)" : "(in elseif3_3)") : "(in if3)");
    // if (k > 0) k = 0; if (k > 0) B; has k in both lists and is left alone, since the second test
    // must see the new k. Without a first else, changedElse is empty and shares nothing.
    if (HasCommonVariable(used, changedThen) || HasCommonVariable(used, changedElse))
        return false;

    step(context_.progress(), prefix, secondHasElse ? "(in elseif4)" : "(in if4)");
    if (!firstHasElse && secondHasElse) {
        // if (k) A; if (k) B else D: the second statement takes A in front of B and stays.
        prependStatements(b, a);
        delete first;
    } else {
        // if (k) A else C; if (k) B else D becomes if (k) { A B } else { C D }. Without D, C is
        // left untouched.
        AppendBlock(a, b);
        if (firstHasElse && secondHasElse)
            AppendBlock(c, d);
        delete second;
    }
    step(context_.progress(), prefix, secondHasElse ? "(out elseif4)" : "(out if4)");
    step(context_.progress(), prefix, secondHasElse ? "(out elseif3)" : "(out if3)");
    step(context_.progress(), prefix, secondHasElse ? "(out elseif2)" : "(out if2)");
    step(context_.progress(), prefix, "(out if1)");
    return true;
}
