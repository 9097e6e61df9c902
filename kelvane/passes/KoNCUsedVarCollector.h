// Which variable references a piece of code reads, as the assignment passes ask it: every reference that
// is not an assignment target (or whose assignment is itself an operand), with the subscripted variables,
// subscripts and structure operands of accesses, assigned ones included. Calls are not counted, their
// arguments are. The collector is the set of what it found.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoCallSet.h"

class KoNCUsedVarCollector : public KoCallSet, public KoForwardingVisitor {
public:
    explicit KoNCUsedVarCollector(const KoComparator* comparator) : KoCallSet(comparator) {}

    void visitKoCall(KoCall* reference) override;
    void visitKoCallVar(KoCallVar* reference) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCallField(KoCallField* access) override;
    void visitKoCallFx(KoCallFx* call) override;
    void visitKoCast(KoCast* cast) override;
    void visitKoModifyingUnary(KoModifyingUnary* reference) override;
    void visitKoAssignment(KoAssignment* assignment) override;
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoReturn(KoReturn* statement) override;
    void visitKoSizeOf(KoSizeOf* expression) override;
    void visitKoUnary(KoUnary* expression) override;
    void visitKoBinary(KoBinary* expression) override;
    void visitKoQuestion(KoQuestion* expression) override;
    void visitKoSP(KoSP* form) override;
    void visitKoSwitch(KoSwitch* statement) override;
    void visitKoBlock(KoBlock* block) override;
    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;
    void visitKoWhile(KoWhile* loop) override;
    void visitKoDoWhile(KoDoWhile* loop) override;
    void visitKoFor(KoFor* loop) override;

private:
    // Inserts the reference unless it is only written: an assignment target whose assignment is no
    // operand of a further expression.
    void insertRead(KoCall* reference);
    void visit(KoExpression* expression);
    void visit(KoInstruction* statement);
};
