// Replaces every chain of additions and subtractions that the form walker reaches by one sum form,
// before a function is drawn.
#pragma once

#include "expressions/KoFormWalker.h"

class KoSumBuilder : public KoFormWalker {
private:
    bool enterOperator(KoBinary* operation) override;
};
