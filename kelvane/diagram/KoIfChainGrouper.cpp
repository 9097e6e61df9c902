#include "diagram/KoIfChainGrouper.h"

#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDoWhile.h"
#include "model/KoFor.h"
#include "model/KoIfElseIfElse.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoKindDispatch.h"
#include "model/KoSwitch.h"
#include "model/KoWhile.h"

void KoIfChainGrouper::visitKoBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

void KoIfChainGrouper::visitKoInstruction(KoInstruction* statement) {
    KoKindDispatch::statement(*this, statement);
}

void KoIfChainGrouper::visitKoConditional(KoConditional* statement) {
    KoKindDispatch::conditional(*this, statement);
}

void KoIfChainGrouper::visitKoLoop(KoLoop* loop) {
    KoKindDispatch::loop(*this, loop);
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
    if (!statement->cases())
        return;
    for (KoCase* group : statement->cases()->caseGroups())
        visitKoBlock(group->body());
}

void KoIfChainGrouper::visitKoIfThen(KoIfThen* statement) {
    auto* chain = new KoIfElseIfElse(statement->program(), statement->container());
    chain->addBranch(statement->thenBlock(), statement->condition(), statement->getLine());
    statement->setChain(chain);
    visitBranches(chain);
}

// An else block whose only statement is an if statement continues the chain, braces or not.
void KoIfChainGrouper::visitKoIfThenElse(KoIfThenElse* statement) {
    auto* chain = new KoIfElseIfElse(statement->program(), statement->container());
    chain->addBranch(statement->thenBlock(), statement->condition(), statement->ifLine());
    KoBlock* elseBlock = statement->elseBlock();
    int elseLine = statement->elseLine();
    for (;;) {
        KoInstruction* only = elseBlock && elseBlock->instructions().entries() == 1
                                  ? elseBlock->instructions().first()
                                  : nullptr;
        if (only && isKind<KoIfThen>(only)) {
            auto* next = static_cast<KoIfThen*>(only);
            chain->addBranch(next->thenBlock(), next->condition(), next->getLine());
            break;
        }
        if (only && isKind<KoIfThenElse>(only)) {
            auto* next = static_cast<KoIfThenElse*>(only);
            chain->addBranch(next->thenBlock(), next->condition(), next->ifLine());
            elseBlock = next->elseBlock();
            elseLine = next->elseLine();
            continue;
        }
        chain->addBranch(elseBlock, nullptr, elseLine);
        break;
    }
    statement->setChain(chain);
    visitBranches(chain);
}

void KoIfChainGrouper::visitBranches(KoIfElseIfElse* chain) {
    for (int i = 0; i < chain->branchCount(); ++i)
        visitKoBlock(chain->branchBody(i));
}
