// Which variable references a piece of code writes, as the assignment passes ask it: assignment targets,
// the operands of ++ and --, with their subscripts and structure operands looked at too. Loop conditions
// and call arguments are not visited. The collector is the set of what it found.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoCallSet.h"

class KoNCChangedVarCollector : public KoCallSet, public KoForwardingVisitor {
public:
    explicit KoNCChangedVarCollector(const KoComparator* comparator) : KoCallSet(comparator) {}

    void visitKoCall(KoCall* reference) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCallField(KoCallField* access) override;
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
    void visit(KoExpression* expression);
    void visit(KoInstruction* statement);
};
