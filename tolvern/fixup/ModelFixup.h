// The pass that corrects, across all diagram files, what a single group could not know when its blocks
// were built: line ends, sideways shifts, the room and the port blocks of subsystems, the blocks that move
// below the others, the rows of data stores and the priorities of the source blocks.
#pragma once

class Conversion;
class StatementTree;

// Prints "modifying ... ", runs the rewrites on the statement tree read with the diagrams, then
// fixupElements, and prints "done\n". Throws Cancelled when the stop file appears.
void modifyModel(Conversion& model, StatementTree& tree);
void fixupElements(Conversion& model);
