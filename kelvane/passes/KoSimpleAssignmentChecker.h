// Whether an assignment is the whole of its expression statement, holds no further assignment and no
// sizeof: the only assignments the assignment passes rewrite or remove.
#pragma once

#include "model/KoForwardingVisitor.h"

class KoSimpleAssignmentChecker : public KoForwardingVisitor {
public:
    bool result() const { return simple_; }

    void visitKoAssignment(KoAssignment* assignment) override;
    void visitKoSizeOf(KoSizeOf* expression) override;
    void visitKoModifyingUnary(KoModifyingUnary* reference) override;
    void visitKoUnary(KoUnary* expression) override;
    void visitKoCast(KoCast* cast) override;
    void visitKoBinary(KoBinary* expression) override;
    void visitKoQuestion(KoQuestion* expression) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCall(KoCall* reference) override;
    void visitKoCallFx(KoCallFx* call) override;

private:
    void visit(KoExpression* expression);

    bool simple_ = true;
};
