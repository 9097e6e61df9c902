// Turns the drawing of a for loop into its initialisation (a value written to the loop variable) and a
// `while` loop frame whose body ends with the step and the condition.
#pragma once

#include "lowering/GroupRecords.h"

class Conversion;

void buildForGroup(Conversion& model, const GroupRecords& group);
