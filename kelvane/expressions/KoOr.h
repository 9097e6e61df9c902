// The binary operator | (bitwise or).
// Declared with the other binary operators of KoBinaryOperators.def.
#pragma once

#include "expressions/KoBinaryOperators.h"
