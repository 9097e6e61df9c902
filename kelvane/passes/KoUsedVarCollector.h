// Gathers the variable references that a piece of the model reads: every variable, element access,
// member access and increment or decrement that is not the target of an assignment, with the base and
// subscript variables of a written element. The collector is itself the set of what it found: create it
// on the comparator that decides sameness, call visitKoInstruction, visitKoBlock, visitKoExpression or
// visitKoFor (as often as wanted, to accumulate), then use the set operations. Node kinds it does not
// handle contribute nothing; it never throws.
#pragma once

#include "passes/KoCallSet.h"
#include "model/KoVisitor.h"

class KoCallProc;

class KoUsedVarCollector : public KoCallSet, public KoVisitor {
public:
    explicit KoUsedVarCollector(const KoComparator* comparator);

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
    void visitKoReturn(KoReturn* statement) override;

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

    // A procedure call reads nothing that the collector can name.
    virtual void visitKoCallProc(KoCallProc*) {}

private:
    void visitTerms(KoSP* form);
};
