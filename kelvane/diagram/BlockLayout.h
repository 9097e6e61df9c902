// The layout of one block's diagram, which the drawing context keeps while the block is drawn: the grid
// its nodes are placed on, the element numbers of START, STOP and the flow line, and the nodes the flow
// line connects.
#pragma once

#include "RWTPtrDlist.h"
#include "diagram/KoGrid.h"

class DrawingContext;
class KoBlock;
class KoObject;

struct BlockLayout {
    explicit BlockLayout(int leftMargin) : grid(leftMargin) {}

    KoGrid grid;
    int startNumber = 0;
    int stopNumber = 0;
    int flowNumber = 0;
    RWTPtrDlist<KoObject> flowNodes; // in flow order
};

// Lays the block out on a new grid, in place of an earlier layout of it, and routes its links. START takes
// its number before every node and link of the diagram, STOP and the flow line after them.
void layoutBlockDiagram(KoBlock& block, DrawingContext& context);
