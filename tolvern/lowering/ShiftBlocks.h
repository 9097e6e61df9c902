// A shift by a count that is a signal: the Shift Arithmetic block takes its count as a fixed parameter, so
// the shift node becomes a subsystem that scales its first input by 2 to the power of its second, which
// is what C's shifts compute on the values a model holds (a right shift rounds toward minus infinity).
#pragma once

#include "conversion/Element.h"

class Conversion;

// Files the contents of the node's subsystem: the shifted value on input 1, the count on input 2.
void addShiftContents(Conversion& model, Element& node, bool left);

// Reports every shift by a constant count outside 0 to 31, which C defines for no value (the machine masks
// the count), while the model scales by 2 to the power of the count. A count a variable holds needs no
// word: the model computes C's value for every count C defines.
void reportShiftCounts(Conversion& model);
