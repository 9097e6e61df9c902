// Whether code leaves the straight path (return, break, continue), holds a comment or a statement kept
// as text, or changes a variable by ++, -- or a simple assignment. Call arguments are not looked at.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoCallSet.h"

class KoJumpDetector : public KoCallSet, public KoForwardingVisitor {
public:
    explicit KoJumpDetector(const KoComparator* comparator) : KoCallSet(comparator) {}

    bool jumpFound() const { return found_; }

    void visitKoReturn(KoReturn* statement) override;
    void visitKoBreak(KoBreak* statement) override;
    void visitKoContinue(KoContinue* statement) override;
    void visitKoComment(KoComment* statement) override;
    void visitKoUnkown(KoUnkown* statement) override;
    void visitKoModifyingUnary(KoModifyingUnary* reference) override;
    void visitKoAssignment(KoAssignment* assignment) override;
    void visitKoExprInstr(KoExprInstr* statement) override;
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
    void visitKoCast(KoCast* cast) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCall(KoCall* reference) override;

private:
    void visit(KoExpression* expression);
    void visit(KoInstruction* statement);

    bool found_ = false; // never cleared once set
};
