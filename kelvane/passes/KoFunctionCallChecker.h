// Whether code calls a function: a call anywhere in an expression, a condition, a loop header or a body,
// except under sizeof, whose operand is not evaluated. Reached through accept, it walks on by itself.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "model/KoModelWalker.h"

class KoFunctionCallChecker : public KoForwardingVisitor, private KoModelWalker {
public:
    bool callFound() const { return callFound_; }

    void visitKoInstruction(KoInstruction* statement) override { walk(statement); }
    void visitKoExpression(KoExpression* expression) override { walk(expression); }

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;

    bool callFound_ = false;
};
