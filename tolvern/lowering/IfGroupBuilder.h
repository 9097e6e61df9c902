// Turns the drawing of an if / else-if / else chain into an If block fed by a SubSystem that computes the
// conditions, and one action subsystem per branch whose contents are the branch's body diagram.
#pragma once

#include "lowering/GroupRecords.h"

class Conversion;

void buildIfElseIfGroup(Conversion& model, const GroupRecords& group);
