// The analyser may draw one read of a variable feeding statements on both sides of a write of that variable
// in the same diagram: its diagram holds values, not the order of loads. A data store read runs once, before
// the write, so the statements after the write would take the value from before it.
#pragma once

class Conversion;

// Gives the statements below a write that a read of the same store in the same system feeds, without feeding
// the write, a read of their own beside the block it feeds: a source block is ordered by its place, so it
// runs after every statement above. A read that feeds only such statements is reported.
void separateReadsAcrossWrites(Conversion& model);
