#include "passes/KoOcsIfVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoReturn.h"
#include "passes/BlockTransplant.h"
#include "passes/CodeTraits.h"
#include "passes/IntegerConstant.h"
#include "passes/KoModelWalk.h"
#include "passes/KoProfiler.h"

#include <optional>
#include <set>

namespace {

// The truth of the condition when it is an integer constant whose value is known.
std::optional<bool> constantTruth(KoConditional* statement) {
    std::optional<IntegerConstant> constant = integerConstant(statement->condition());
    if (!constant)
        return std::nullopt;
    return constant->bits != 0;
}

} // namespace

KoOcsIfVisitor::~KoOcsIfVisitor() {
    // A return statement does not own its value, which its copies share. The values of the returns in
    // the dropped branches that no other return is left to share go with them, so that the variables
    // they read no longer count them among their uses.
    std::set<KoExpression*> values;
    for (KoConditional* statement : removedIfs_)
        KoModelWalk::statements(
            statement, [](KoExpression*) {},
            [&](KoInstruction* s) {
                auto* returned = isKind<KoReturn>(s) ? static_cast<KoReturn*>(s)->expression() : nullptr;
                if (returned && returned->container() == s)
                    values.insert(returned);
            });
    for (size_t n = removedIfs_.entries(); n > 0; --n)
        delete removedIfs_.removeFirst();
    for (KoExpression* value : values)
        if (!value->container())
            delete value;
}

bool KoOcsIfVisitor::replace(KoConditional* statement, KoBlock* kept, KoBlock* dropped) {
    KoInstruction* container = statement->container();
    if (!container || !isKind<KoBlock>(container))
        return false;
    auto* block = static_cast<KoBlock*>(container);
    if (!block->instructions().contains(statement))
        return false;
    // A label in the dropped branch may be the target of a goto elsewhere.
    if (dropped && holdsUnknownStatement(dropped))
        return false;
    if (kept) {
        // A branch that declares anything goes in whole, as a block of its own; the emptied branch
        // stays with the statement and goes with it.
        block->replaceInstruction(statement, kept->hasDeclarations() ? transplantBlock(kept) : kept);
    } else {
        block->instructions().remove(statement);
    }
    return true;
}

void KoOcsIfVisitor::removed(KoConditional* statement) {
    // Out of its block: it must not reach back into a block that may be deleted before it.
    statement->setContainer(nullptr);
    pass_.setModified(1);
    ++context_.counts.foldedIfs;
    removedIfs_.append(statement);
}

void KoOcsIfVisitor::visitKoIfThen(KoIfThen* statement) {
    std::optional<bool> truth = constantTruth(statement);
    if (!truth)
        return;
    KoBlock* branch = statement->thenBlock();
    if (!replace(statement, *truth ? branch : nullptr, *truth ? nullptr : branch))
        return;
    removed(statement);
}

void KoOcsIfVisitor::visitKoIfThenElse(KoIfThenElse* statement) {
    std::optional<bool> truth = constantTruth(statement);
    if (!truth)
        return;
    KoBlock* kept = *truth ? statement->thenBlock() : statement->elseBlock();
    KoBlock* dropped = *truth ? statement->elseBlock() : statement->thenBlock();
    if (!replace(statement, kept, dropped))
        return;
    removed(statement);
}
