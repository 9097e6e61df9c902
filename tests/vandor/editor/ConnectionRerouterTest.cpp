// Moving a block re-routes its orthogonal connections and their branches, and one undo step restores
// the whole drawing.
#include "SvgDocumentTestSupport.h"

#include "editor/BlockGroupPrim.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRerouter.h"
#include "editor/UndoBuffer.h"

#include <map>

namespace {

class ConnectionRerouterTest : public SvgDocumentTest {
protected:
    // Hooks the rerouter into the document, so that a plain Move of a block re-routes its
    // connections; the tests that call Move depend on this.
    void SetUp() override {
        SvgDocumentTest::SetUp();
        document.connectionRouting = &rerouter;
    }

    // Two blocks and a connection between them with the given segments.
    void readConnection(const std::string& lines) {
        // The blocks are centred on x = 100: S1 ends at y = 50 and S2 starts at y = 150, so a
        // segment from (100,50) to (100,150) touches both. The groups get the indexes 0, 1 and 2
        // in this order, and the arrow polygon comes last among the connection's children.
        readText("<svg width=\"400\" height=\"400\">\n"
                 "<g id=\"S1\"><rect x=\"80\" y=\"30\" width=\"40\" height=\"20\"/></g>\n"
                 "<g id=\"S2\"><rect x=\"80\" y=\"150\" width=\"40\" height=\"20\"/></g>\n"
                 "<g id=\"L3S1a0p0S2a0p0\">" +
                 lines + "<polygon points=\"100,150 97,144 103,144\"/></g>\n</svg>\n");
    }

    // Counts groups only, in document order. The index is not checked, so it must name a group
    // that the text just read contains.
    GroupPrim* group(int index) { return primsOfType<GroupPrim>(PrimType_Group)[size_t(index)]; }

    // The route of a connection as its segments' end points.
    static std::vector<std::vector<int>> route(const GroupPrim& connection) {
        std::vector<std::vector<int>> points;
        // Children that are not lines, such as the arrow, are passed over; the coordinates are cut
        // to whole numbers for the comparison.
        for (const CadPrim* child : connection.children)
            if (child->GetType() == PrimType_Line) {
                auto* line = static_cast<const LinePrim*>(child);
                points.push_back({int(line->x1), int(line->y1), int(line->x2), int(line->y2)});
            }
        return points;
    }

    ConnectionRerouter rerouter{document};
};

using Route = std::vector<std::vector<int>>;

TEST_F(ConnectionRerouterTest, AStraightConnectionBendsAroundTheMovedBlock) {
    // Moving block 0 by 30 shifts the start to (130,50), and the new cross run lies at y = 60, 10
    // below it. Moving block 1 by 30 shifts the end to (130,150), with the cross run 20 above it
    // at y = 130. A move along the line only lengthens it, here from y = 150 to 165.
    const struct {
        int block;
        int dx, dy;
        Route expected;
        int arrowDx;
    } cases[] = {
        {0, 30, 0, {{130, 50, 130, 60}, {130, 60, 100, 60}, {100, 60, 100, 150}}, 0},
        {1, 30, 0, {{100, 50, 100, 130}, {100, 130, 130, 130}, {130, 130, 130, 150}}, 30},
        {1, 0, 15, {{100, 50, 100, 165}}, 0},
    };
    for (const auto& c : cases) {
        readConnection("<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"150\"/>");
        GroupPrim* connection = group(2);
        const RectPrim* arrow = static_cast<RectPrim*>(connection->children.back());
        // Noted before the move, because the re-routing shifts the same arrow object instead of
        // making a new one, and keeps it as the last child.
        const double arrowX = arrow->geometry.x;
        group(c.block)->Move(c.dx, c.dy);
        EXPECT_EQ(route(*connection), c.expected);
        EXPECT_EQ(connection->children.back(), arrow);
        EXPECT_EQ(arrow->geometry.x, arrowX + c.arrowDx);
    }
}

TEST_F(ConnectionRerouterTest, AMiddleRunNearTheEndIsCentred) {
    readConnection("<line x1=\"100\" y1=\"50\" x2=\"100\" y2=\"100\"/><line x1=\"100\" y1=\"100\" x2=\"160\" "
                   "y2=\"100\"/><line x1=\"160\" y1=\"100\" x2=\"160\" y2=\"150\"/>");
    // The start drops from y = 50 to 100, right onto the middle run. The run therefore goes to the
    // middle of what is left: (100 + 150) / 2 = 125.
    group(0)->Move(0, 50);
    EXPECT_EQ(route(*group(2)), (Route{{100, 100, 100, 125}, {100, 125, 160, 125}, {160, 125, 160, 150}}));
}

TEST_F(ConnectionRerouterTest, AnObliqueConnectionIsLeftAlone) {
    readConnection("<line x1=\"100\" y1=\"50\" x2=\"130\" y2=\"150\"/>");
    auto* connection = static_cast<ConnectGroupPrim*>(group(2));
    // The segment changes both x and y, so it is not orthogonal; the call reports false and must
    // leave the points untouched.
    EXPECT_FALSE(rerouter.Reroute(*connection, 10, 10, true));
    EXPECT_EQ(route(*connection), (Route{{100, 50, 130, 150}}));
}

TEST_F(ConnectionRerouterTest, BranchesStayOnTheirParentSegment) {
    const char* arrow = "<polygon points=\"0,0 5,5 0,9\"/>";
    // The parent runs from (50,100) to (150,100) before each case. With two segments the first can
    // slide sideways, because the second takes up the difference. With a single segment a slide
    // would pull the far end (100,140) off its block, hence the joining piece from (90,100) to
    // (100,100).
    const struct {
        const char* branch;
        SegmentCopy after;
        Route expected;
    } cases[] = {
        // Two segments from the middle of the parent: the x stays while the parent moves up.
        {"<line x1=\"100\" y1=\"100\" x2=\"100\" y2=\"140\"/><line x1=\"100\" y1=\"140\" x2=\"160\" "
         "y2=\"140\"/>",
         {50, 80, 150, 80},
         {{100, 80, 100, 140}, {100, 140, 160, 140}}},
        // Shortened past the branch: the start goes to the nearer end.
        {"<line x1=\"100\" y1=\"100\" x2=\"100\" y2=\"140\"/><line x1=\"100\" y1=\"140\" x2=\"160\" "
         "y2=\"140\"/>",
         {50, 100, 90, 100},
         {{90, 100, 90, 140}, {90, 140, 160, 140}}},
        // One segment: a new piece along the parent joins the nearer end to the start.
        {"<line x1=\"100\" y1=\"100\" x2=\"100\" y2=\"140\"/>",
         {50, 100, 90, 100},
         {{90, 100, 100, 100}, {100, 100, 100, 140}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        readText(std::string(
                     "<svg>\n<g id=\"L1S8a0p0S9a0p0\"><line x1=\"50\" y1=\"100\" x2=\"150\" y2=\"100\"/>") +
                 arrow + "</g>\n<g id=\"L2L1a0p0S9a0p0\">" + c.branch + arrow + "</g>\n</svg>\n");
        auto* branch = static_cast<ConnectGroupPrim*>(group(1));
        // The reader has to have linked the branch to its parent's line, as there is nothing to
        // follow otherwise.
        ASSERT_NE(branch->branchLine, nullptr);
        // The old and new positions are both passed in, so the parent in the document does not
        // have to move.
        rerouter.FollowParentSegment(*branch, {50, 100, 150, 100}, c.after);
        EXPECT_EQ(route(*branch), c.expected);
    }
}

TEST_F(ConnectionRerouterTest, OneUndoRestoresTheWholeDrawing) {
    document.undoBuffer = std::make_unique<UndoBuffer>(document);
    read(std::string(FIXTURE_DIR) + "/tolvern/branches/svg/calc_main.svg");
    const std::string before = SvgDocumentWriter_text(document, scratch("a.svg"), false);
    // Copies of the state before the move, keyed by id so that each can be paired with its
    // primitive afterwards.
    std::map<int, std::unique_ptr<CadPrim>> copies;
    for (CadPrim* prim : prims()) {
        auto copy = prim->Clone(document.primList);
        copy->SetDetachedCopy(true);
        copies[prim->GetId()] = std::move(copy);
    }
    // Every block that starts or ends a connection moves, as a drag of all of them would.
    int moved = 0;
    for (GroupPrim* block : primsOfType<GroupPrim>(PrimType_Group))
        if (block->kind == GroupKind_Block && block->idText[0] == 'S') {
            block->Move(40, 25);
            ++moved;
        }
    ASSERT_GT(moved, 2);
    const std::string after = SvgDocumentWriter_text(document, scratch("a.svg"), false);
    // Without a visible change the comparison after the undo would prove nothing.
    ASSERT_NE(after, before);
    // All records between BeginGroup and EndGroup form one undo step. A primitive without an
    // earlier copy was added by the re-routing and is recorded with a null old state; one that
    // compares equal to its copy gets no record.
    document.undoBuffer->BeginGroup();
    for (CadPrim* prim : prims()) {
        auto copy = prim->Clone(document.primList);
        copy->SetDetachedCopy(true);
        auto found = copies.find(prim->GetId());
        if (found == copies.end())
            document.undoBuffer->Record(nullptr, std::move(copy), nullptr, nullptr);
        else if (!found->second->IsEqual(*prim))
            document.undoBuffer->Record(std::move(found->second), std::move(copy), nullptr, nullptr);
    }
    document.undoBuffer->EndGroup();
    document.undoBuffer->Undo();
    EXPECT_EQ(SvgDocumentWriter_text(document, scratch("a.svg"), false), before);
}

} // namespace
