/*
 * Checks how a RectPrim is written as SVG, painted, hit-tested, resized, rotated, copied and
 * linked. Each test adds figures to the fixture's document through figure(), changes a few fields,
 * and then compares plain text: svgOf returns the SVG element, while RecordingPainter logs every
 * pen, brush and shape call as a string. Since whole strings are compared, spacing, rounding and
 * call order are all part of what is pinned down. Drawing can also change a figure, as the image
 * test shows, so there the order of Draw and the later checks matters.
 */
#include "EditorTestSupport.h"

#include "Except3.h"
#include "editor/BlockGroupV.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>

namespace {

class RectPrimTest : public EditorTest {
protected:
    // Sets the black stroke, white fill and width of 1 that whiteStyle spells out, so a test that
    // expects whiteStyle must leave these three fields alone. Colours hold red in the lowest byte:
    // 0x0000FF is painted as #ff0000.
    RectPrim* figure(int shape, double x, double y, double w, double h) {
        RectPrim* f = addFigure(shape, x, y, w, h);
        f->strokeColor = 0;
        f->fillColor = 0xFFFFFF;
        f->strokeWidth = 1;
        return f;
    }

    std::string tempPath(const char* name) {
        return QDir(QString::fromStdString(testing::TempDir())).filePath(name).toStdString();
    }
};

// The style attribute starts a line of its own, indented by two tabs, so each expected element has
// a line break just before it.
const std::string whiteStyle = "\t\tstyle=\"fill:rgb(255,255,255);stroke:rgb(0,0,0);stroke-width:1\"";

TEST_F(RectPrimTest, WritesEachShapeAsItsSvgElement) {
    struct Case {
        const char* name;
        int shape;
        Rect geometry;
        std::string expected;
    };
    // Positions lose their fraction and gain 0.5, so x 10.7 becomes 10.5 and width 30.2 becomes
    // 30. Equal sides turn an ellipse into a circle; at 40 x 41 the vertical radius is 41 / 2 cut
    // to 20. A diamond first rounds odd sides up to even ones: 31 x 21 counts as 32 x 22, which
    // puts its centre at 16.5, 11.5 and its far corners at 32.5 and 22.5.
    const Case cases[] = {
        {"rectangle",
         FigureShape_Rectangle,
         {10, 20, 100, 100},
         "\t<rect x=\"10.5\" y=\"20.5\" width=\"100\" height=\"100\"\n" + whiteStyle + " />\n"},
        {"round rectangle",
         FigureShape_RoundRectangle,
         {10.7, 20, 30.2, 40},
         "\t<rect x=\"10.5\" y=\"20.5\" width=\"30\" height=\"40\" rx=\"10\" ry=\"10\"\n" + whiteStyle +
             " />\n"},
        {"40 x 40 ellipse is a circle",
         FigureShape_Ellipse,
         {0, 0, 40, 40},
         "\t<circle cx=\"20.5\" cy=\"20.5\" r=\"20\"\n" + whiteStyle + " />\n"},
        {"40 x 41 ellipse",
         FigureShape_Ellipse,
         {0, 0, 40, 41},
         "\t<ellipse cx=\"20.5\" cy=\"20.5\" rx=\"20\" ry=\"20\"\n" + whiteStyle + " />\n"},
        {"31 x 21 diamond",
         FigureShape_Diamond,
         {0, 0, 31, 21},
         "\t<polygon points=\"16.5,0.5 32.5,11.5 16.5,22.5 0.5,11.5\"\n" + whiteStyle + " />\n"},
    };
    for (const Case& c : cases) {
        RectPrim* f = figure(c.shape, c.geometry.x, c.geometry.y, c.geometry.w, c.geometry.h);
        EXPECT_EQ(svgOf(*f), c.expected) << c.name;
    }
}

TEST_F(RectPrimTest, WritesOpacityRotationAndFilter) {
    struct Case {
        const char* name;
        int opacity, angle;
        const char* filter;
        std::string tail;
    };
    // Only the end of the element is compared, because everything before the stroke width is the
    // same in each case. Opacity is a percentage written with two decimals (7 gives 0.07) and left
    // out at 100. A rotation names the centre of the 100 x 50 box, 50,25, and a filter follows two
    // spaces with its & and quotes escaped.
    const Case cases[] = {
        {"opaque", 100, 0, "", "stroke-width:1\" />\n"},
        {"opacity 7", 7, 0, "", "stroke-width:1;fill-opacity:0.07\" />\n"},
        {"opacity 50", 50, 0, "", "stroke-width:1;fill-opacity:0.50\" />\n"},
        {"rotated by 30 degrees", 100, 30, "", "stroke-width:1\" transform=\"rotate(30,50,25)\" />\n"},
        {"drop shadow", 100, 0, "url(#shadow)", "stroke-width:1\"  filter=\"url(#shadow)\" />\n"},
        {"filter text escaped", 100, 0, "url(#a&\"b)",
         "stroke-width:1\"  filter=\"url(#a&amp;&quot;b)\" />\n"},
    };
    for (const Case& c : cases) {
        RectPrim* f = figure(FigureShape_Rectangle, 0, 0, 100, 50);
        f->opacity = c.opacity;
        f->angle = c.angle;
        f->filter = c.filter;
        const std::string svg = svgOf(*f);
        // Sizes are unsigned, so if the output were shorter than the tail, the subtraction below
        // would wrap round and substr would throw instead of reporting a failed case.
        ASSERT_GE(svg.size(), c.tail.size()) << c.name;
        EXPECT_EQ(svg.substr(svg.size() - c.tail.size()), c.tail) << c.name;
    }
}

TEST_F(RectPrimTest, AMonitorWritesItsElementInsideItsOwnGroup) {
    RectPrim* f = figure(FigureShape_Monitor, 5, 6, 40, 20);
    // The group's id is built from GetId() at run time, so the test does not depend on which
    // number the document hands out.
    EXPECT_EQ(svgOf(*f),
              "<g id=\"m" + std::to_string(f->GetId()) +
                  "\">\n\t<rect x=\"5.5\" y=\"6.5\" width=\"40\" height=\"20\" rx=\"10\" ry=\"10\"\n" +
                  whiteStyle + " />\n</g>\n");
}

TEST_F(RectPrimTest, AnImageWritesARelativeEscapedPathAndNoStyle) {
    RectPrim* f = figure(FigureShape_Image, 1, 2, 30, 40);
    // The path lies below the drawing's folder /d, so only the part after it is written. It holds
    // &, quotes and angle brackets to cover each escape.
    f->imagePath = "/d/Img/A&B \"<x>\".png";
    EXPECT_EQ(svgOf(*f, "/d/drawing.svg", false),
              "\t<image x=\"1\" y=\"2\" width=\"30\" height=\"40\" "
              "xlink:href=\"Img/A&amp;B &quot;&lt;x&gt;&quot;.png\" />\n");
    // With the last argument true the path is also put in lower case, while the escapes stay
    // intact. The position is written without the 0.5 that the other shapes get.
    EXPECT_EQ(svgOf(*f, "/d/drawing.svg", true), "\t<image x=\"1\" y=\"2\" width=\"30\" height=\"40\" "
                                                 "xlink:href=\"img/a&amp;b &quot;&lt;x&gt;&quot;.png\" />\n");
}

TEST_F(RectPrimTest, APolygonWritesItsVerticesOnTheEvenBox) {
    RectPrim* f = figure(FigureShape_Polygon, 0, 0, 19, 10);
    // Vertices are fractions of the box. The odd width 19 is raised to 20, so the fraction 0.5
    // lands at 10 and is written as 10.5, and the fraction 1 at 20.5. A space follows the last
    // point too.
    f->polygonX = std::make_shared<const std::vector<double>>(std::vector<double>{0, 1, 0.5});
    f->polygonY = std::make_shared<const std::vector<double>>(std::vector<double>{0, 0, 1});
    f->polygonCount = 3;
    EXPECT_EQ(svgOf(*f), "\t<polygon points=\"0.5,0.5 20.5,0.5 10.5,10.5 \"\n" + whiteStyle + " />\n");
}

TEST_F(RectPrimTest, DrawsTheShadowFirstThenTheFigureAndItsHandles) {
    RectPrim* f = figure(FigureShape_Rectangle, 10, 20, 30, 40);
    f->filter = "url(#shadow)";
    f->strokeColor = 0x0000FF;
    f->SetSelected(true);
    RecordingPainter painter;
    // At 200 % the box 10,20 30 x 40 is painted from 20,40 to 82,122: the far corner is (10 + 30 +
    // 1) * 2 and (20 + 40 + 1) * 2. The shadow is the same box moved by 4 units, 8 pixels here,
    // with the stroke colour for both pen and brush. The figure's pen doubles to 2, but the
    // handles' pen stays at 1.
    f->Draw(painter, 200, false);
    const std::vector<std::string> expected = {
        "pen solid 2 #ff0000", "brush solid #ff0000",    "rectangle 28,48 90,130", "pen solid 2 #ff0000",
        "brush solid #ffffff", "rectangle 20,40 82,122", "pen solid 1 #0078d7",    "brush solid #ff8728"};
    EXPECT_EQ(std::vector<std::string>(painter.calls.begin(), painter.calls.begin() + 8), expected);
    // Two rectangles come from the shadow and the figure, the other eight are the selection
    // handles.
    EXPECT_EQ(painter.CallsStartingWith("rectangle").size(), 2u + 8u);
}

TEST_F(RectPrimTest, SystemColoursReplaceBlackStrokeAndWhiteFill) {
    RectPrim* f = figure(FigureShape_Ellipse, 0, 0, 10, 10);
    f->opacity = 30;
    RecordingPainter painter;
    // Both colours have three different bytes, so swapped red and blue would show: 0x123456 must
    // come out as #563412. The figure keeps its black and white; the last argument of Draw asks
    // for the replacement. An opacity of 30 turns the solid brush into a hatched one.
    painter.windowText = 0x123456;
    painter.window = 0x0A0B0C;
    f->Draw(painter, 100, true);
    EXPECT_EQ(painter.calls,
              (std::vector<std::string>{"pen solid 1 #563412", "brush hatch #0c0b0a", "ellipse 0,0 11,11"}));
}

TEST_F(RectPrimTest, ARotatedRectangleIsDrawnAsATurnedPolygon) {
    RectPrim* f = figure(FigureShape_Rectangle, 0, 0, 100, 50);
    f->angle = 90;
    RecordingPainter painter;
    f->Draw(painter, 100, false);
    // The angle's radians take pi as 3.141592, so a quarter turn falls a hair short of the axes.
    EXPECT_EQ(painter.CallsStartingWith("polygon"),
              std::vector<std::string>{"polygon 74,-25 75,74 25,75 24,-24"});
}

TEST_F(RectPrimTest, ImagesDrawThePictureOrABlackBoxAndNeverStopThePaint) {
    const std::string picturePath = tempPath("figure-picture.png");
    ASSERT_TRUE(QImage(7, 5, QImage::Format_RGB32).save(QString::fromStdString(picturePath)));
    const std::string brokenPath = tempPath("figure-broken.png");
    {
        // The inner block closes the file through its destructor, so the text is on disk before
        // Draw tries to load it.
        QFile broken(QString::fromStdString(brokenPath));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    RectPrim* picture = figure(FigureShape_Image, 10, 10, 100, 100);
    picture->imagePath = picturePath;
    RectPrim* missing = figure(FigureShape_Image, 10, 10, 100, 100);
    missing->imagePath = tempPath("no-such-picture.png");
    RectPrim* broken = figure(FigureShape_Image, 10, 10, 100, 100);
    broken->imagePath = brokenPath;

    RecordingPainter painter;
    picture->Draw(painter, 100, false);
    EXPECT_EQ(painter.CallsStartingWith("image"),
              std::vector<std::string>{"image 7x5 10,10 scale 1.00 1.00"});
    // Drawing replaces the 100 x 100 box with the picture's own 7 x 5, so these checks and the hit
    // test below are only right after Draw.
    EXPECT_EQ(picture->geometry.w, 7);
    EXPECT_EQ(picture->geometry.h, 5);
    int dx, dy, extra, cursor;
    // The point 17,15 is the lower right corner of the resized box, where another figure would
    // offer handle 8. An image answers -1, the code for its body.
    EXPECT_EQ(picture->HitTestHandle(17, 15, 100, false, dx, dy, extra, cursor), -1)
        << "a handle moves the image";

    painter.calls.clear();
    missing->Draw(painter, 100, false);
    EXPECT_EQ(painter.CallsStartingWith("brush").back(), "brush solid #000000");
    // A picture that can't be found leaves the box at its 100 x 100 size, hence the far corner at
    // 10 + 100 + 1.
    EXPECT_EQ(painter.CallsStartingWith("rectangle"), std::vector<std::string>{"rectangle 10,10 111,111"});

    painter.calls.clear();
    EXPECT_NO_THROW(broken->Draw(painter, 100, false));
    EXPECT_TRUE(painter.CallsStartingWith("image").empty());
}

TEST_F(RectPrimTest, RotateModeTurnsAndSnapsToRightAngles) {
    struct Case {
        double degrees;
        bool noSnap;
        int angle;
    };
    // Degrees are cut towards zero, so 85.5 without snapping gives 85 and -10.5 gives -10.
    // Snapping pulls 85.5 to 90 and 5.5 to 0 but leaves 45.5 and -10.5 alone. The half degrees
    // keep the cut away from a whole number, where a tiny error in pi would change the result.
    const Case cases[] = {{85.5, false, 90}, {85.5, true, 85}, {5.5, false, 0},
                          {45.5, false, 45}, {-3.5, false, 0}, {-10.5, false, -10}};
    for (const Case& c : cases) {
        RectPrim* f = figure(FigureShape_Rectangle, 0, 0, 100, 50);
        const double radians = c.degrees * M_PI / 180;
        // The pointer is placed 100 units from the centre 50,25 of the box, at the angle under
        // test. The last argument selects rotate mode, in which the drag changes the angle and not
        // the width.
        f->MoveHandle(5, 50 + 100 * std::cos(radians), 25 + 100 * std::sin(radians), c.noSnap, true);
        EXPECT_EQ(f->angle, c.angle) << c.degrees;
        EXPECT_EQ(f->geometry.w, 100) << "rotating leaves the size";
    }
}

TEST_F(RectPrimTest, HitTestTurnsThePointAndReportsRotateCursors) {
    RectPrim* rectangle = figure(FigureShape_Rectangle, 0, 0, 100, 50);
    RectPrim* ellipse = figure(FigureShape_Ellipse, 0, 0, 100, 50);
    int dx, dy, extra, cursor;
    // The right-middle handle stands at 101,25, two units from the point. In rotate mode it still
    // answers, but the cursor tells a rectangle, which can turn, from an ellipse, and the body
    // shows no cursor.
    EXPECT_EQ(rectangle->HitTestHandle(103, 25, 100, true, dx, dy, extra, cursor), 5);
    EXPECT_EQ(cursor, RectCursor_Move);
    EXPECT_EQ(ellipse->HitTestHandle(103, 25, 100, true, dx, dy, extra, cursor), 5);
    EXPECT_EQ(cursor, RectCursor_NotAllowed);
    EXPECT_EQ(rectangle->HitTestHandle(50, 25, 100, true, dx, dy, extra, cursor), -1);
    EXPECT_EQ(cursor, RectCursor_None);
    rectangle->angle = 90;
    // Turned a quarter about (50, 25), the right-middle handle stands below the centre.
    EXPECT_EQ(rectangle->HitTestHandle(50, 77, 100, false, dx, dy, extra, cursor), 5);
}

TEST_F(RectPrimTest, ResizesInItsOwnFrameAndNormalizes) {
    RectPrim* f = figure(FigureShape_Rectangle, 0, 0, 100, 50);
    f->MoveHandle(8, 60, 40, false, false);
    EXPECT_EQ(f->geometry.w, 60);
    EXPECT_EQ(f->geometry.h, 40);
    // Outside rotate mode the same flag that stops snapping makes a square. Its side is the
    // dragged width plus one, 60 + 1, and the dragged height of 40 is dropped.
    f->MoveHandle(8, 60, 40, true, false);
    EXPECT_EQ(f->geometry.h, 61) << "no-snap keeps it square";
    // A 1 x 1 figure, too small to be a real drag, gets the default size of 32 x 20.
    RectPrim* clicked = figure(FigureShape_Ellipse, 5, 5, 1, 1);
    clicked->Normalize();
    EXPECT_EQ(clicked->geometry.w, 32);
    EXPECT_EQ(clicked->geometry.h, 20);
}

TEST_F(RectPrimTest, CopiesKeepTheDropShadow) {
    RectPrim* f = figure(FigureShape_RoundRectangle, 1, 2, 3, 4);
    f->filter = "url(#shadow)";
    f->opacity = 40;
    // The unique_ptr owns the clone; the pointer taken from it below is only borrowed and valid
    // while copy lives.
    std::unique_ptr<CadPrim> copy = f->Clone(document.primList);
    auto* copied = static_cast<RectPrim*>(copy.get());
    EXPECT_EQ(copied->filter, "url(#shadow)");
    EXPECT_TRUE(copied->IsEqual(*f));
    copied->filter.clear();
    EXPECT_TRUE(copied->IsEqual(*f)) << "the filter is not compared";
    copied->opacity = 41;
    EXPECT_FALSE(copied->IsEqual(*f));
}

TEST_F(RectPrimTest, EdgesOverlapAndTheEdgeError) {
    RectPrim* f = figure(FigureShape_Rectangle, 10.5, 20, 31, 40);
    // The order is left, right, top, bottom, centre x, centre y. Fractions are kept until the end
    // and then cut: right is 10.5 + 31 = 41.5, giving 41, and centre x is 10.5 + 15.5 = 26.
    const int expected[] = {10, 41, 20, 60, 26, 40};
    for (int which = 0; which < 6; ++which)
        EXPECT_EQ(f->GetEdge(which), expected[which]) << which;
    EXPECT_TRUE(f->HitTest(Rect{0, 0, 11, 21}));
    // This area ends at exactly 10.5, where the figure begins. Touching edges do not count as a
    // hit, while the half unit of overlap above does.
    EXPECT_FALSE(f->HitTest(Rect{0, 0, 10.5, 30}));
    EXPECT_THROW(f->GetEdge(6), Except3_Error);
}

TEST_F(RectPrimTest, LinkingToAFigureIsAnError) {
    RectPrim* f = figure(FigureShape_Rectangle, 0, 0, 10, 10);
    LinePrim* line = addLine(0, 0, 5, 5);
    try {
        f->Link(1, line, 1);
        // FAIL leaves the test at once, so a Link that reports nothing can't slip through to the
        // check at the end.
        FAIL() << "no error reported";
    } catch (const Except3_Error& e) {
        EXPECT_EQ(e.msg().file, "CadPrim");
        EXPECT_EQ(e.msg().line, 60);
        EXPECT_EQ(e.msg().message(), "error");
    }
    EXPECT_EQ(line->target1, nullptr);
}

TEST_F(RectPrimTest, DeletingAMonitorTakesTheMonitorRoleFromItsVariable) {
    RecordingMarkVariables variables;
    document.markVariables = &variables;
    auto* block = add(new BlockGroupV(document));
    // The text inside the block supplies the variable's name, which is why the removal is recorded
    // as "monitor level".
    addText(0, 0, "level")->SetParent(block);
    RectPrim* monitor = figure(FigureShape_Monitor, 0, 0, 40, 20);
    CorneredLinePrim* wire = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    // The wire is the only tie between the monitor and the block. Deleting the monitor has to find
    // it, report the variable, and clear both pointers so that neither names a figure that is
    // gone.
    wire->markFigure = monitor;
    wire->markBlock = block;
    wire->markRole = true;
    document.DeletePrim(monitor);
    EXPECT_EQ(variables.removed, std::vector<std::string>{"monitor level"});
    EXPECT_EQ(wire->markFigure, nullptr);
    EXPECT_EQ(wire->markBlock, nullptr);
}

} // namespace
