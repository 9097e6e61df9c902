/*
 * Places a block's nodes on a new grid, routes the links and then collects the nodes for the flow
 * line, while the block is the context's current one.
 */
#include "diagram/BlockLayout.h"

#include "diagram/DrawingContext.h"
#include "diagram/KoBlockNodeCollector.h"
#include "diagram/NodeDrawing.h"
#include "model/KoBlock.h"

void layoutBlockDiagram(KoBlock& block, DrawingContext& context) {
    // Laying out the nodes can lay out bodies inside them through this same function, so each call
    // restores the block it found.
    KoBlock* saved = context.currentBlock();
    context.setCurrentBlock(&block);
    const int startNumber = context.nextElementNumber();
    BlockLayout& layout = context.newLayout(block);
    layout.startNumber = startNumber;
    NodeDrawing::layout(block, context);
    layout.grid.addChannels();
    layout.grid.routeAll();
    layout.grid.computeCoordinates();
    layout.grid.adjustRows();
    layout.stopNumber = context.nextElementNumber();
    layout.flowNumber = context.nextElementNumber();

    KoBlockNodeCollector collector;
    block.accept(collector);
    for (KoObject* element : collector.elements())
        if (KoObject* node = NodeDrawing::diagramNode(*element))
            layout.flowNodes.append(node);
    context.setCurrentBlock(saved);
}
