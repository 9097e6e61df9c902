// Turns the drawing of a `while` or `do ... while` loop into a loop frame whose body is the loop's body
// diagram and whose condition is computed at the end of each pass (and, for `while`, once before).
#pragma once

#include "lowering/GroupRecords.h"

#include <string>

class Conversion;

// `caption` is "While" or "DoWhile".
void buildWhileGroup(Conversion& model, const GroupRecords& group, const std::string& caption);
