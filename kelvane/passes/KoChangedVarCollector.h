// Gathers the variable references that a piece of the model writes: assignment targets (a written
// element with its array and every variable of its subscript), the operands of increments and
// decrements, every variable an expression statement mentions outside assignments, and call
// expressions themselves. Conditions and right sides are not looked at. Used like KoUsedVarCollector:
// the collector is the set of what it found.
#pragma once

#include "passes/KoCallSet.h"
#include "model/KoVisitor.h"

class KoChangedVarCollector : public KoCallSet, public KoVisitor {
public:
    explicit KoChangedVarCollector(const KoComparator* comparator);

    // Dispatch by node kind.
    void visitKoInstruction(KoInstruction* statement) override;
    void visitKoConditional(KoConditional* statement) override;
    void visitKoLoop(KoLoop* loop) override;
    void visitKoExpression(KoExpression* expression) override;
    void visitKoCall(KoCall* reference) override;

    void visitKoBlock(KoBlock* block) override;
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;
    void visitKoWhile(KoWhile* loop) override;
    void visitKoDoWhile(KoDoWhile* loop) override;
    void visitKoFor(KoFor* loop) override;
    void visitKoSwitch(KoSwitch* statement) override;

    void visitKoUnary(KoUnary* expression) override;
    void visitKoBinary(KoBinary* expression) override;
    void visitKoQuestion(KoQuestion* expression) override;
    void visitKoSum(KoSum* sum) override;
    void visitKoProduct(KoProduct* product) override;
    void visitKoSizeOf(KoSizeOf* expression) override;

    void visitKoCallVar(KoCallVar* reference) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCallField(KoCallField* access) override;
    void visitKoCallFx(KoCallFx* call) override;
    void visitKoModifyingUnary(KoModifyingUnary* reference) override;
    void visitKoCast(KoCast* cast) override;
    void visitKoAssignment(KoAssignment* assignment) override;

private:
    void visitTerms(KoSP* form);
};
