// The SVG document of a block's diagram, in the flowchart format: the canvas the grid measured, the START
// and STOP boxes, the block's nodes, the flow line from START to STOP with a branch to each node it
// connects, and the links the grid routed.
#pragma once

class KoBlock;
class SvgWriter;

// The boxes and the flow line around the block's nodes, and the nodes; a diagram for Simulink has no
// START, STOP or flow line.
SvgWriter& drawBlockFrame(KoBlock& block, SvgWriter& os);
// The whole document of the block's last layout, from the XML declaration to the closing tag.
SvgWriter& writeBlockDocument(KoBlock& block, SvgWriter& os);
