// Replaces every chain of multiplications and divisions that the expression walker reaches by one
// product form, before a function is drawn. Chains below other operators (comparisons, logical,
// bitwise, shift and remainder operators) are left as they are.
#pragma once

#include "model/KoExprWalker.h"

class KoProductBuilder : public KoExprWalker {
public:
    void visitKoBinary(KoBinary* operation) override;
};
