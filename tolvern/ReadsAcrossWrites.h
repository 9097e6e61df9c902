// The analyser may draw one read of a variable feeding statements on both sides of a write of that variable
// in the same diagram: its diagram holds values, not the order of loads. A data store read runs once, before
// the write, so the statements after the write would take the value from before it.
#pragma once

class Conversion;

// Reports every data store read whose line reaches a block of a statement below a write of the same store in
// the same system that it does not feed.
void reportReadsAcrossWrites(Conversion& model);
