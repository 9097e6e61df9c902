// Turns the drawing of a switch statement into a SwitchCase block fed by a read of the switch expression,
// and one action subsystem per case body whose contents are the body diagram.
#pragma once

#include "lowering/GroupRecords.h"

class Conversion;

void buildSwitchGroup(Conversion& model, const GroupRecords& group);
