/*
 * Flattens nested if statements into chains of branches. The walk goes down through blocks, loops
 * and switch groups; at an if statement it collects the conditions and bodies of the whole else-if
 * sequence into one chain, stores the chain on the first statement, and then continues into the
 * branch bodies. The later ifs of a sequence are absorbed as branches and are not visited as
 * statements, so this walk gives them no chain of their own.
 */
#include "KoIfChainGrouper.h"

#include "KoBlock.h"
#include "KoCase.h"
#include "KoCases.h"
#include "KoDoWhile.h"
#include "KoExprInstr.h"
#include "KoFor.h"
#include "KoIfElseIfElse.h"
#include "KoIfThen.h"
#include "KoIfThenElse.h"
#include "KoSwitch.h"
#include "KoWhile.h"

void KoIfChainGrouper::visitKoBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

// Derived kinds are tested before their bases, since isA answers for the bases too.
void KoIfChainGrouper::visitKoInstruction(KoInstruction* statement) {
    // Kinds not listed are passed over without a message. The statement must not be null, unlike a
    // block.
    if (statement->isA("KoExprInstr"))
        visitKoExprInstr(static_cast<KoExprInstr*>(statement));
    else if (statement->isA("KoBlock"))
        visitKoBlock(static_cast<KoBlock*>(statement));
    else if (statement->isA("KoConditional"))
        visitKoConditional(static_cast<KoConditional*>(statement));
    else if (statement->isA("KoLoop"))
        visitKoLoop(static_cast<KoLoop*>(statement));
    else if (statement->isA("KoSwitch"))
        visitKoSwitch(static_cast<KoSwitch*>(statement));
}

void KoIfChainGrouper::visitKoConditional(KoConditional* statement) {
    if (statement->isA("KoIfThen"))
        visitKoIfThen(static_cast<KoIfThen*>(statement));
    else if (statement->isA("KoIfThenElse"))
        visitKoIfThenElse(static_cast<KoIfThenElse*>(statement));
}

void KoIfChainGrouper::visitKoLoop(KoLoop* loop) {
    if (loop->isA("KoWhile"))
        visitKoWhile(static_cast<KoWhile*>(loop));
    else if (loop->isA("KoDoWhile"))
        visitKoDoWhile(static_cast<KoDoWhile*>(loop));
    else if (loop->isA("KoFor"))
        visitKoFor(static_cast<KoFor*>(loop));
}

void KoIfChainGrouper::visitKoFor(KoFor* loop) {
    visitKoBlock(loop->body());
}

void KoIfChainGrouper::visitKoWhile(KoWhile* loop) {
    visitKoBlock(loop->body());
}

void KoIfChainGrouper::visitKoDoWhile(KoDoWhile* loop) {
    visitKoBlock(loop->body());
}

void KoIfChainGrouper::visitKoSwitch(KoSwitch* statement) {
    // A switch without cases has nothing to walk.
    if (!statement->cases())
        return;
    // Only the bodies can contain if statements, so the labels are left out.
    for (KoCase* group : statement->cases()->caseGroups())
        visitKoBlock(group->body());
}

void KoIfChainGrouper::visitKoIfThen(KoIfThen* statement) {
    auto* chain = new KoIfElseIfElse(statement->container());
    // The chain receives the statement's own block and condition, not copies.
    chain->addBranch(statement->thenBlock(), statement->condition(), statement->getLine());
    // Stored before the bodies are visited; ifs nested in them get their own chains.
    statement->setChain(chain);
    visitBranches(chain);
}

// An else block whose only statement is an if statement continues the chain, braces or not.
void KoIfChainGrouper::visitKoIfThenElse(KoIfThenElse* statement) {
    auto* chain = new KoIfElseIfElse(statement->container());
    chain->addBranch(statement->thenBlock(), statement->condition(), statement->ifLine());
    KoBlock* elseBlock = statement->elseBlock();
    int elseLine = statement->elseLine();
    // For if (a) A else if (b) B else C, the branch for a is already in. The first pass finds the
    // inner if-else, adds the branch for b and moves elseBlock on to C; the second finds no if
    // there and adds C without a condition. The chain ends with three branches.
    for (;;) {
        // An else block with two statements, such as an if followed by an assignment, does not
        // continue the chain: merging it would lose the second statement.
        KoInstruction* only = elseBlock && elseBlock->instructions().entries() == 1
                                  ? elseBlock->instructions().first()
                                  : nullptr;
        if (only && only->isA("KoIfThen")) {
            auto* next = static_cast<KoIfThen*>(only);
            chain->addBranch(next->thenBlock(), next->condition(), next->getLine());
            // An if without an else ends the chain, so no closing branch is added.
            break;
        }
        if (only && only->isA("KoIfThenElse")) {
            auto* next = static_cast<KoIfThenElse*>(only);
            chain->addBranch(next->thenBlock(), next->condition(), next->ifLine());
            // Block and line move on together, so the closing branch is recorded with the line of
            // the innermost else.
            elseBlock = next->elseBlock();
            elseLine = next->elseLine();
            continue;
        }
        // The null condition marks the closing else, which is how the chain's printing recognises
        // it.
        chain->addBranch(elseBlock, nullptr, elseLine);
        break;
    }
    statement->setChain(chain);
    visitBranches(chain);
}

// Visits the bodies by way of the chain, which reaches those of the absorbed ifs as well.
void KoIfChainGrouper::visitBranches(KoIfElseIfElse* chain) {
    for (int i = 0; i < chain->branchCount(); ++i)
        visitKoBlock(chain->branchBody(i));
}
