// Finds every if/else-if/else chain of a function body (nested ifs, each else if standing alone in the
// else block before it) and builds its flat KoIfElseIfElse, stored in the chain's first if statement.
// Runs over each body right before the body is laid out; the C text never sees the chains.
#pragma once

#include "model/KoVisitor.h"

class KoCallProc;
class KoIfElseIfElse;

class KoIfChainGrouper : public KoVisitor {
public:
    // Visits each statement of the block, through blocks, branches, loop bodies and case groups.
    void visitKoBlock(KoBlock* block) override;
    void visitKoInstruction(KoInstruction* statement) override;
    void visitKoConditional(KoConditional* statement) override;
    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;
    void visitKoLoop(KoLoop* loop) override;
    void visitKoFor(KoFor* loop) override;
    void visitKoWhile(KoWhile* loop) override;
    void visitKoDoWhile(KoDoWhile* loop) override;
    void visitKoSwitch(KoSwitch* statement) override;

    // Expressions hold no statements: none is visited.
    void visitKoExprInstr(KoExprInstr*) override {}
    void visitKoAssignment(KoAssignment*) override {}
    void visitKoModifyingUnary(KoModifyingUnary*) override {}
    void visitKoCall(KoCall*) override {}
    void visitKoCallFx(KoCallFx*) override {}
    void visitKoCallAddress(KoCallAddress*) override {}
    void visitKoCallField(KoCallField*) override {}
    void visitKoCallVar(KoCallVar*) override {}
    void visitKoQuestion(KoQuestion*) override {}
    void visitKoBinary(KoBinary*) override {}
    void visitKoUnary(KoUnary*) override {}
    void visitKoExpression(KoExpression*) override {}
    virtual void visitKoCallProc(KoCallProc*) {}

private:
    void visitBranches(KoIfElseIfElse* chain);
};
