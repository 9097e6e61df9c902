// The reader's element rules: colours carried from element to element, figures, polygons, texts and
// their lines, groups by id letter, arrow heads and end circles, cornered lines, and malformed files.
#include "SvgDocumentTestSupport.h"

#include "XmlText.h"
#include "editor/BlockGroupC.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/DiagramLinking.h"
#include "foundation/ErrorCodes.h"

namespace {

// Wraps element markup in a minimal SVG file so that a test can state just the elements it is
// about. The text goes through readText, which writes it to the scratch folder and has the reader
// build the fixture's document from it; the tests then pick primitives out by type, in the order
// of the document's list. A successful read replaces the drawing before it, so primitive pointers
// must be fetched again after each read. Arrow heads, end circles and attachments are settled in a
// second step, LinkLineEnds, which has to follow the read. readText turns a reader error into a
// test failure, so the tests that expect an error call the reader directly.
std::string svg(const std::string& body, const std::string& size = "width=\"640\" height=\"480\"") {
    return "<?xml version=\"1.0\"?>\n<svg " + size + ">\n" + body + "</svg>\n";
}

class SvgDocumentReaderTest : public SvgDocumentTest {};

TEST_F(SvgDocumentReaderTest, CanvasSizeComesFromTheSvgElement) {
    readText(svg("", "width=\"640\" height=\"480\""));
    EXPECT_EQ(document.canvas.width, 640);
    EXPECT_EQ(document.canvas.height, 480);
    // Without size attributes the canvas falls back to 500 by 300. The read before it used other
    // numbers, so a size left over from that drawing would show here.
    readText(svg("", ""));
    EXPECT_EQ(document.canvas.width, 500);
    EXPECT_EQ(document.canvas.height, 300);
}

// The reader carries two colours along: one for lines and texts, which starts as windowTextColour,
// and one for fills, which starts as buttonFaceColour. A style that names a colour changes it for
// the elements after it too, so the order of the elements in this text matters.
TEST_F(SvgDocumentReaderTest, ColoursCarryOverToElementsWithoutStyle) {
    SvgReadOptions options;
    options.windowTextColour = 0x123456;
    options.buttonFaceColour = 0x654321;
    readText(svg("<line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"9\"/>\n"
                 "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
                 "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" style=\"fill:rgb(255,0,0)\"/>\n"
                 "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
                 "<text x=\"5\" y=\"6\" style=\"fill:rgb(0,0,255)\">t</text>\n"
                 "<line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"9\" style=\"stroke-dasharray:2,2\"/>\n"),
             options);
    auto lines = primsOfType<LinePrim>(PrimType_Line);
    auto figures = primsOfType<RectPrim>(PrimType_Figure);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(lines[0]->colour, 0x123456u);
    EXPECT_FALSE(lines[0]->dashed);
    EXPECT_EQ(figures[0]->fillColor, 0x654321u);
    EXPECT_EQ(figures[1]->fillColor, Color_rgb(255, 0, 0));
    // The third rect has no style and takes the red of the rect before it, not the starting
    // colour.
    EXPECT_EQ(figures[2]->fillColor, Color_rgb(255, 0, 0));
    // This line's style sets only the dashes. Its blue comes from the fill of the text before it,
    // so a text's fill also becomes the colour of later lines.
    EXPECT_EQ(lines[1]->colour, Color_rgb(0, 0, 255));
    EXPECT_TRUE(lines[1]->dashed);
}

TEST_F(SvgDocumentReaderTest, FiguresTakeTheirGeometryShapeAndStyle) {
    struct Case {
        const char* element;
        int shape;
        Rect geometry;
        // In percent: fill-opacity 0.29 is expected as 29, and an element that gives none as 100.
        int opacity;
        int angle;
    };
    // Circles and ellipses get a frame of twice the radius plus one: cx 10 with r 5 gives x 5 and
    // width 11. Coordinates lose their fraction and unit, so "1.9" reads as 1 and "2px" as 2.
    // Opacity must not be cut off in the same way, since 0.29 * 100 is slightly below 29 in
    // doubles and would end as 28. Four points at the middles of the frame's sides make a diamond;
    // moving one from (0,50) to (0,60) makes a plain polygon. The polygon near 150000 would get a
    // wrong frame if the search for the smallest coordinate began at a lower fixed number.
    const Case cases[] = {
        {"<circle cx=\"10\" cy=\"20\" r=\"5\"/>", FigureShape_Ellipse, {5, 15, 11, 11}, 100, 0},
        {"<ellipse cx=\"10\" cy=\"20\" rx=\"5\" ry=\"3\"/>", FigureShape_Ellipse, {5, 17, 11, 7}, 100, 0},
        {"<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" rx=\"10\"/>",
         FigureShape_RoundRectangle,
         {1, 2, 30, 40},
         100,
         0},
        {"<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" rx=\"0\"/>",
         FigureShape_Rectangle,
         {1, 2, 30, 40},
         100,
         0},
        {"<rect x=\"1.9\" y=\"2px\" width=\"30\" height=\"40\" style=\"fill-opacity:0.29\"/>",
         FigureShape_Rectangle,
         {1, 2, 30, 40},
         29,
         0},
        {"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" transform=\"rotate(30,5,5)\"/>",
         FigureShape_Rectangle,
         {1, 2, 3, 4},
         100,
         30},
        {"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" transform=\"translate(4,4) rotate(30)\"/>",
         FigureShape_Rectangle,
         {1, 2, 3, 4},
         100,
         -15},
        {"<polygon points=\"50,0 100,50 50,100 0,50\"/>", FigureShape_Diamond, {0, 0, 100, 100}, 100, 0},
        {"<polygon points=\"50,0 100,50 50,100 0,60\"/>", FigureShape_Polygon, {0, 0, 100, 100}, 100, 0},
        {"<polygon points=\"150000,150000 150010,150000 150005,150020\"/>",
         FigureShape_Polygon,
         {150000, 150000, 10, 20},
         100,
         0},
        {"<polygon points=\"0,5 30,5 10,5\"/>", FigureShape_Polygon, {0, 5, 30, 0}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        readText(svg(std::string(c.element) + "\n"));
        auto figures = primsOfType<RectPrim>(PrimType_Figure);
        // Exactly one figure also shows that the case before left nothing behind; the checks below
        // index figures[0] and need this to stop the test first.
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(figures[0]->shape, c.shape);
        EXPECT_TRUE(Rect_isEqual(&figures[0]->geometry, &c.geometry))
            << figures[0]->geometry.x << " " << figures[0]->geometry.y << " " << figures[0]->geometry.w << " "
            << figures[0]->geometry.h;
        EXPECT_EQ(figures[0]->opacity, c.opacity);
        EXPECT_EQ(figures[0]->angle, c.angle);
        if (c.shape == FigureShape_Polygon)
            for (int i = 0; i < figures[0]->polygonCount; ++i) {
                // A polygon's points are expected between 0 and 1, not in drawing units.
                EXPECT_TRUE(0.0 <= (*figures[0]->polygonX)[size_t(i)] &&
                            (*figures[0]->polygonX)[size_t(i)] <= 1.0);
                // The flat polygon has height 0. If that height were used as a divisor, 0 / 0
                // would give NaN, which fails both comparisons.
                EXPECT_TRUE(0.0 <= (*figures[0]->polygonY)[size_t(i)] &&
                            (*figures[0]->polygonY)[size_t(i)] <= 1.0);
            }
    }
    // Neither polygon gives a primitive or an error: not the one whose fourth point is (10,50),
    // and not the one without points.
    readText(svg("<polygon points=\"50,0 100,50 50,100 10,50\"/>\n<polygon/>\n"));
    EXPECT_TRUE(prims().empty());
}

// A text made of tspans gives one primitive for the text element itself, here with empty content,
// and one for each tspan. That is why four texts are expected from two text elements.
TEST_F(SvgDocumentReaderTest, TextsTakeFontAnchorLinkAndTheirLines) {
    readText(svg("<a xlink:href=\"body.svg\">\n"
                 "<text x=\"10\" y=\"20\" style=\"fill:rgb(0,0,255);font-family:MS-PGothic;font-size:10pt;"
                 "font-weight:bold;text-anchor:middle\"><tspan x=\"11\">one &amp; &lt;two&gt;</tspan>"
                 "<tspan x=\"12\" style=\"text-anchor:end\">three</tspan></text>\n</a>\n"
                 "<text x=\"1\" y=\"2\" "
                 "style=\"font-family:ms-pgothic;font-weight:700;font-style:Italic\">free</text>\n"));
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    ASSERT_EQ(texts.size(), 4u);
    // The href is relative, and the reader resolves it against the folder of the file it reads.
    const std::string link = (folder / "body.svg").string();
    EXPECT_EQ(texts[0]->text, "");
    EXPECT_EQ(texts[0]->linkUrl, link);
    // MS-PGothic is replaced by the Japanese name of the face. The lower-case ms-pgothic further
    // down stays as written, so the name is matched with its case.
    EXPECT_EQ(texts[0]->fontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(texts[0]->anchor, TextAnchor_Middle);
    EXPECT_TRUE(texts[0]->bold);
    EXPECT_EQ(texts[1]->text, "one & <two>");
    EXPECT_EQ(texts[1]->x, 11);
    EXPECT_EQ(texts[1]->y, 20);
    // The first tspan has no style and inherits the anchor, colour and link of its text element;
    // the second overrides just the anchor with its own style.
    EXPECT_EQ(texts[1]->anchor, TextAnchor_Middle);
    EXPECT_EQ(texts[1]->linkUrl, link);
    EXPECT_EQ(texts[1]->textColor, Color_rgb(0, 0, 255));
    EXPECT_EQ(texts[2]->text, "three");
    // The first line stays at the text's y of 20 and the next one goes 13 lower at this 10pt size,
    // because the tspans give no y of their own.
    EXPECT_EQ(texts[2]->y, 33);
    EXPECT_EQ(texts[2]->anchor, TextAnchor_End);
    ASSERT_NE(texts[1]->GetParent(), nullptr);
    EXPECT_EQ(texts[1]->GetParent(), texts[2]->GetParent());
    // The group holds the two lines only; the empty primitive of the text element is not among its
    // children.
    EXPECT_EQ(texts[1]->GetParent()->children.size(), 2u);
    EXPECT_EQ(texts[3]->text, "free");
    EXPECT_EQ(texts[3]->fontName, "ms-pgothic");
    // The link ends with the closing a element and must not carry over to later texts, unlike the
    // colours.
    EXPECT_EQ(texts[3]->linkUrl, "");
    EXPECT_TRUE(texts[3]->bold);
    EXPECT_TRUE(texts[3]->italic);
}

// A thousand characters would expose a fixed buffer that cuts a long text short.
TEST_F(SvgDocumentReaderTest, LongTextsAreReadWhole) {
    const std::string longText(1000, 'x');
    readText(svg("<text x=\"1\" y=\"2\">" + longText + "</text>\n"));
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, longText);
}

// The letter's case counts: S12 is a block while s8 is a plain group. P and V both give a
// variable, and L and O both give a connection.
TEST_F(SvgDocumentReaderTest, GroupClassFollowsTheFirstLetterOfTheId) {
    const struct {
        const char* id;
        int kind;
        int blockCode;
    } cases[] = {
        {"S12|a|7", GroupKind_Block, BlockCode_S},
        {"A1", GroupKind_Block, BlockCode_A},
        {"P2", GroupKind_Block, BlockCode_Variable},
        {"V3", GroupKind_Block, BlockCode_Variable},
        {"R4", GroupKind_Block, BlockCode_R},
        {"C5", GroupKind_Block, BlockCode_Constant},
        {"L6S1a0p0S2a0p1", GroupKind_Connection, 0},
        {"O7S1a0p0S2a0p1", GroupKind_Connection, 0},
        {"s8", GroupKind_Plain, 0},
        {"", GroupKind_Plain, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The rect keeps the group in existence: an empty group is dropped, and one made only of
        // horizontal and vertical lines would become a cornered line.
        readText(svg(std::string("<g id=\"") + c.id +
                     "\">\n<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n</g>\n"));
        auto groups = primsOfType<GroupPrim>(PrimType_Group);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0]->kind, c.kind);
        EXPECT_EQ(groups[0]->idText, c.id);
        // The cast is unchecked, so it may be done only once the kind says that this is a block.
        if (c.kind == GroupKind_Block)
            EXPECT_EQ(static_cast<BlockGroupPrim*>(groups[0])->blockCode, c.blockCode);
        // The numeric id is separate from the id text: a group with an empty id text gets a
        // positive one as well.
        EXPECT_GT(groups[0]->GetId(), 0);
    }
}

// A block id reads as letter and number, source file, source line and, for a constant, its name,
// parted by bars. A connection id such as L3S1a0p0S2a0p1 reads as number 3, from block 1 at a0 p0,
// to block 2 at a0 p1. Parts that are left out read as 0 or empty and are no error.
TEST_F(SvgDocumentReaderTest, AnalyserIdsAreParsed) {
    std::vector<GroupPrim*> constants;
    SvgReadOptions options;
    // The reader puts the constant groups into this vector in file order, so the vector must
    // outlive the read.
    options.constantBlocks = &constants;
    readText(svg("<g id=\"S12|a.c|7\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g>\n"
                 "<g id=\"S13\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g>\n"
                 "<g id=\"C14|b|3|NUM\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                 "<text x=\"1\" y=\"2\">3.5</text></g>\n"
                 "<g id=\"C15|b|3\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                 "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g>\n"
                 "<g id=\"S16|only\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g>\n"
                 "<g id=\"L3S1a0p0S2a0p1\"><line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"5\"/></g>\n"
                 "<g id=\"Lx\"><line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"5\"/></g>\n"),
             options);
    auto groups = primsOfType<GroupPrim>(PrimType_Group);
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups[0]->number, 12);
    EXPECT_EQ(groups[0]->sourceFile, "a.c");
    EXPECT_EQ(groups[0]->sourceLine, 7);
    EXPECT_EQ(groups[1]->number, 13);
    EXPECT_EQ(groups[1]->sourceFile, "");
    EXPECT_EQ(groups[1]->sourceLine, 0);
    auto* constant = static_cast<BlockGroupC*>(groups[2]);
    EXPECT_EQ(constant->value, 3.5);
    EXPECT_EQ(constant->name, "NUM");
    // The value 3.5 comes from the group's text, the second child after the rect, and valueText
    // points at that same primitive.
    EXPECT_EQ(constant->valueText, groups[2]->children[1]);
    auto* noText = static_cast<BlockGroupC*>(groups[3]);
    EXPECT_EQ(noText->value, 0.0);
    EXPECT_EQ(noText->valueText, nullptr);
    // A constant without a text is listed too, with value 0 and no valueText, so users of the list
    // must expect a null there.
    EXPECT_EQ(constants, (std::vector<GroupPrim*>{groups[2], groups[3]}));
    EXPECT_EQ(groups[4]->sourceFile, "only");
    EXPECT_EQ(groups[4]->sourceLine, 0);
    auto* connection = static_cast<ConnectGroupPrim*>(groups[5]);
    EXPECT_EQ(connection->number, 3);
    EXPECT_EQ(connection->fromNumber, 1);
    EXPECT_EQ(connection->toNumber, 2);
    EXPECT_EQ(connection->fromA, 0);
    EXPECT_EQ(connection->fromP, 0);
    EXPECT_EQ(connection->toA, 0);
    EXPECT_EQ(connection->toP, 1);
    // An id that starts with L but does not parse still makes a connection group, with its numbers
    // at 0. The slanted line keeps both connections from turning into cornered lines.
    auto* bad = static_cast<ConnectGroupPrim*>(groups[6]);
    EXPECT_EQ(bad->number, 0);
    EXPECT_EQ(bad->fromNumber, 0);
}

// The id L2L1a0p0S9a0p0 names connection 1 as its origin where other connections name a block. The
// branch starts at (100,50): the parent's line from y 20 to 80 passes through that point, the one
// from 60 to 80 does not, and then branchLine stays null.
TEST_F(SvgDocumentReaderTest, BranchesFindTheLineTheyStartOn) {
    // The arrow is needed in the second group: with its horizontal line alone it would be read as
    // a cornered line and no longer be a group.
    const char* arrow = "<polygon points=\"0,0 5,5 0,9\"/>";
    const struct {
        const char* parentLine;
        bool linked;
    } cases[] = {{"<line x1=\"100\" y1=\"20\" x2=\"100\" y2=\"80\"/>", true},
                 {"<line x1=\"100\" y1=\"60\" x2=\"100\" y2=\"80\"/>", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentLine);
        readText(svg(std::string("<g id=\"L1S8a0p0S9a0p0\"><line x1=\"0\" y1=\"5\" x2=\"3\" y2=\"9\"/>") +
                     c.parentLine + arrow + "</g>\n" +
                     "<g id=\"L2L1a0p0S9a0p0\"><line x1=\"100\" y1=\"50\" x2=\"140\" y2=\"50\"/>" + arrow +
                     "</g>\n"));
        auto groups = primsOfType<GroupPrim>(PrimType_Group);
        ASSERT_EQ(groups.size(), 2u);
        auto* branch = static_cast<ConnectGroupPrim*>(groups[1]);
        // The matching line is the parent's second child. The slanted line before it does not pass
        // through the branch's start, so simply taking the first line would fail.
        EXPECT_EQ(branch->branchLine, c.linked ? groups[0]->children[1] : nullptr);
    }
}

TEST_F(SvgDocumentReaderTest, ArrowHeadsAndCirclesBecomeEndShapes) {
    // A slanted line with its arrow strokes: the strokes go and the group stays.
    readText(
        svg("<g id=\"x\"><line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"30\"/>"
            "<line x1=\"40\" y1=\"30\" x2=\"30\" y2=\"30\"/><line x1=\"40\" y1=\"30\" x2=\"36\" y2=\"20\"/>"
            "</g>\n"));
    auto lines = primsOfType<LinePrim>(PrimType_Line);
    ASSERT_EQ(lines.size(), 1u);
    // The reader notes the arrow at end 1 for the time being. Only LinkLineEnds compares positions
    // and moves it to end 2, where the strokes meet at (40,30), so the shapes are not final before
    // that call.
    EXPECT_EQ(lines[0]->shape1, LineShape_Arrow);
    LinkLineEnds(document);
    EXPECT_EQ(lines[0]->shape1, LineShape_Normal);
    EXPECT_EQ(lines[0]->shape2, LineShape_Arrow);
    // Linking also clears the reader's mark on the line.
    EXPECT_EQ(lines[0]->readerMark, nullptr);
    ASSERT_EQ(primsOfType<GroupPrim>(PrimType_Group).size(), 1u);

    // The same with a horizontal main line becomes a cornered line carrying the arrow.
    readText(
        svg("<g><line x1=\"0\" y1=\"30\" x2=\"40\" y2=\"30\"/>"
            "<line x1=\"40\" y1=\"30\" x2=\"30\" y2=\"25\"/><line x1=\"40\" y1=\"30\" x2=\"30\" y2=\"35\"/>"
            "</g>\n"));
    ASSERT_TRUE(primsOfType<GroupPrim>(PrimType_Group).empty());
    auto cornered = primsOfType<CorneredLinePrim>(PrimType_CorneredLine);
    ASSERT_EQ(cornered.size(), 1u);
    // The group, the main line and both strokes are all replaced by the one cornered line.
    EXPECT_EQ(prims().size(), 1u);
    LinkLineEnds(document);
    EXPECT_EQ(cornered[0]->shape1, LineShape_Normal);
    EXPECT_EQ(cornered[0]->shape2, LineShape_Arrow);

    // A pair that does not share its first point is left alone, and the group stays.
    readText(
        svg("<g><line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"0\"/><line x1=\"40\" y1=\"0\" x2=\"40\" y2=\"30\"/>"
            "<line x1=\"5\" y1=\"5\" x2=\"9\" y2=\"7\"/><line x1=\"5\" y1=\"5\" x2=\"8\" y2=\"9\"/></g>\n"));
    // The last two lines meet each other at (5,5), but no other line of the group ends there, so
    // they are not taken for an arrow head. Being slanted, they also keep the group from becoming
    // a cornered line.
    EXPECT_EQ(primsOfType<LinePrim>(PrimType_Line).size(), 4u);
    EXPECT_EQ(primsOfType<GroupPrim>(PrimType_Group).size(), 1u);

    // An end circle at the start stays at the start.
    readText(svg("<g id=\"q\"><line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"30\"/><circle cx=\"0\" cy=\"0\" "
                 "r=\"2\"/></g>\n"));
    lines = primsOfType<LinePrim>(PrimType_Line);
    ASSERT_EQ(lines.size(), 1u);
    LinkLineEnds(document);
    EXPECT_EQ(lines[0]->shape1, LineShape_Circle);
    EXPECT_EQ(lines[0]->shape2, LineShape_Normal);
    // The circle is used up: it lives on only as the shape of the line's end.
    EXPECT_TRUE(primsOfType<RectPrim>(PrimType_Figure).empty());
}

TEST_F(SvgDocumentReaderTest, OrthogonalGroupsBecomeCorneredLines) {
    const struct {
        const char* lines;
        // The expected ends of the whole line, then the point (tx,ty) that places its bend. In the
        // Z case that is the middle of the vertical run, x 20 and half of 30; in the L case it is
        // the middle of the second line, (25,30). For a single line it is one of that line's ends,
        // not its middle.
        int x1, y1, x2, y2, tx, ty, direction;
    } cases[] = {
        // Z-shaped, rightwards: the middle run at the first line's end.
        {"<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\"/><line x1=\"20\" y1=\"0\" x2=\"20\" y2=\"30\"/>"
         "<line x1=\"20\" y1=\"30\" x2=\"50\" y2=\"30\"/>",
         0, 0, 50, 30, 20, 15, CornerDirection_Z},
        // L-shaped, down then right.
        {"<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"30\"/><line x1=\"0\" y1=\"30\" x2=\"50\" y2=\"30\"/>", 0, 0,
         50, 30, 25, 30, CornerDirection_N},
        // One line going left: it stands in for the missing second line.
        {"<line x1=\"50\" y1=\"10\" x2=\"0\" y2=\"10\"/>", 50, 10, 0, 10, 0, 10, CornerDirection_N},
        // One vertical line.
        {"<line x1=\"7\" y1=\"10\" x2=\"7\" y2=\"40\"/>", 7, 10, 7, 40, 7, 10, CornerDirection_N},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        readText(svg(std::string("<g id=\"L1\">") + c.lines + "</g>\n"));
        // Neither the group nor its separate lines may remain beside the cornered line.
        ASSERT_EQ(prims().size(), 1u);
        auto cornered = primsOfType<CorneredLinePrim>(PrimType_CorneredLine);
        ASSERT_EQ(cornered.size(), 1u);
        const CorneredLinePrim& line = *cornered[0];
        EXPECT_EQ(int(line.x1), c.x1);
        EXPECT_EQ(int(line.y1), c.y1);
        EXPECT_EQ(int(line.x2), c.x2);
        EXPECT_EQ(int(line.y2), c.y2);
        EXPECT_EQ(line.tx, c.tx);
        EXPECT_EQ(line.ty, c.ty);
        EXPECT_EQ(line.direction, c.direction);
    }
}

// Closing the inner group must not close the outer one, or the text "after" would be left out. The
// four primitives are the outer group, its rect and the two texts; the inner group leaves none of
// its own.
TEST_F(SvgDocumentReaderTest, NestedGroupsFoldIntoTheOuterOne) {
    readText(svg("<g id=\"S1\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                 "<g><text x=\"1\" y=\"2\">in</text></g><text x=\"1\" y=\"2\">after</text></g>\n"));
    auto groups = primsOfType<GroupPrim>(PrimType_Group);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->children.size(), 3u);
    EXPECT_EQ(prims().size(), 4u);
}

// A group without content disappears, and so does the empty one nested in the second group, whose
// rect still gives that group a child. S2 is never closed and therefore never becomes a group, but
// its rect is kept as a free figure.
TEST_F(SvgDocumentReaderTest, EmptyAndUnclosedGroupsAreHarmless) {
    readText(svg("<g id=\"S1\"></g>\n<g><g></g><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g>\n"
                 "<g id=\"S2\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"));
    auto groups = primsOfType<GroupPrim>(PrimType_Group);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->idText, "");
    auto figures = primsOfType<RectPrim>(PrimType_Figure);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1]->GetParent(), nullptr);
}

TEST_F(SvgDocumentReaderTest, MalformedFilesReportTheFormatError) {
    // The first two bodies close a group that is not open; the others lack their x, x1 or cx
    // attribute.
    const char* bodies[] = {
        "</g>\n",
        "<g><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></g></g>\n",
        "<line y1=\"3\"/>\n",
        "<rect y=\"3\"/>\n",
        "<circle cy=\"3\"/>\n",
        "<ellipse cy=\"3\"/>\n",
        "<image y=\"3\"/>\n",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        std::string shown;
        const std::string path = scratch("bad.svg");
        writeFileText(path, svg(body));
        SvgReadOptions options;
        // The message callback comes in addition to the exception: a caller gets both, and the
        // checks below want both in every case.
        options.showFormatMessage = [&](const std::string& message) { shown = message; };
        int code = 0;
        try {
            SvgDocumentReader_read(document, path, options);
        } catch (const Except3_Error& error) {
            code = error.code();
        }
        EXPECT_EQ(code, CLumasetApp_Err_Format);
        EXPECT_EQ(shown, "File can not open, because there is the element not supported by Lumaset.");
    }
}

// The file has to be opened before the old drawing is cleared; in the other order the line added
// here would be lost. The code differs from the one for a malformed file.
TEST_F(SvgDocumentReaderTest, AMissingFileLeavesTheDrawingAlone) {
    addLine(0, 0, 5, 5);
    int code = 0;
    try {
        SvgDocumentReader_read(document, scratch("missing.svg"), {});
    } catch (const Except3_Error& error) {
        code = error.code();
    }
    EXPECT_EQ(code, FileX_Err_CannotReadOpen);
    EXPECT_EQ(prims().size(), 1u);
}

TEST_F(SvgDocumentReaderTest, LineEndsOnATextAttachToIt) {
    readText(svg("<text x=\"100\" y=\"100\">t</text>\n<line x1=\"0\" y1=\"0\" x2=\"116\" y2=\"84\"/>\n"));
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    auto lines = primsOfType<LinePrim>(PrimType_Line);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    int left, top, right, bottom;
    texts[0]->GetFrameBox(left, top, right, bottom);
    // The size of the text depends on the font, so the line's end is put at the centre of the
    // measured frame instead of relying on the coordinates in the file.
    lines[0]->x2 = (left + right) / 2;
    lines[0]->y2 = (top + bottom) / 2;
    LinkLineEnds(document);
    EXPECT_EQ(lines[0]->GetLinkedPrim(2), texts[0]);
    EXPECT_EQ(lines[0]->GetLinkedPrim(1), nullptr);
    // Moving the text takes the attached end along by the same 10 and 20. The frame values were
    // taken before the move and still describe the old place.
    texts[0]->Move(10, 20);
    EXPECT_EQ(int(lines[0]->x2), (left + right) / 2 + 10);
    EXPECT_EQ(int(lines[0]->y2), (top + bottom) / 2 + 20);
}

TEST_F(SvgDocumentReaderTest, EscapingRoundTrips) {
    EXPECT_EQ(XmlText::escapeText("a & <b> > c"), "a &amp; &lt;b&gt; &gt; c");
    EXPECT_EQ(XmlUnescape("a &amp; &lt;b&gt; &gt; c"), "a & <b> > c");
    // Unescaping makes a single pass. Replacing &amp; first and then searching the result again
    // would turn this into a bare "<".
    EXPECT_EQ(XmlUnescape("&amp;lt;"), "&lt;");
    // An attribute value may hold quotes as well as the bars used in group ids, and both must
    // survive the round trip.
    EXPECT_EQ(XmlUnescape(XmlText::escapeAttribute("S1|\"x\" & <y>|2")), "S1|\"x\" & <y>|2");
}

} // namespace
