// Replaces every chain of additions and subtractions that the expression walker reaches by one sum
// form, before a function is drawn.
#pragma once

#include "model/KoExprWalker.h"

class KoSumBuilder : public KoExprWalker {
public:
    void visitKoBinary(KoBinary* operation) override;
};
