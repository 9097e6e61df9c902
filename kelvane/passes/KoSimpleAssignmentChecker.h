// Whether an assignment is the whole of its expression statement, holds no further assignment and no
// sizeof: the only assignments the assignment passes rewrite or remove. Walk the assignment, then ask
// result. Sums, products and initialiser lists are not looked into.
#pragma once

#include "model/KoModelWalker.h"

class KoSimpleAssignmentChecker : public KoModelWalker {
public:
    KoSimpleAssignmentChecker() : KoModelWalker(Parts::Live, Order::Evaluation, Skip::CalledExpression) {}

    bool result() const { return simple_; }

private:
    bool enter(KoExpression* expression) override;

    bool simple_ = true;
};
