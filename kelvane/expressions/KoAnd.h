// The binary operator & (bitwise and).
// Declared with the other binary operators of KoBinaryOperators.def.
#pragma once

#include "expressions/KoBinaryOperators.h"
