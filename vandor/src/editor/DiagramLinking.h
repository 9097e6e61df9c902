// Turns a drawing just read into a connected diagram: the analyser's ids become node numbers, source
// places, connection ends and constant values; branches find the line they start on; line ends that
// touch a text attach to it and arrow heads settle on the end they belong to.
#pragma once

#include "editor/LineBasePrim.h"

#include <vector>

class DrawingDocument;
class GroupPrim;

// The end shapes the reader found on a line, with the point each was drawn at: the first one found is
// shape1 at tip1 until the line ends are settled.
struct SvgReaderMark : LineReaderMark {
    int tip1x = 0, tip1y = 0;
    int tip2x = 0, tip2y = 0;
};

// Reads the ids of the kept top-level groups; constant blocks are appended to constantBlocks when given.
void ParseAnalyserIds(const std::vector<GroupPrim*>& groups, std::vector<GroupPrim*>* constantBlocks);
// Sets branchLine of every connection whose start names another connection.
void LinkBranchConnections(DrawingDocument& document);
// Attaches line ends lying on a text's link point and moves the reader's end shapes to their ends.
void LinkLineEnds(DrawingDocument& document);
