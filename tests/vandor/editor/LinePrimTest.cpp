/*
 * Checks a line primitive from its written text and drawing to dragging, hit testing and links.
 * Most tests run a table of cases, creating a fresh line for each one where the call changes it.
 * The link tests work on both sides of a link, because a line stores the target of each end while
 * the target keeps a record of the line. Linking, unlinking and deleting have to change these two
 * sides together, and the target is held both as a pointer and as an id.
 */
#include "EditorTestSupport.h"

#include "Except3.h"

namespace {

class LinePrimTest : public EditorTest {};

// The style of an undashed black line of width 1, with the end of the element. Arrow strokes carry
// it too, so it appears several times in one expected text.
const char* const plainStyle = "\t\tstyle=\"fill:none;stroke:rgb(0,0,0);stroke-width:1\"/>\n";

TEST_F(LinePrimTest, WritesItsSvgText) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int width;
        Color colour;
        bool dashed;
        int shape1, shape2;
        std::string expected;
    };
    // Coordinates lose their fraction and then gain a half: 30.9 becomes 30 and is written as
    // 30.5. A colour has red in its lowest byte, so 0x0000FF is written as rgb(255,0,0). The arrow
    // strokes run 12 * cos 20° = 11.3 back and 12 * sin 20° = 4.1 to the side, which in whole
    // units gives 99,6 and 99,14 for the tip 110,10. A marker makes the line write a group around
    // itself.
    const Case cases[] = {
        {"plain line, coordinates truncated", 0.7, 1.2, 30.9, 40, 1, 0, false, 0, 0,
         std::string("\t<line x1=\"0.5\" y1=\"1.5\" x2=\"30.5\" y2=\"40.5\"\n") + plainStyle},
        {"dashed red line of width 3", 0, 0, 10, 0, 3, 0x0000FF, true, 0, 0,
         "\t<line x1=\"0.5\" y1=\"0.5\" x2=\"10.5\" y2=\"0.5\"\n"
         "\t\tstyle=\"fill:none;stroke:rgb(255,0,0);stroke-width:3;stroke-dasharray:4,4\"/>\n"},
        {"arrow at end 2: two 12-unit strokes at about 20 degrees", 10, 10, 110, 10, 1, 0, false, 0, 1,
         std::string("\t<g>\n\t<line x1=\"10.5\" y1=\"10.5\" x2=\"110.5\" y2=\"10.5\"\n") + plainStyle +
             "\t<line x1=\"110.5\" y1=\"10.5\" x2=\"99.5\" y2=\"6.5\"\n" + plainStyle +
             "\t<line x1=\"110.5\" y1=\"10.5\" x2=\"99.5\" y2=\"14.5\"\n" + plainStyle + "\t</g>\n"},
        {"dashed line with a circle at end 1: the circle is never dashed", 10, 10, 110, 10, 1, 0x00FF00, true,
         2, 0,
         "\t<g>\n\t<line x1=\"10.5\" y1=\"10.5\" x2=\"110.5\" y2=\"10.5\"\n"
         "\t\tstyle=\"fill:none;stroke:rgb(0,255,0);stroke-width:1;stroke-dasharray:4,4\"/>\n"
         "\t<circle cx=\"10.5\" cy=\"10.5\" r=\"2\"\n"
         "\t\tstyle=\"fill:rgb(0,255,0);stroke:rgb(0,255,0);stroke-width:1\"/>\n\t</g>\n"},
    };
    for (const Case& c : cases) {
        LinePrim* line = addLine(c.x1, c.y1, c.x2, c.y2);
        line->width = c.width;
        line->colour = c.colour;
        line->dashed = c.dashed;
        line->shape1 = c.shape1;
        line->shape2 = c.shape2;
        EXPECT_EQ(svgOf(*line), c.expected) << c.name;
    }
}

TEST_F(LinePrimTest, DashedWidthIsABundleOfDottedStrokes) {
    LinePrim* line = addLine(0, 10, 100, 10);
    line->dashed = true;
    line->width = 3;
    RecordingPainter painter;
    line->Draw(painter, 100, false);
    EXPECT_EQ(painter.calls.front(), "pen dot 1 #000000");
    // Width 3 becomes three strokes of width 1, at offsets -1, 0 and 1 from y 10. Each stroke gets
    // a pixel of its own, hence the count of 3 below.
    const std::vector<std::string> strokes = {"line 0,9 100,9", "line 0,10 100,10", "line 0,11 100,11"};
    EXPECT_EQ(painter.CallsStartingWith("line"), strokes);
    EXPECT_EQ(painter.CallsStartingWith("pixel").size(), 3u);
}

TEST_F(LinePrimTest, DrawingScalesToTheZoomAndShowsHandlesWhenSelected) {
    LinePrim* line = addLine(10, 20, 110, 20);
    line->width = 2;
    line->SetSelected(true);
    RecordingPainter painter;
    line->Draw(painter, 200, true);
    // At 200 % the ends 10 and 110 become 20 and 220 and the width 2 becomes 4. The pixel sits on
    // the second end. The handles reach 3 to each side of an end, so 20,40 gives 17,37 to 23,43.
    // The whole list is compared, so the order of the calls counts too.
    const std::vector<std::string> expected = {
        "pen solid 4 #000000", "line 20,40 220,40",   "pixel 220,40 #000000",  "pen solid 4 #000000",
        "pen solid 1 #0078d7", "brush solid #ff8728", "rectangle 17,37 23,43", "rectangle 217,37 223,43"};
    EXPECT_EQ(painter.calls, expected);
}

// A result of 1 or 2 names the end that was hit, -1 stands for the body and 0 for a miss.
struct HandleCase {
    const char* name;
    double x, y;
    int zoom;
    int result, cursor, dx, dy;
};

TEST_F(LinePrimTest, HitTestsHandlesAndBodyWithZoomTolerances) {
    LinePrim* line = addLine(0, 0, 100, 0);
    // For the body, dx and dy lead from the point to end 1: 0 - 50 and 0 - 5. Added to the pointer
    // position they give the place for end 1 that MoveHandle expects with handle -1. The handle
    // tolerance shrinks as the zoom grows, from 7 at 100 % to 1 at 800 %.
    const HandleCase cases[] = {
        {"7 units from end 1 hits handle 1", 0, 7, 100, 1, RectCursor_MoveAll, 0, 0},
        {"8 units from end 1 does not", 0, 8, 100, 0, RectCursor_None, 0, 0},
        {"end 2", 104, -3, 100, 2, RectCursor_MoveAll, 0, 0},
        {"body within 6 units", 50, 5, 100, -1, RectCursor_Move, -50, -5},
        {"body at 6 units misses", 50, 6, 100, 0, RectCursor_None, 0, 0},
        {"at 800 % the handle tolerance is 1", 0, 1, 800, 1, RectCursor_MoveAll, 0, 0},
        {"at 800 % two units miss", 0, 2, 800, 0, RectCursor_None, 0, 0},
        {"beyond the end", 120, 0, 100, 0, RectCursor_None, 0, 0},
    };
    for (const HandleCase& c : cases) {
        // The outputs start at 99, a value that no case expects, so a miss must also write its
        // zeros.
        int dx = 99, dy = 99, extra = 0, cursor = 99;
        EXPECT_EQ(line->HitTestHandle(c.x, c.y, c.zoom, false, dx, dy, extra, cursor), c.result) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
        EXPECT_EQ(dx, c.dx) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;
    }
}

TEST_F(LinePrimTest, AnAttachedEndCannotBeDraggedByItsHandle) {
    TextPrim* text = addText(200, 100);
    LinePrim* line = addLine(0, 0, 100, 0);
    text->Link(1, line, 1);
    int dx, dy, extra, cursor;
    // Linking has moved end 1 onto the text, so the test asks at the line's present coordinates.
    // The answer is 0 and not -1, so that point does not grab the body either. End 2 is free and
    // still answers.
    EXPECT_EQ(line->HitTestHandle(line->x1, line->y1, 100, false, dx, dy, extra, cursor), 0);
    EXPECT_EQ(line->HitTestHandle(100, 0, 100, false, dx, dy, extra, cursor), 2);
}

struct EndMoveCase {
    const char* name;
    int handle;
    double x, y;
    bool noSnap;
    double x1, y1, x2, y2;
};

TEST_F(LinePrimTest, MovingAnEndSnapsToTheOtherEndsAxis) {
    // The other end is at 100,100 when end 1 moves. An x of 97 is close enough to become 100,
    // while y stays 50. With 98,97 both axes are close, and snapping both would put the two ends
    // on one point, so neither is changed.
    const EndMoveCase cases[] = {
        {"close in x makes it vertical", 1, 97, 50, false, 100, 50, 100, 100},
        {"no-snap keeps the point", 1, 97, 50, true, 97, 50, 100, 100},
        {"close in y makes it horizontal", 2, 50, 4, false, 0, 0, 50, 0},
        {"close in both keeps the point", 1, 98, 97, false, 98, 97, 100, 100},
        {"handle -1 moves the whole line", -1, 10, 20, false, 10, 20, 110, 120},
        {"another handle changes nothing", 3, 10, 20, false, 0, 0, 100, 100},
    };
    for (const EndMoveCase& c : cases) {
        LinePrim* line = addLine(0, 0, 100, 100);
        line->MoveHandle(c.handle, c.x, c.y, c.noSnap, false);
        EXPECT_EQ(line->x1, c.x1) << c.name;
        EXPECT_EQ(line->y1, c.y1) << c.name;
        EXPECT_EQ(line->x2, c.x2) << c.name;
        EXPECT_EQ(line->y2, c.y2) << c.name;
    }
}

TEST_F(LinePrimTest, NormalizeGivesAClickedLineItsDefaultLength) {
    LinePrim* clicked = addLine(50, 50, 51, 51);
    clicked->Normalize();
    // A line hardly longer than a click becomes horizontal and 32 units long: 50 + 32 = 82, with
    // y2 taken from y1. A length of 10 already counts as dragged and is kept.
    EXPECT_EQ(clicked->x2, 82);
    EXPECT_EQ(clicked->y2, 50);
    LinePrim* dragged = addLine(50, 50, 60, 50);
    dragged->Normalize();
    EXPECT_EQ(dragged->x2, 60);
}

TEST_F(LinePrimTest, MeetsARectangle) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool meets;
    };
    // Touching counts: the diagonal from -5,5 to 5,-5 goes through 0,0, whereas the one from -5,3
    // to 3,-5 keeps x + y at -2 and misses. The nearly vertical line reaches x 0 at about y 6,
    // inside the rectangle, though its ends differ by less than one unit in x.
    const Case cases[] = {
        {"inside", 2, 2, 8, 8, true},
        {"crossing from left to right", -5, 5, 15, 5, true},
        {"beside on the left", -5, 2, -3, 8, false},
        {"diagonal through the corner", -5, 5, 5, -5, true},
        {"diagonal passing the corner", -5, 3, 3, -5, false},
        {"one end inside", 5, 5, 50, 50, true},
        {"less than one unit wide, crossing top to bottom", -0.5, -5, 0.4, 15, true},
        {"less than one unit high, passing above", -5, -3.2, 15, -3.9, false},
    };
    const Rect rect{0, 0, 10, 10};
    for (const Case& c : cases) {
        LinePrim* line = addLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(line->HitTest(rect), c.meets) << c.name;
    }
}

TEST_F(LinePrimTest, EdgesAndTheErrorForAnUnknownEdge) {
    LinePrim* line = addLine(30.5, 40, 10, 5.7);
    // In order these are left, right, top, bottom and the two centres. The line runs from right to
    // left and upwards, so the edges cannot simply be taken from x1 and y1. Fractions are dropped:
    // 30.5 gives 30, and the centre between 5 and 40 gives 22.
    const int expected[] = {10, 30, 5, 40, 20, 22};
    for (int which = 0; which < 6; ++which)
        EXPECT_EQ(line->GetEdge(which), expected[which]) << which;
    // The error's file and line are compared as fixed values, so they must stay as they are even
    // when the code that reports the error moves.
    try {
        line->GetEdge(6);
        FAIL() << "no error reported";
    } catch (const Except3_Error& e) {
        EXPECT_EQ(e.code(), Errors_Unofficial);
        EXPECT_EQ(e.msg().file, "Line_cpp");
        EXPECT_EQ(e.msg().line, 707);
        EXPECT_EQ(e.msg().message(), "error");
    }
}

TEST_F(LinePrimTest, LinkingToATextMovesTheEndAndRemovingTheTextFreesIt) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    text->Link(1, line, 2);
    EXPECT_EQ(line->target2, text);
    EXPECT_EQ(line->target2Id, text->GetId());
    // The end rests on the centre of the text's frame box (98..135, 16..53).
    EXPECT_EQ(line->x2, 116);
    EXPECT_EQ(line->y2, 34);
    // Deleting the text must clear the pointer and the id alike. A pointer left behind would lead
    // to a deleted object, and an id left behind could still be looked up.
    document.DeletePrim(text);
    EXPECT_EQ(line->target2, nullptr);
    EXPECT_EQ(line->target2Id, 0);
}

TEST_F(LinePrimTest, MovingALineDragsUnselectedTargetsOnly) {
    TextPrim* free = addText(100, 50);
    TextPrim* chosen = addText(300, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    free->Link(1, line, 1);
    chosen->Link(1, line, 2);
    chosen->SetSelected(true);
    // The unselected text follows the line by 5,5 and the selected one stays. If the selection is
    // moved as a whole, a selected text would otherwise be shifted twice.
    line->Move(5, 5);
    EXPECT_EQ(free->x, 105);
    EXPECT_EQ(free->y, 55);
    EXPECT_EQ(chosen->x, 300);
    // A line with a selected target refuses to join a multiple selection, and accepts again once
    // the target is no longer selected.
    EXPECT_FALSE(line->CanBeMultiSelected());
    chosen->SetSelected(false);
    EXPECT_TRUE(line->CanBeMultiSelected());
}

// Both ends inside the frame: the markers go to its centre, and an arrow without length has no direction.
TEST_F(LinePrimTest, AZeroLengthAttachedArrowFallsBackToTheFrameCentre) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 0, 0);
    line->shape1 = LineShape_Arrow;
    line->shape2 = LineShape_Circle;
    text->Link(1, line, 1);
    text->Link(1, line, 2);
    std::string svg;
    ASSERT_NO_THROW(svg = svgOf(*line));
    // Both ends lie at 116,34. The line and the two arrow strokes shrink to the same point, which
    // is why the same element appears three times before the circle.
    EXPECT_EQ(svg, std::string("\t<g>\n\t<line x1=\"116.5\" y1=\"34.5\" x2=\"116.5\" y2=\"34.5\"\n") +
                       plainStyle + "\t<line x1=\"116.5\" y1=\"34.5\" x2=\"116.5\" y2=\"34.5\"\n" +
                       plainStyle + "\t<line x1=\"116.5\" y1=\"34.5\" x2=\"116.5\" y2=\"34.5\"\n" +
                       plainStyle +
                       "\t<circle cx=\"116.5\" cy=\"34.5\" r=\"2\"\n"
                       "\t\tstyle=\"fill:rgb(0,0,0);stroke:rgb(0,0,0);stroke-width:1\"/>\n\t</g>\n");
    RecordingPainter painter;
    EXPECT_NO_THROW(line->Draw(painter, 100, false));
}

TEST_F(LinePrimTest, AnArrowEndAttachedToATextSitsOnItsFrame) {
    TextPrim* text = addText(100, 50);
    // End 1 is level with the frame's centre, so the line to it crosses the left edge at exactly y
    // 34.
    LinePrim* line = addLine(0, 34, 10, 10);
    line->shape2 = LineShape_Arrow;
    text->Link(1, line, 2);
    // From the centre (116, 34) towards (0, 34) the segment leaves the frame at its left edge x 98.
    const DevicePoint marker = line->EndMarker(2);
    EXPECT_EQ(marker, (DevicePoint{98, 34}));
}

TEST_F(LinePrimTest, LineTargetsHonourNotifyAndKeepTheEndNumber) {
    LinePrim* target = addLine(0, 0, 100, 0);
    LinePrim* attached = addLine(100, 0, 100, 50);
    // The first number is the end of the target and the last one the end of the attached line. The
    // target files the record under its own end 2 and remembers end 1 of the other line in it.
    target->Link(2, attached, 1);
    EXPECT_EQ(attached->target1, target);
    EXPECT_EQ(target->attached2.line, attached);
    EXPECT_EQ(target->attached2.lineEnd, 1);
    target->Unlink(attached, 1, false);
    EXPECT_EQ(target->attached2.line, nullptr);
    EXPECT_EQ(attached->target1, target) << "notify false leaves the line alone";
    // The unlinking above has removed the target's record, so the link is made anew before the
    // variant that also clears the attached line's pointer and id.
    target->Link(2, attached, 1);
    target->Unlink(attached, 1, true);
    EXPECT_EQ(attached->target1, nullptr);
    EXPECT_EQ(attached->target1Id, 0);
}

TEST_F(LinePrimTest, CopiesCompareEqualAndFindTheirTargetsById) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    line->dashed = true;
    line->shape1 = LineShape_Circle;
    text->Link(1, line, 2);
    std::unique_ptr<CadPrim> copy = line->Clone(document.primList);
    // The copy is marked as detached before its links are asked for. It still finds the text,
    // although the text's own record belongs to the original line.
    copy->SetDetachedCopy(true);
    EXPECT_TRUE(copy->IsEqual(*line));
    EXPECT_EQ(copy->GetLinkedPrim(2), text);
    static_cast<LinePrim*>(copy.get())->x1 = 1;
    EXPECT_FALSE(copy->IsEqual(*line));
    EXPECT_FALSE(line->IsEqual(*text));
}

TEST_F(LinePrimTest, RenumberingReplacesStoredIds) {
    LinePrim* line = addLine(0, 0, 10, 10);
    line->target1Id = 7;
    line->target2Id = 8;
    line->attached1.lineId = 7;
    // Each stored id equal to 7 is replaced, whether it names a target or an attached line. The 8
    // does not match and stays.
    line->RenumberLinkId(7, 70);
    EXPECT_EQ(line->target1Id, 70);
    EXPECT_EQ(line->target2Id, 8);
    EXPECT_EQ(line->attached1.lineId, 70);
}

} // namespace
