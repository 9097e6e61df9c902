// The walk the sum and product builders take over a function body (model/KoModelWalker, value first):
// every statement and expression except returned values, variable definitions, a switch's selector, a
// call's called expression, casts, sizeof and initialiser lists. Which chains become forms, and in which
// order the forms are made, follows from it. Each binary operator goes to enterOperator. Parts lists are
// walked from copies, so an operator may be replaced by its form while it is entered.
#pragma once

#include "model/KoModelWalker.h"

class KoBinary;

class KoFormWalker : public KoModelWalker {
protected:
    KoFormWalker()
        : KoModelWalker(Parts::Snapshot, Order::ValueFirst, Skip::Selector | Skip::CalledExpression) {}

    // Whether the operator's operands are walked; false also where the operator was replaced (and
    // deleted) and the walk has gone on in its stead.
    virtual bool enterOperator(KoBinary* operation) = 0;

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
};
