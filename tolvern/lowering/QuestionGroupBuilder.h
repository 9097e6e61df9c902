// Turns the drawing of a conditional expression `c ? a : b` into a Switch block that passes a when c holds
// and b otherwise: the two values feed its first and third inputs, a SubSystem computing c its second.
#pragma once

#include "lowering/GroupRecords.h"

class Conversion;

void buildQuestionGroup(Conversion& model, const GroupRecords& group);
