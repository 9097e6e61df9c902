/*
 * Places small boxes on a KoGrid, routes the links between them and checks coordinates, lanes and
 * the SVG text of the links. Most tests place nodes by row and column, link them, run the layout
 * steps through finish and then read positions or drawn links. KoRouteChannel, which hands out the
 * lanes between columns, is also tested alone. The last tests lay out a whole block instead, to
 * check row spacing and canvas width for comments and statements.
 */
#include "diagram/KoGrid.h"
#include "ModelBuilders.h"
#include "TestNode.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/LinkDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoComment.h"
#include "model/KoLink.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// The order matters: links are routed through the channels, so these come first, and adjustRows
// works on the coordinates computed before it. It can change the height, as the one-node test
// shows with 224 before and 245 after.
void finish(KoGrid& grid) {
    grid.addChannels();
    grid.routeAll();
    grid.computeCoordinates();
    grid.adjustRows();
}

std::string drawnLinks(KoGrid& grid) {
    DrawingContext context;
    SvgWriter os(context);
    grid.drawLinks(os);
    return os.text();
}

} // namespace

TEST(KoGrid, EmptyGridIsOnlyTheMargins) {
    KoGrid grid;
    finish(grid);
    EXPECT_EQ(grid.width(), DiagramGeometry::flowchartLeftMargin + 45);
    EXPECT_EQ(grid.height(), 192);
    EXPECT_EQ(drawnLinks(grid), "");
}

// Spells out the steps of finish because the height is read twice: 224 from the plain coordinates,
// then 245 once adjustRows has fitted it to the box, from its top at 96, its height of 21 and 128
// below it.
TEST(KoGrid, OneNodeStandsAtTheTopLeftCell) {
    KoGrid grid;
    TestNode node;
    node.at(grid, 0, 0);
    grid.addChannels();
    grid.routeAll();
    grid.computeCoordinates();
    EXPECT_EQ(node.x(), 135);
    EXPECT_EQ(node.y(), 96);
    EXPECT_EQ(grid.width(), 135 + 90);
    EXPECT_EQ(grid.height(), 224);
    grid.adjustRows();
    EXPECT_EQ(grid.height(), 96 + 21 + 128);
}

// Each margin gets a grid, nodes and context of its own. Two columns are compared because both
// must move by the same 90, which keeps the distance between the boxes.
TEST(KoGrid, SimulinkFormatShiftsEveryColumnLeft) {
    auto positions = [](int leftMargin) {
        DrawingContext context;
        KoGrid grid(leftMargin);
        TestNode a;
        TestNode b;
        a.at(grid, 0, 0);
        b.at(grid, 0, 1);
        link(context, &a, &b);
        finish(grid);
        return std::make_pair(a.x(), b.x());
    };
    auto flowchart = positions(DiagramGeometry::flowchartLeftMargin);
    auto simulink = positions(DiagramGeometry::simulinkLeftMargin);
    EXPECT_EQ(simulink.first, flowchart.first - 90);
    EXPECT_EQ(simulink.second, flowchart.second - 90);
}

TEST(KoGrid, LevelSingleLinkIsOneStraightSegment) {
    DrawingContext context;
    KoGrid grid;
    TestNode a("S1");
    TestNode b("S2");
    a.at(grid, 0, 0);
    b.at(grid, 0, 1);
    link(context, &a, &b);
    finish(grid);
    KoLink* l = a.outputs().first();
    // A route column of -1 marks a link that uses no lane. Its line lies at y 112, 16 below the
    // top of boxes standing at 96, and the arrow's tip touches the line's end at x 232.
    EXPECT_EQ(l->routeColumn(), -1);
    EXPECT_EQ(drawnLinks(grid), "<g id=\"" + l->name() +
                                    "S1a1p0S2a0p0\">\n"
                                    "<line x1=\"172\" y1=\"112\" x2=\"232\" y2=\"112\" "
                                    "style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
                                    "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
                                    " points=\"232,112 226,109 226,115\"/>\n"
                                    "</g>\n");
}

// A single link whose ends are not level takes a lane like any bundle, instead of being drawn through x = -1.
TEST(KoGrid, SingleLinkBetweenRowsIsRoutedThroughALane) {
    DrawingContext context;
    KoGrid grid;
    TestNode a("S1");
    TestNode b("S2");
    a.at(grid, 0, 0);
    b.at(grid, 1, 1);
    link(context, &a, &b);
    finish(grid);
    KoLink* l = a.outputs().first();
    EXPECT_EQ(l->routeColumn(), 0);
    EXPECT_EQ(l->routeLane(), 0);
    // The lane's lower end follows from the boxes: the upper one ends at 96 + 21 = 117, the target
    // starts 32 lower at 149, and links enter 16 below a box's top, which gives 165.
    std::string svg = drawnLinks(grid);
    EXPECT_EQ(svg.find("\"-1\""), std::string::npos) << svg;
    // The lane is the first of the channel after column 0; the target row moved up to 32 below the box above.
    EXPECT_NE(svg.find("<line x1=\"187\" y1=\"112\" x2=\"187\" y2=\"165\""), std::string::npos) << svg;
}

TEST(KoGrid, BranchLeavesTheSharedLaneAtItsLowestPointWithADot) {
    DrawingContext context;
    KoGrid grid;
    TestNode source("S1");
    TestNode near("S2");
    TestNode far("S3");
    source.at(grid, 0, 0);
    far.at(grid, 3, 1);
    // The nearer target is placed and linked after the farther one, so the drawing order checked
    // below can only come from sorting by row, not from the order of creation.
    near.at(grid, 1, 1);
    link(context, &source, &far);
    link(context, &source, &near);
    finish(grid);
    std::string svg = drawnLinks(grid);
    // Sorted by row: the first drawn link goes to the row-1 target, the branch continues to row 3.
    size_t first = svg.find("S1a1p1S2a0p0");
    // The far link was made first, so it is the first output. As a branch its id starts with L in
    // place of the first character of the link's name.
    size_t branch = svg.find("L" + source.outputs().first()->name().substr(1));
    ASSERT_NE(first, std::string::npos) << svg;
    ASSERT_NE(branch, std::string::npos) << svg;
    EXPECT_LT(first, branch);
    std::smatch dot;
    ASSERT_TRUE(std::regex_search(svg, dot, std::regex("<circle cx=\"(\\d+)\" cy=\"(\\d+)\" r=\"2\"")));
    // The second group of the match is the dot's cy. It must lie at the height where the link to
    // the near box leaves the shared lane, 16 below that box's top.
    EXPECT_EQ(dot[2], std::to_string(near.y() + 16));
}

// A through link only matters in slot 1, the middle height here. Turning at lane 2 it blocks lane
// 2 but not lane 3, and with lane -1 it runs straight through, so even lane 9 is taken. The value
// -2 belongs to this table only and means that setThrough is not called.
TEST(KoRouteChannel, FreeLaneRules) {
    DrawingContext context;
    TestNode a;
    TestNode b;
    link(context, &a, &b);
    KoLink* through = a.outputs().first();
    struct Case {
        const char* what;
        int throughLane; // -2: no through link
        int lane;
        int slot;
        bool free;
    } cases[] = {
        {"no through link", -2, 0, 1, true},   {"off the middle height", 2, 0, 0, true},
        {"left of the turn", 2, 2, 1, false},  {"right of the turn", 2, 3, 1, true},
        {"straight through", -1, 9, 1, false},
    };
    for (const Case& c : cases) {
        KoRouteChannel channel(1);
        if (c.throughLane != -2)
            channel.setThrough(through, c.throughLane);
        EXPECT_EQ(channel.isFree(c.lane, c.slot), c.free) << c.what;
    }
    KoRouteChannel taken(1);
    taken.markLane(through, 0, 0, 1);
    EXPECT_FALSE(taken.isFree(0, 0));
    EXPECT_TRUE(taken.isFree(1, 0));
}

// isFree is not a pure question: asking for a lane beyond the present width widens the channel.
// Lane 4 still fits width 1, lane 5 makes it 2. A slot height of 0 is raised to 1.
TEST(KoRouteChannel, AskingForALaneWidensTheChannel) {
    KoRouteChannel channel(1);
    EXPECT_EQ(channel.laneWidth(), 1);
    channel.isFree(4, 0);
    EXPECT_EQ(channel.laneWidth(), 1);
    channel.isFree(5, 0);
    EXPECT_EQ(channel.laneWidth(), 2);
    EXPECT_EQ(KoRouteChannel(3).slotHeight(), 3);
    EXPECT_EQ(KoRouteChannel(0).slotHeight(), 1);
}

// C's link enters the channel after column 1 of row 0 at its middle height, where A's link passes
// straight through: no lane there is ever free. Routing must still end, keep the channel narrow and
// draw the link.
TEST(KoGrid, EntryAcrossAStraightThroughLinkStillRoutes) {
    DrawingContext context;
    KoGrid grid;
    TestNode a("S1");
    TestNode throughTarget("S2");
    TestNode tallTarget("S3", 1, 2);
    TestNode c("S4");
    a.at(grid, 0, 0);
    throughTarget.at(grid, 0, 3);
    tallTarget.at(grid, 0, 2);
    c.at(grid, 1, 0);
    link(context, &a, &throughTarget);
    link(context, &c, &tallTarget);
    finish(grid);
    KoLink* crossing = c.outputs().first();
    EXPECT_EQ(crossing->routeColumn(), 1);
    EXPECT_GE(crossing->routeLane(), 0);
    // Since asking for lane 5 already widens a channel to 2, a width of at most 1 shows that the
    // search for a free lane gave up early instead of trying ever farther lanes.
    EXPECT_LE(grid.channelWidth(1), 1);
    std::string svg = drawnLinks(grid);
    EXPECT_NE(svg.find(LinkDrawing::id(*crossing, context, nullptr)), std::string::npos);
    EXPECT_EQ(svg.find("\"-1\""), std::string::npos) << svg;
}

TEST(KoGrid, RowsMoveApartForCommentsAndBoxes) {
    DrawingContext context;
    KoBlock* block = newBlock();
    auto* first = new KoComment(testProgram(), block, "one", 0, 1);
    auto* next = new KoComment(testProgram(), block, "two", 0, 2);
    auto* apart = new KoComment(testProgram(), block, "three", 0, 5);
    auto* brk = new KoBreak(testProgram(), block);
    auto* brk2 = new KoBreak(testProgram(), block);
    // The list type is written out because the elements are pointers to different classes, from
    // which no common type would be deduced.
    for (KoInstruction* s : std::initializer_list<KoInstruction*>{first, next, apart, brk, brk2})
        block->addInstruction(s);
    layoutBlockDiagram(*block, context);
    EXPECT_EQ(first->y(), 96);
    EXPECT_EQ(next->y(), 96 + 13);       // the next source line with the same flag follows directly
    EXPECT_EQ(apart->y(), 96 + 13 + 26); // otherwise one comment line is left free
    EXPECT_EQ(brk->y(), apart->y() + 13);
    EXPECT_EQ(brk2->y(), brk->y() + 21 + 32); // a statement row starts 32 pixels below the box above
    // The offset is the distance from the row's unadjusted place. Row 4 would start at 96 + 4 * 64
    // = 352; the box stands at 201, so its offset is -151.
    EXPECT_EQ(brk2->offsetY(), brk2->y() - (96 + 4 * 2 * 32));
    EXPECT_EQ(context.gridOf(block)->height(), brk2->y() + 21 + 128);
    delete block;
}

TEST(KoGrid, CanvasIsWideEnoughForTheLongestCommentLine) {
    DrawingContext context;
    KoBlock* block = newBlock();
    block->addInstruction(new KoComment(testProgram(), block, "short\na much longer line", 0, 1));
    layoutBlockDiagram(*block, context);
    // The second line counts with its 18 characters at 10 pixels each, and the shorter first line
    // has no effect: 180 + 3 + 135 + 45 = 363.
    EXPECT_EQ(context.gridOf(block)->width(), 10 * 18 + 3 + 135 + 45);
    delete block;
}
