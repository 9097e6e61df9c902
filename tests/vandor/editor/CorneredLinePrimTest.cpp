/*
 * Tests the connector that runs from one end to the other around a through point (tx, ty). The
 * route built from the ends, the through point and the direction is what the SVG output, drawing
 * and hit tests are checked against. Later tests change the ends, by handle or by following a
 * marked line or figure, and check where the through point goes. The last ones cover copying and
 * the roles that are taken away when a wire is deleted. Fixtures come from EditorTest, so each
 * test starts with a fresh document.
 */
#include "EditorTestSupport.h"

#include "Except3.h"
#include "editor/BlockGroupV.h"

namespace {

class CorneredLinePrimTest : public EditorTest {};

// Second line of every undashed segment in the expected SVG; it also closes the element.
const char* const plainStyle = "\t\tstyle=\"fill:none;stroke:rgb(0,0,0);stroke-width:1\"/>\n";

// Turns a route into one string, so that a failing case prints all its corners at once.
std::string routeText(const std::vector<DevicePoint>& route) {
    std::string text;
    for (const DevicePoint& p : route)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

// With the through point between the ends, Z runs horizontally, crosses at x = tx and runs
// horizontally again, while N runs vertically, crosses at y = ty and runs vertically again. For
// (40,20) between (0,0) and (100,50), Z turns at x = 40 and N at y = 20.
TEST_F(CorneredLinePrimTest, RoutesThroughItsThroughPoint) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int tx, ty, direction;
        const char* route;
    };
    // A through point outside the range of the ends overrides the direction. With ty = 20 above
    // both 50 and 60, Z and N give the same route; with tx = 150 right of both ends, even N goes
    // out horizontally to 150 and comes back.
    const Case cases[] = {
        {"a new connector", 0, 0, 10, 10, 5, 5, CornerDirection_N, "(0,0)(0,5)(10,5)(10,10)"},
        {"Z type", 0, 0, 100, 50, 40, 20, CornerDirection_Z, "(0,0)(40,0)(40,50)(100,50)"},
        {"N type", 0, 0, 100, 50, 40, 20, CornerDirection_N, "(0,0)(0,20)(100,20)(100,50)"},
        {"right to left starts at the left end", 100, 50, 0, 0, 40, 20, CornerDirection_Z,
         "(0,0)(40,0)(40,50)(100,50)"},
        {"through point far above, Z", 0, 50, 100, 60, 50, 20, CornerDirection_Z,
         "(0,50)(0,20)(100,20)(100,60)"},
        {"through point far above, N", 0, 50, 100, 60, 50, 20, CornerDirection_N,
         "(0,50)(0,20)(100,20)(100,60)"},
        {"N type on one height keeps one segment", 0, 0, 100, 0, 50, 0, CornerDirection_N, "(0,0)(100,0)"},
        {"Z type on one height keeps the corner", 0, 0, 100, 0, 50, 0, CornerDirection_Z,
         "(0,0)(50,0)(100,0)"},
        {"through point beyond the right end", 0, 0, 100, 50, 150, 20, CornerDirection_N,
         "(0,0)(150,0)(150,50)(100,50)"},
        {"through point beyond the left end", 0, 0, 100, 50, -30, 20, CornerDirection_N,
         "(0,0)(-30,0)(-30,50)(100,50)"},
        {"three equal points in a row leave no zero-length segment", 0, 0, 0, 50, 0, 0, CornerDirection_N,
         "(0,50)(0,0)"},
    };
    for (const Case& c : cases) {
        CorneredLinePrim* line = addCorneredLine(c.x1, c.y1, c.x2, c.y2, c.tx, c.ty, c.direction);
        EXPECT_EQ(routeText(line->Route()), c.route) << c.name;
    }
}

TEST_F(CorneredLinePrimTest, WritesEachSegmentAndGroupsTheEndShapes) {
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, 40, 20, CornerDirection_Z);
    line->shape2 = LineShape_Arrow;
    // Each coordinate is written with 0.5 added, so x = 40 becomes 40.5. The segment that carries
    // the arrow shares an inner group with it; the arrow's two strokes go from the tip
    // (100.5,50.5) back by 11 and out by 4 to either side.
    EXPECT_EQ(svgOf(*line), std::string("\t<g>\n") +
                                "\t<line x1=\"0.5\" y1=\"0.5\" x2=\"40.5\" y2=\"0.5\"\n" + plainStyle +
                                "\t<line x1=\"40.5\" y1=\"0.5\" x2=\"40.5\" y2=\"50.5\"\n" + plainStyle +
                                "\t<g>\n\t<line x1=\"40.5\" y1=\"50.5\" x2=\"100.5\" y2=\"50.5\"\n" +
                                plainStyle + "\t<line x1=\"100.5\" y1=\"50.5\" x2=\"89.5\" y2=\"46.5\"\n" +
                                plainStyle + "\t<line x1=\"100.5\" y1=\"50.5\" x2=\"89.5\" y2=\"54.5\"\n" +
                                plainStyle + "\t</g>\n\t</g>\n");
}

TEST_F(CorneredLinePrimTest, ACircleEndHasRadiusFourAndOneSegmentOpensOneInnerGroup) {
    // Both ends lie at y = 0, so the N route is a single segment. It is first and last at once,
    // and its two end shapes must share one inner group instead of opening two.
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 0, 50, 0, CornerDirection_N);
    line->shape1 = LineShape_Circle;
    line->shape2 = LineShape_Circle;
    line->dashed = true;
    // Only the segment is dashed; the circles keep a solid outline and are filled with the line
    // colour.
    const std::string dashedStyle =
        "\t\tstyle=\"fill:none;stroke:rgb(0,0,0);stroke-width:1;stroke-dasharray:4,4\"/>\n";
    const std::string circleStyle = "\t\tstyle=\"fill:rgb(0,0,0);stroke:rgb(0,0,0);stroke-width:1\"/>\n";
    EXPECT_EQ(svgOf(*line), "\t<g>\n\t<g>\n\t<line x1=\"0.5\" y1=\"0.5\" x2=\"100.5\" y2=\"0.5\"\n" +
                                dashedStyle + "\t<circle cx=\"0.5\" cy=\"0.5\" r=\"4\"\n" + circleStyle +
                                "\t<circle cx=\"100.5\" cy=\"0.5\" r=\"4\"\n" + circleStyle +
                                "\t</g>\n\t</g>\n");
}

TEST_F(CorneredLinePrimTest, DrawsAPolylineAndTheThroughPointHandle) {
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, 40, 20, CornerDirection_Z);
    line->SetSelected(true);
    RecordingPainter painter;
    // At zoom 50 the document coordinates are halved, so the through point (40,20) is drawn at
    // (20,10). The handles reach 3 pixels to each side of the scaled point, which gives 17,7 to
    // 23,13.
    line->Draw(painter, 50, false);
    EXPECT_EQ(painter.CallsStartingWith("polyline"),
              std::vector<std::string>{"polyline 0,0 20,0 20,25 50,25"});
    const std::vector<std::string> handles = {"rectangle -3,-3 3,3", "rectangle 47,22 53,28",
                                              "rectangle 17,7 23,13"};
    EXPECT_EQ(painter.CallsStartingWith("rectangle"), handles);
}

TEST_F(CorneredLinePrimTest, HitTestsEndsThroughPointAndSegments) {
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, 40, 20, CornerDirection_Z);
    struct Case {
        const char* name;
        double x, y;
        int zoom, result, cursor, dx, dy;
    };
    // The result is 1 or 2 for an end, 3 for the through point, -1 for the body and 0 for a miss.
    // On the body, dx and dy lead from the point to the first end: 0 - 20 = -20 and 0 - 5 = -5.
    // The tolerance shrinks as the zoom grows, so the same point 5 below the first segment hits at
    // 100 % and misses at 400 %.
    const Case cases[] = {
        {"end 1", 6, 6, 100, 1, RectCursor_MoveAll, 0, 0},
        {"end 2", 95, 45, 100, 2, RectCursor_MoveAll, 0, 0},
        {"through point", 43, 17, 100, 3, RectCursor_MoveAll, 0, 0},
        {"first segment", 20, 5, 100, -1, RectCursor_Move, -20, -5},
        {"middle segment", 46, 35, 100, -1, RectCursor_Move, -46, -35},
        {"off the route", 70, 20, 100, 0, RectCursor_None, 0, 0},
        {"at 400 % the tolerance is 1", 20, 5, 400, 0, RectCursor_None, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at 99 shows that the call writes the offsets and the cursor even when it hits
        // nothing.
        int dx = 99, dy = 99, extra = 0, cursor = 99;
        EXPECT_EQ(line->HitTestHandle(c.x, c.y, c.zoom, false, dx, dy, extra, cursor), c.result) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
        EXPECT_EQ(dx, c.dx) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;
    }
}

TEST_F(CorneredLinePrimTest, MeetsARectangleThroughItsSegments) {
    // The route is (0,0)(40,0)(40,50)(100,50). The first rectangle crosses the upright at x = 40
    // and the second the lower run at y = 50; the third lies within the line's bounds but touches
    // no segment.
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, 40, 20, CornerDirection_Z);
    EXPECT_TRUE(line->HitTest(Rect{35, 20, 10, 10}));
    EXPECT_TRUE(line->HitTest(Rect{60, 45, 10, 10}));
    EXPECT_FALSE(line->HitTest(Rect{60, 10, 10, 10}));
}

TEST_F(CorneredLinePrimTest, HandleMovesKeepTheThroughPointInPlace) {
    struct Case {
        const char* name;
        int tx, ty, direction, handle;
        double x, y;
        int expectedTx, expectedTy;
    };
    // Between the ends, the coordinate that sets the cross run stays and the other goes to the
    // middle: end 2 at (120,80) gives ty = (0 + 80) / 2 = 40 for Z and tx = 60 for N. Outside both
    // ends the distance to the nearer end is kept: tx = 130 is 30 right of 100, so moving that end
    // to 150 gives 180.
    const Case cases[] = {
        {"between the ends, Z type keeps tx and re-centres ty", 40, 20, CornerDirection_Z, 2, 120, 80, 40,
         40},
        {"between the ends, N type keeps ty and re-centres tx", 40, 20, CornerDirection_N, 2, 120, 80, 60,
         20},
        {"left of both ends keeps its distance", -20, 20, CornerDirection_N, 1, 10, 0, -10, 20},
        {"right of both ends keeps its distance", 130, 20, CornerDirection_N, 2, 150, 50, 180, 20},
        {"above both ends keeps its distance", 40, -20, CornerDirection_N, 1, 0, 10, 40, -10},
        {"the through point handle", 40, 20, CornerDirection_N, 3, 70, 30, 70, 30},
    };
    for (const Case& c : cases) {
        CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, c.tx, c.ty, c.direction);
        line->MoveHandle(c.handle, c.x, c.y, true, false);
        EXPECT_EQ(line->tx, c.expectedTx) << c.name;
        EXPECT_EQ(line->ty, c.expectedTy) << c.name;
    }
}

TEST_F(CorneredLinePrimTest, MovesOnlyThroughHandlesUnlessCentred) {
    CorneredLinePrim* line = addCorneredLine(0, 0, 100, 50, 40, 20, CornerDirection_Z);
    // Neither Move nor a drag of the body (handle -1) shifts the line while autoCentre is off.
    line->Move(10, 10);
    line->MoveHandle(-1, 10, 10, true, false);
    EXPECT_EQ(line->x1, 0);
    EXPECT_EQ(line->x2, 100);
    // Now both ends shift by 10, to (10,10) and (110,60), and the through point goes to their
    // middle (60,35) instead of shifting to (50,30).
    line->autoCentre = true;
    line->MoveHandle(-1, 10, 10, true, false);
    EXPECT_EQ(line->x1, 10);
    EXPECT_EQ(line->y2, 60);
    EXPECT_EQ(line->tx, 60);
    EXPECT_EQ(line->ty, 35);
}

TEST_F(CorneredLinePrimTest, AMarkWireIgnoresHandleDragsButFollowsItsLine) {
    LinePrim* connection = addLine(0, 100, 200, 100);
    CorneredLinePrim* wire = addCorneredLine(50, 100, 80, 30, 65, 65, CornerDirection_N);
    wire->markLine = connection;
    // The wire's start belongs to the marked line, so dragging handle 1 must not pull it off.
    wire->MoveHandle(1, 10, 10, true, false);
    EXPECT_EQ(wire->x1, 50);
    EXPECT_EQ(wire->y1, 100);
    connection->y1 = connection->y2 = 120;
    connection->x2 = 40;
    // The line now spans x = 0 to 40 at y = 120, so the start moves from x = 50 to 40. tx becomes
    // the middle (40 + 80) / 2 = 60, while ty takes the line's own height.
    wire->FollowMarkLine();
    EXPECT_EQ(wire->x1, 40) << "clamped into the line's x-range";
    EXPECT_EQ(wire->y1, 120);
    EXPECT_EQ(wire->ty, 120);
    EXPECT_EQ(wire->tx, 60);
}

TEST_F(CorneredLinePrimTest, AMonitorWireFollowsItsFigure) {
    RectPrim* monitor = addFigure(FigureShape_Monitor, 100, 10, 40, 20);
    CorneredLinePrim* wire = addCorneredLine(50, 100, 0, 0, 0, 0, CornerDirection_N);
    wire->markFigure = monitor;
    // Moving the figure is enough to update the wire. The figure then spans x = 110 to 150 and y =
    // 10 to 30, so the wire ends at its centre x = 130 and bottom y = 30. The through point is the
    // middle from (50,100): (90,65).
    monitor->Move(10, 0);
    EXPECT_EQ(wire->x2, 130);
    EXPECT_EQ(wire->y2, 30) << "the figure lies above the wire's start: its bottom";
    EXPECT_EQ(wire->ty, 65);
    EXPECT_EQ(wire->tx, 90);
}

TEST_F(CorneredLinePrimTest, NormalizeEdgesAndErrors) {
    CorneredLinePrim* line = addCorneredLine(50, 50, 51, 50, 0, 0, CornerDirection_N);
    // A line this small is stretched to 32 by 20 from its start, giving the end (82,70), and the
    // through point is put in the middle at (66,60).
    line->Normalize();
    EXPECT_EQ(line->x2, 82);
    EXPECT_EQ(line->y2, 70);
    EXPECT_EQ(line->tx, 66);
    EXPECT_EQ(line->ty, 60);
    // Edges 4 and 5 are the through point's x and y.
    EXPECT_EQ(line->GetEdge(4), 66);
    EXPECT_EQ(line->GetEdge(5), 60);
    try {
        line->GetEdge(-1);
        FAIL() << "no error reported";
    } catch (const Except3_Error& e) {
        EXPECT_EQ(e.msg().file, "Line_cpp");
        EXPECT_EQ(e.msg().line, 2071);
    }
}

TEST_F(CorneredLinePrimTest, CopiesLeaveTheMarkFieldsBehind) {
    LinePrim* connection = addLine(0, 100, 200, 100);
    CorneredLinePrim* wire = addCorneredLine(50, 100, 80, 30, 65, 65, CornerDirection_Z);
    wire->autoCentre = true;
    wire->markLine = connection;
    wire->markRole = true;
    std::unique_ptr<CadPrim> copy = wire->Clone(document.primList);
    auto* copied = static_cast<CorneredLinePrim*>(copy.get());
    copied->SetDetachedCopy(true);
    // Equality must not look at markLine: the copy has none, yet it counts as equal to the wire.
    EXPECT_TRUE(copied->IsEqual(*wire));
    EXPECT_EQ(copied->direction, CornerDirection_Z);
    EXPECT_TRUE(copied->autoCentre);
    EXPECT_EQ(copied->markLine, nullptr);
    copied->ty = 1;
    EXPECT_FALSE(copied->IsEqual(*wire));
}

TEST_F(CorneredLinePrimTest, DeletingAMarkWireTakesTheRoleFromItsVariable) {
    RecordingMarkVariables variables;
    document.markVariables = &variables;
    auto* block = add(new BlockGroupV(document));
    TextPrim* name = addText(0, 0, "speed");
    // The block's text child supplies the variable name that the removals report.
    name->SetParent(block);
    CorneredLinePrim* monitorWire = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    monitorWire->markBlock = block;
    monitorWire->markRole = true;
    // markRole stays unset here, which makes this wire's deletion take away the input role instead
    // of the monitor role.
    CorneredLinePrim* inputWire = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    inputWire->markBlock = block;
    document.DeletePrim(monitorWire);
    document.DeletePrim(inputWire);
    EXPECT_EQ(variables.removed, (std::vector<std::string>{"monitor speed", "input speed"}));

    CorneredLinePrim* kept = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    kept->markBlock = block;
    document.ClearDocument();
    EXPECT_EQ(variables.removed.size(), 2u) << "clearing the drawing leaves the simulation data alone";
}

} // namespace
