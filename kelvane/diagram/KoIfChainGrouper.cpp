#include "diagram/KoIfChainGrouper.h"

#include "model/KoBlock.h"
#include "model/KoIfElseIfElse.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"

// An if statement starts a chain; the chain's branch bodies are walked in its place, so that an else
// if it took in does not start one of its own. Loops and switches are walked into; variable definitions
// hold no statements.
bool KoIfChainGrouper::enter(KoInstruction* statement) {
    if (auto* branch = kindCast<KoIfThen>(statement))
        group(branch);
    else if (auto* branch = kindCast<KoIfThenElse>(statement))
        group(branch);
    else
        return !isKind<KoDef>(statement);
    return false;
}

void KoIfChainGrouper::group(KoIfThen* statement) {
    auto* chain = new KoIfElseIfElse(statement->program(), statement->container());
    chain->addBranch(statement->thenBlock(), statement->condition(), statement->getLine());
    statement->setChain(chain);
    walkBranches(chain);
}

// An else block whose only statement is an if statement continues the chain, braces or not.
void KoIfChainGrouper::group(KoIfThenElse* statement) {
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
    walkBranches(chain);
}

void KoIfChainGrouper::walkBranches(KoIfElseIfElse* chain) {
    for (int i = 0; i < chain->branchCount(); ++i)
        walk(chain->branchBody(i));
}
