/*
 * Builds small drawings of groups, blocks and connections and checks what a group does with its
 * children when it is written, drawn, cloned, moved or deleted. Connections name their ends by
 * group number, so the tests create groups with chosen numbers and then let the connections or the
 * document look them up. The tests of moving put a RecordingRouting into the document, which notes
 * each request as a string, so that the order of re-routing and moving can be compared as a list.
 */
#include "EditorTestSupport.h"

#include "editor/BlockGroupA.h"
#include "editor/BlockGroupC.h"
#include "editor/BlockGroupP.h"
#include "editor/BlockGroupR.h"
#include "editor/BlockGroupS.h"
#include "editor/BlockGroupV.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRouting.h"

namespace {

class GroupPrimTest : public EditorTest {
protected:
    // The number is what connections and FindGroupByNumber go by, while idText is what gets
    // written. The two are set independently here, so a test may leave out whichever it does not
    // look at.
    template <class G> G* group(int number, const std::string& idText = "") {
        G* g = add(new G(document));
        g->number = number;
        g->idText = idText;
        return g;
    }

    // The ends are numbers, not pointers, so a connection may name a group that is created later
    // or one that does not exist.
    ConnectGroupPrim* connection(int number, int from, int to) {
        ConnectGroupPrim* c = group<ConnectGroupPrim>(number);
        c->fromNumber = from;
        c->toNumber = to;
        return c;
    }
};

// Records each re-routing request with the position of the block's first child at that moment.
class RecordingRouting : public ConnectionRouting {
public:
    // The watched line is not owned and has to outlive the calls to Reroute, which read its x1.
    explicit RecordingRouting(const LinePrim* watched) : watched(watched) {}
    bool Reroute(ConnectGroupPrim& connection, int dx, int dy, bool movedIsStart) override {
        // The position is read during the call, so the text shows whether the block had already
        // moved when the request came.
        calls.push_back(std::to_string(connection.number) + " by " + std::to_string(dx) + "," +
                        std::to_string(dy) + (movedIsStart ? " from start" : " from end") +
                        " with the block at " + std::to_string(static_cast<int>(watched->x1)));
        return true;
    }
    const LinePrim* watched;
    std::vector<std::string> calls;
};

TEST_F(GroupPrimTest, WritesItsChildrenInsideAGElement) {
    // The group puts its id into a g element around the children's own text. The child's 0 and 10
    // come out as 0.5 and 10.5, and a group without children still writes both tags.
    auto* plain = group<GroupPrim>(0, "grp1");
    addLine(0, 0, 10, 0)->SetParent(plain);
    EXPECT_EQ(svgOf(*plain), "<g id=\"grp1\">\n\t<line x1=\"0.5\" y1=\"0.5\" x2=\"10.5\" y2=\"0.5\"\n"
                             "\t\tstyle=\"fill:none;stroke:rgb(0,0,0);stroke-width:1\"/>\n</g>\n");
    EXPECT_EQ(svgOf(*group<GroupPrim>(0)), "<g id=\"\">\n</g>\n");
    EXPECT_EQ(svgOf(*group<ConnectGroupPrim>(0, "L1")), "<g id=\"L1\">\n</g>\n");
    EXPECT_EQ(svgOf(*group<BlockGroupS>(0, "S2|a.c|10")), "<g id=\"S2|a.c|10\">\n</g>\n");
    EXPECT_EQ(svgOf(*group<GroupPrim>(0, "a&b\"<c>")), "<g id=\"a&amp;b&quot;&lt;c&gt;\">\n</g>\n");
}

TEST_F(GroupPrimTest, BlockClassesCarryTheirCodes) {
    struct Case {
        const char* name;
        BlockGroupPrim* block;
        int code, subKind;
    };
    // P and V share one block code and differ only in their sub-kind, 1 against 2. They need their
    // own variables for no other reason than to stand in the table like the rest.
    auto* p = group<BlockGroupP>(1);
    auto* v = group<BlockGroupV>(2);
    const Case cases[] = {{"S", group<BlockGroupS>(3), BlockCode_S, -1},
                          {"A", group<BlockGroupA>(4), BlockCode_A, -1},
                          {"P", p, BlockCode_Variable, 1},
                          {"V", v, BlockCode_Variable, 2},
                          {"C", group<BlockGroupC>(5), BlockCode_Constant, -1},
                          {"R", group<BlockGroupR>(6), BlockCode_R, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.block->blockCode, c.code) << c.name;
        EXPECT_EQ(c.block->kind, GroupKind_Block) << c.name;
        EXPECT_EQ(c.block->GetType(), PrimType_Group) << c.name;
        // Only the classes derived from BlockGroupPV have a sub-kind. For the others the cast
        // gives null and the -1 in the table is not compared.
        if (auto* variable = dynamic_cast<BlockGroupPV*>(c.block)) {
            EXPECT_EQ(variable->subKind, c.subKind) << c.name;
        }
    }
    EXPECT_EQ(group<BlockGroupC>(7)->value, 0.0);
}

// The copy takes over the label and the reserved values but not the class, kind, id text or
// children. IsEqual still calls the two equal, so it ignores those differences, while a changed
// label is enough to make them differ.
TEST_F(GroupPrimTest, CloningAnyGroupGivesAPlainGroupWithoutChildren) {
    auto* block = group<BlockGroupC>(7, "C7|a.c|3|k");
    block->label = "label";
    block->reserved[2] = 9;
    addText(0, 0)->SetParent(block);
    std::unique_ptr<CadPrim> copy = block->Clone(document.primList);
    auto* clone = dynamic_cast<GroupPrim*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(typeid(*clone), typeid(GroupPrim));
    EXPECT_EQ(clone->GetId(), block->GetId());
    EXPECT_EQ(clone->label, "label");
    EXPECT_EQ(clone->reserved[2], 9);
    // The test never sets this element, so the 100 does not come from the assignments above.
    EXPECT_EQ(clone->reserved[4], 100);
    EXPECT_EQ(clone->kind, GroupKind_Plain);
    EXPECT_TRUE(clone->children.empty());
    EXPECT_TRUE(clone->idText.empty());
    EXPECT_TRUE(clone->IsEqual(*block));
    clone->label = "other";
    EXPECT_FALSE(clone->IsEqual(*block));
}

TEST_F(GroupPrimTest, ConnectionsFindTheirBlocks) {
    auto* start = group<BlockGroupS>(7);
    auto* end = group<BlockGroupV>(8);
    auto* plain = group<GroupPrim>(9);
    // Main runs from 7 to 8. Branch starts at number 10, which is main itself, so the search goes
    // on to main's start and ends at block 7. The other end is not followed in this way:
    // toConnection ends at main and gets null.
    ConnectGroupPrim* main = connection(10, 7, 8);
    ConnectGroupPrim* branch = connection(11, 10, 8);
    ConnectGroupPrim* toConnection = connection(12, 7, 10);
    ConnectGroupPrim* fromPlain = connection(13, 9, 99);
    // Connection 20 starts at 21 and 21 starts at 20, and connection 30 starts at itself.
    // Following the start numbers must notice this, or the search would never end.
    ConnectGroupPrim* loopA = connection(20, 21, 8);
    connection(21, 20, 8);
    ConnectGroupPrim* self = connection(30, 30, 8);
    EXPECT_EQ(main->GetFromBlock(), start);
    EXPECT_EQ(main->GetToBlock(), end);
    EXPECT_EQ(branch->GetFromBlock(), start) << "a branch starts where its chain starts";
    EXPECT_EQ(branch->GetFromGroup(), main);
    EXPECT_EQ(toConnection->GetToBlock(), nullptr);
    // Number 9 exists but is no block, so the group is found and the block is null. Number 99
    // belongs to no group at all.
    EXPECT_EQ(fromPlain->GetFromBlock(), nullptr);
    EXPECT_EQ(fromPlain->GetFromGroup(), plain);
    EXPECT_EQ(fromPlain->GetToBlock(), nullptr);
    EXPECT_EQ(loopA->GetFromBlock(), nullptr) << "a cycle of connection numbers names no block";
    EXPECT_EQ(self->GetFromBlock(), nullptr);
    EXPECT_EQ(document.FindGroupByNumber(8), end);
    EXPECT_EQ(document.FindGroupByNumber(98), nullptr);
}

TEST_F(GroupPrimTest, IsNeverHitItselfAndForwardsDrawing) {
    auto* g = group<GroupPrim>(0);
    addLine(0, 0, 10, 0)->SetParent(g);
    addLine(0, 5, 10, 5)->SetParent(g);
    int dx = 0, dy = 0, extra = 0, cursor = 0;
    // The point lies on the first child's line and still gives 0, because a group does not answer
    // for its children. Both offsets are set to 9999 even so.
    EXPECT_EQ(g->HitTestHandle(0, 0, 100, false, dx, dy, extra, cursor), 0);
    EXPECT_EQ(dx, 9999);
    EXPECT_EQ(dy, 9999);
    RecordingPainter painter;
    g->Draw(painter, 100, false);
    EXPECT_EQ(painter.CallsStartingWith("line"),
              (std::vector<std::string>{"line 0,0 10,0", "line 0,5 10,5"}));
    EXPECT_FALSE(g->CanBeMultiSelected());
    EXPECT_NO_THROW(g->Link(1, nullptr, 1));
}

TEST_F(GroupPrimTest, ParentsAndTopParents) {
    auto* outer = group<GroupPrim>(0);
    auto* inner = group<GroupPrim>(0);
    TextPrim* text = addText(0, 0);
    inner->SetParent(outer);
    text->SetParent(inner);
    // The search climbs from text through inner to outer. A primitive without a parent is its own
    // top parent.
    EXPECT_EQ(text->GetTopParent(), outer);
    EXPECT_EQ(outer->GetTopParent(), outer);
    text->SetParent(nullptr);
    EXPECT_EQ(inner->children.size(), 1u) << "clearing the parent leaves the child vector alone";
    EXPECT_EQ(text->GetTopParent(), text);
}

TEST_F(GroupPrimTest, ChildrenAndGroupsForgetEachOtherWhenDeleted) {
    auto* g = group<GroupPrim>(0);
    LinePrim* first = addLine(0, 0, 1, 1);
    LinePrim* second = addLine(0, 0, 2, 2);
    first->SetParent(g);
    second->SetParent(g);
    document.DeletePrim(first);
    EXPECT_EQ(g->children, std::vector<CadPrim*>{second});
    // Deleting the group does not delete its children. It clears their parent pointer, so second
    // can still be used and moved afterwards.
    document.DeletePrim(g);
    EXPECT_EQ(second->GetParent(), nullptr);
    second->Move(1, 1);
}

TEST_F(GroupPrimTest, MovingABlockReroutesItsConnectionsFirst) {
    auto* block = group<BlockGroupS>(5);
    LinePrim* box = addLine(100, 0, 120, 0);
    box->SetParent(block);
    // Connection 1 has the block at both ends but is re-routed once, as a start. Connection 2 only
    // ends at it, and connection 3 does not touch it and is left out.
    connection(1, 5, 5);
    connection(2, 3, 5);
    connection(3, 3, 4);
    RecordingRouting routing(box);
    document.connectionRouting = &routing;
    block->Move(30, 0);
    // Both requests see the line at 100, so the routing runs while the block is still in its old
    // place. Only after that does the line move to 130.
    EXPECT_EQ(routing.calls, (std::vector<std::string>{"1 by 30,0 from start with the block at 100",
                                                       "2 by 30,0 from end with the block at 100"}));
    EXPECT_EQ(box->x1, 130);
}

TEST_F(GroupPrimTest, StartAndStopFramesDoNotMove) {
    auto* frame = group<BlockGroupA>(5);
    LinePrim* box = addLine(100, 0, 120, 0);
    box->SetParent(frame);
    // The connection starts at the frame, so a missing request means that Move did nothing, not
    // that there was nothing to re-route.
    connection(1, 5, 6);
    RecordingRouting routing(box);
    document.connectionRouting = &routing;
    frame->Move(30, 0);
    EXPECT_TRUE(routing.calls.empty());
    EXPECT_EQ(box->x1, 100);
}

TEST_F(GroupPrimTest, ABlockWithoutConnectionsMovesOnlyItsChildren) {
    auto* block = group<BlockGroupV>(5);
    TextPrim* text = addText(10, 10);
    text->SetParent(block);
    LinePrim* other = addLine(0, 0, 5, 5);
    // No routing is installed by this test. The text goes from 10,10 to 13,14, and the line
    // outside the group stays where it was.
    block->Move(3, 4);
    EXPECT_EQ(text->x, 13);
    EXPECT_EQ(text->y, 14);
    EXPECT_EQ(other->x1, 0);
}

TEST_F(GroupPrimTest, AVariableBlockIsNamedByItsFirstText) {
    auto* block = group<BlockGroupV>(5);
    // The line comes first among the children to show that other kinds are passed over. The first
    // text gives the name, and a block without a text has an empty one.
    addLine(0, 0, 1, 1)->SetParent(block);
    addText(0, 0, "count")->SetParent(block);
    addText(0, 0, "other")->SetParent(block);
    EXPECT_EQ(block->VariableName(), "count");
    EXPECT_EQ(group<BlockGroupV>(6)->VariableName(), "");
}

} // namespace
