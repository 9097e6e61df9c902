// Whether code calls a function: a call anywhere in an expression, a condition, a loop header or a body.
// After the first accept it picks its way by class tests, not by the nodes' own dispatch.
#pragma once

#include "model/KoForwardingVisitor.h"

class KoCallProc;

class KoFunctionCallChecker : public KoForwardingVisitor {
public:
    bool callFound() const { return callFound_; }

    void visitKoInstruction(KoInstruction* statement) override;
    void visitKoExpression(KoExpression* expression) override;
    void visitKoCall(KoCall* reference) override;
    virtual void visitKoCallProc(KoCallProc*) { callFound_ = true; }

private:
    void visitBlock(KoBlock* block);

    bool callFound_ = false;
};
