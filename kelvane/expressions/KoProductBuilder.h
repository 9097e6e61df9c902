// Replaces every chain of multiplications and divisions that the form walker reaches by one product
// form, before a function is drawn. Chains below other operators (comparisons, logical, bitwise, shift
// and remainder operators) are left as they are.
#pragma once

#include "expressions/KoFormWalker.h"

class KoProductBuilder : public KoFormWalker {
private:
    bool enterOperator(KoBinary* operation) override;
};
