// Keeps the analyser's connections orthogonal and attached while blocks move: a connection whose block
// moves gets its segments next to that block bent or stretched, and the branches that start on a changed
// segment follow it. New segments are new lines of the connection; nothing is deleted.
#pragma once

#include "editor/ConnectionRouting.h"

#include <vector>

class CadPrim;
class ConnectGroupPrim;
class DrawingDocument;
class LinePrim;

// The end points of a segment, taken before or after a change.
struct SegmentCopy {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class ConnectionRerouter : public ConnectionRouting {
public:
    explicit ConnectionRerouter(DrawingDocument& document) : document(document) {}

    // A connection whose children are not segments followed by the arrow-head figure, or whose segments
    // next to the block do not form a handled route, is left as it is (false).
    bool Reroute(ConnectGroupPrim& connection, int dx, int dy, bool movedIsStart) override;
    // Keeps a branch's start on its parent segment, which changed from `before` to `after`.
    void FollowParentSegment(ConnectGroupPrim& branch, const SegmentCopy& before, const SegmentCopy& after);
    // Moves one segment of a connection across itself (a vertical one by dx, a horizontal one by dy) and
    // keeps its neighbours, the blocks at the ends and the branches attached. Segments of 10 units or
    // less, oblique ones and connections of another form stay as they are.
    void DragSegment(ConnectGroupPrim& connection, LinePrim& segment, int dx, int dy);

private:
    std::vector<ConnectGroupPrim*> BranchesOf(const ConnectGroupPrim& connection) const;
    void FollowSegment(const std::vector<ConnectGroupPrim*>& branches, const LinePrim* segment,
                       const SegmentCopy& before);
    // A new segment like `model`, placed in the document list before `place` and among the connection's
    // children before `childBefore` (at the end when null).
    LinePrim* NewSegment(ConnectGroupPrim& connection, const LinePrim& model, double x1, double y1, double x2,
                         double y2, const CadPrim* place, const CadPrim* childBefore);

    DrawingDocument& document;
    int followDepth = 0;
};
