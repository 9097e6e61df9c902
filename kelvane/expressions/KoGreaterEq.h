// The binary operator >= (greater or equal).
// Declared with the other binary operators of KoBinaryOperators.def.
#pragma once

#include "expressions/KoBinaryOperators.h"
