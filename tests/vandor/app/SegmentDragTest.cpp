// Dragging one segment of an analyser connection: the segment moves across itself, its neighbours stay
// attached, and ends at a block get a stub and a jog so that the wire still meets the block.
#include "AppTestSupport.h"

#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRerouter.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/SvgDocumentReader.h"

namespace {

using Route = std::vector<std::vector<int>>;

Route routeOf(const GroupPrim& connection) {
    Route points;
    for (const CadPrim* child : connection.children)
        if (child->GetType() == PrimType_Line) {
            // Only the lines make up the route; the arrowhead polygon in the same group is left
            // out. Coordinates are cut to whole numbers so that they compare exactly.
            auto* line = static_cast<const LinePrim*>(child);
            points.push_back({int(line->x1), int(line->y1), int(line->x2), int(line->y2)});
        }
    return points;
}

TEST(SegmentDrag, MovesTheSegmentAcrossAndKeepsTheEndsAtTheirBlocks) {
    // Down, right, down. A run moves only across its own direction: the middle run dragged by (7,
    // 10) goes from y 100 to y 110 and ignores the 7, and its neighbours stretch to meet it.
    const std::string vhv = "<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"100\"/>"
                            "<line x1=\"100\" y1=\"100\" x2=\"160\" y2=\"100\"/>"
                            "<line x1=\"160\" y1=\"100\" x2=\"160\" y2=\"150\"/>";
    const struct {
        const char* name;
        std::string lines;
        // The segment is an index into the group's children. Dragging run 0 by 20 leaves a stub
        // from y 50 to 55 at the block, then a jog from x 100 to 120, so three lines become five.
        int segment, dx, dy;
        Route expected;
    } cases[] = {
        {"middle run down", vhv, 1, 7, 10, {{100, 50, 100, 110}, {100, 110, 160, 110}, {160, 110, 160, 150}}},
        {"first run right: stub and jog at the start",
         vhv,
         0,
         20,
         3,
         {{100, 50, 100, 55},
          {100, 55, 120, 55},
          {120, 55, 120, 100},
          {120, 100, 160, 100},
          {160, 100, 160, 150}}},
        {"last run left: jog and stub at the end",
         vhv,
         2,
         -20,
         0,
         {{100, 50, 100, 100},
          {100, 100, 140, 100},
          {140, 100, 140, 145},
          {140, 145, 160, 145},
          {160, 145, 160, 150}}},
        {"a 10-unit run stays",
         "<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"60\"/><line x1=\"100\" y1=\"60\" x2=\"160\" y2=\"60\"/>"
         "<line x1=\"160\" y1=\"60\" x2=\"160\" y2=\"150\"/>",
         0,
         20,
         0,
         {{100, 50, 100, 60}, {100, 60, 160, 60}, {160, 60, 160, 150}}},
        {"an oblique line stays",
         "<line x1=\"100\" y1=\"50\" x2=\"130\" y2=\"150\"/>",
         0,
         20,
         20,
         {{100, 50, 130, 150}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppScratch scratch;
        // The blocks fix the ends of the wire: S1 has its lower edge at y 50 and S2 its upper edge
        // at y 150, where the three-run routes start and end.
        writeText(scratch / "d.svg",
                  "<svg width=\"400\" height=\"400\">\n"
                  "<g id=\"S1\"><rect x=\"80\" y=\"30\" width=\"40\" height=\"20\"/></g>\n"
                  "<g id=\"S2\"><rect x=\"140\" y=\"150\" width=\"40\" height=\"20\"/></g>\n"
                  "<g id=\"L3S1a0p0S2a0p0\">" +
                      c.lines + "<polygon points=\"160,150 157,144 163,144\"/></g>\n</svg>\n");
        DrawingDocument document;
        SvgDocumentReader_read(document, scratch / "d.svg", {});
        GroupPrim* connection = nullptr;
        for (PrimNode* node = document.primList; node; node = node->next)
            if (node->prim->GetType() == PrimType_Group &&
                static_cast<GroupPrim*>(node->prim)->kind == GroupKind_Connection)
                connection = static_cast<GroupPrim*>(node->prim);
        ASSERT_NE(connection, nullptr);
        // The index and the cast hold because the lines stand before the polygon in the group, in
        // route order.
        auto* segment = static_cast<LinePrim*>(connection->children[size_t(c.segment)]);
        ConnectionRerouter rerouter(document);
        rerouter.DragSegment(*static_cast<ConnectGroupPrim*>(connection), *segment, c.dx, c.dy);
        EXPECT_EQ(routeOf(*connection), c.expected);
        // New pieces stand in the document list next to the dragged segment, in route order.
        std::vector<CadPrim*> listed;
        for (PrimNode* node = document.primList; node; node = node->next)
            if (node->prim->GetParent() == connection && node->prim->GetType() == PrimType_Line)
                listed.push_back(node->prim);
        // The last child is the arrowhead, so it is dropped before comparing. The pointers are
        // compared, not the coordinates: the document list and the group must hold the very same
        // line objects in the same order.
        std::vector<CadPrim*> children(connection->children.begin(), connection->children.end() - 1);
        EXPECT_EQ(listed, children);
    }
}

} // namespace
