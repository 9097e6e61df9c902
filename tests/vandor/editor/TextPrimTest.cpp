/*
 * Exercises a text primitive against exact results: its SVG, its drawing calls, hit testing,
 * handle drags, links to lines, copies and deletion. Nearly all the numbers follow from one box. A
 * text at 100,50 that has not been drawn counts as 32 by 32 with descent 0 and margins of 2, so
 * its frame runs from 98 to 135 and from 16 to 53, the far edges including one extra unit. Draw
 * replaces that size with what the painter measures, so a test that draws first gets a different
 * box. Lines attach at the middle of the box, 116,34, and the link, move and delete tests follow
 * that point and the records kept for it.
 */
#include "EditorTestSupport.h"

#include "Except3.h"
#include "editor/BlockGroupV.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name. The document and
// the addText, addLine and svgOf helpers are inherited.
class TextPrimTest : public EditorTest {};

// The styles of an unchanged text and its frame. Cases that alter the style spell it out in full
// instead of using these.
const std::string frameStyle = "\t\tstyle=\"fill:rgb(255,255,255);stroke:rgb(0,0,0);stroke-width:1\"";
const std::string textStyle =
    "\t\tstyle=\"fill:rgb(0,0,0);font-family:MS-PGothic;font-size:12pt;text-anchor:start\"";

// Compares whole elements, so attribute order, tabs and line breaks are part of what is fixed
// here. The g element appears only when there is a frame or a link to hold together with the text.
TEST_F(TextPrimTest, WritesFrameAndTextElements) {
    struct Case {
        const char* name;
        std::function<void(TextPrim&)> setUp;
        std::string expected;
    };
    // The frame is written half a unit inside the box and one unit smaller: 98..135 becomes x 98.5
    // and width 36. The diamond instead reaches 136.5 and 54.5 on its right and bottom. Rotation
    // turns frame and text about the text position 100,50, not about the middle of the box, and
    // opacity changes the frame's fill but not the text.
    const Case cases[] = {
        {"a new text in its rectangle frame", [](TextPrim&) {},
         "\t<g>\n\t<rect x=\"98.5\" y=\"16.5\" width=\"36\" height=\"36\"\n" + frameStyle +
             "/>\n\t<text x=\"100px\" y=\"50px\"\n" + textStyle + ">xxx</text>\n\t</g>\n"},
        {"no frame and no link: the text alone", [](TextPrim& t) { t.frameShape = TextFrame_None; },
         "\t<text x=\"100px\" y=\"50px\"\n" + textStyle + ">xxx</text>\n"},
        {"markup characters in the text",
         [](TextPrim& t) { t.frameShape = TextFrame_None, t.text = "a<b&c>"; },
         "\t<text x=\"100px\" y=\"50px\"\n" + textStyle + ">a&lt;b&amp;c&gt;</text>\n"},
        {"a square box in an ellipse frame is a circle",
         [](TextPrim& t) { t.frameShape = TextFrame_Ellipse; },
         "\t<g>\n\t<circle cx=\"116.5\" cy=\"34.5\" r=\"18\"\n" + frameStyle +
             "/>\n\t<text x=\"100px\" y=\"50px\"\n" + textStyle + ">xxx</text>\n\t</g>\n"},
        {"round frame, half opaque",
         [](TextPrim& t) { t.frameShape = TextFrame_RoundRectangle, t.opacity = 50; },
         "\t<g>\n\t<rect x=\"98.5\" y=\"16.5\" width=\"36\" height=\"36\" rx=\"10\" ry=\"10\"\n"
         "\t\tstyle=\"fill:rgb(255,255,255);stroke:rgb(0,0,0);stroke-width:1;fill-opacity:0.50\"/>\n"
         "\t<text x=\"100px\" y=\"50px\"\n" +
             textStyle + ">xxx</text>\n\t</g>\n"},
        {"diamond frame, rotated", [](TextPrim& t) { t.frameShape = TextFrame_Diamond, t.angle = 15; },
         "\t<g>\n\t<polygon points=\"116.5,16.5 136.5,34.5 116.5,54.5 98.5,34.5\"\n" + frameStyle +
             " transform=\"rotate(15,100,50)\"/>\n\t<text x=\"100px\" y=\"50px\"\n" + textStyle +
             " transform=\"rotate(15,100,50)\">xxx</text>\n\t</g>\n"},
        {"another font, bold, italic, centred, vertical",
         [](TextPrim& t) {
             // The font name ends up inside an XML attribute, so its angle brackets must come out
             // escaped just like those in the text itself.
             t.frameShape = TextFrame_None, t.fontName = "Courier <New>", t.bold = t.italic = true;
             // The colour holds red in its lowest byte: 0x336699 gives red 0x99 = 153, green 0x66
             // = 102 and blue 0x33 = 51.
             t.anchor = TextAnchor_Middle, t.vertical = true, t.textColor = 0x336699;
         },
         "\t<text x=\"100px\" y=\"50px\"\n\t\tstyle=\"fill:rgb(153,102,51);font-family:Courier &lt;New&gt;;"
         "font-size:12pt;font-weight:bold;font-style:italic;text-anchor:middle\" "
         "writing-mode=\"tb\">xxx</text>\n"},
        {"a link to another drawing, made relative and escaped",
         [](TextPrim& t) { t.frameShape = TextFrame_None, t.linkUrl = "/d/sub/Other & \"x\".svg"; },
         "\t<g>\n\t<a xlink:href=\"sub/Other &amp; &quot;x&quot;.svg\">\n\t<text x=\"100px\" y=\"50px\"\n" +
             textStyle + ">xxx</text>\n\t</a>\n\t</g>\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new text, so a setting from one case cannot leak into the next.
        TextPrim* text = addText(100, 50);
        c.setUp(*text);
        EXPECT_EQ(svgOf(*text), c.expected) << c.name;
    }
}

TEST_F(TextPrimTest, FontNamesMapToTheirSvgFamilies) {
    // The last pair has no special mapping and shows that other names pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {{"ＭＳ ゴシック", "MS-Gothic"},
                                                         {"ＭＳ Ｐゴシック", "MS-PGothic"},
                                                         {"ＭＳ 明朝", "MS-Mincho"},
                                                         {"ＭＳ Ｐ明朝", "MS-PMincho"},
                                                         {"IPAGothic", "IPAGothic"}};
    for (const auto& [font, family] : cases) {
        TextPrim* text = addText(0, 0);
        text->fontName = font;
        // The closing semicolon makes the match cover the whole family name, so a longer name with
        // the same beginning would not pass.
        EXPECT_NE(svgOf(*text).find(std::string("font-family:") + family + ";"), std::string::npos) << font;
    }
}

// The link is made relative to the drawing's path and lower-cased, folder and extension included:
// /d/Sub/Other.SVG seen from /d/a.svg becomes sub/other.svg.
TEST_F(TextPrimTest, LowerPathLowerCasesTheLink) {
    TextPrim* text = addText(0, 0);
    text->linkUrl = "/d/Sub/Other.SVG";
    EXPECT_NE(svgOf(*text, "/d/a.svg", true).find("<a xlink:href=\"sub/other.svg\">"), std::string::npos);
}

// At zoom 200 the measured box 98..127 by 36..57 is painted at doubled coordinates, and the pen
// width and font size double too: 1 to 2 and 120 to 240. The measured size itself stays in
// unzoomed units.
TEST_F(TextPrimTest, DrawingMeasuresTheTextThroughThePainter) {
    TextPrim* text = addText(100, 50);
    text->SetSelected(true);
    RecordingPainter painter;
    text->Draw(painter, 200, false);
    EXPECT_EQ(text->textWidth, 24);
    EXPECT_EQ(text->textHeight, 16);
    EXPECT_EQ(text->textDescent, 4);
    // Frame box after measuring: 98..127 by 36..57.
    const std::vector<std::string> expected = {
        "pen solid 2 #000000", "brush solid #ffffff", "rectangle 196,72 254,114",
        "text \"xxx\" 200,100 left #000000 font \"ＭＳ Ｐゴシック\" 240 esc 0"};
    // Only the first four calls are compared, because the selection handles are painted after the
    // frame and the text.
    EXPECT_EQ(std::vector<std::string>(painter.calls.begin(), painter.calls.begin() + 4), expected);
    // One rectangle is the frame; the other eight are the handles of the selected text.
    EXPECT_EQ(painter.CallsStartingWith("rectangle").size(), 1u + 8u);
}

// For vertical text the width runs downwards from y, giving 50 - 2 = 48 to 50 + 32 + 2 + 1 = 85,
// while the height is spread to both sides of x. The box is read before Draw, since drawing would
// replace the default size. The font gets the @ prefix for turned glyphs and an escapement of
// 2700, in tenths of a degree.
TEST_F(TextPrimTest, VerticalTextUsesTheTurnedFontAndBox) {
    TextPrim* text = addText(100, 50);
    text->vertical = true;
    int left, top, right, bottom;
    text->GetFrameBox(left, top, right, bottom);
    EXPECT_EQ(left, 81);
    EXPECT_EQ(right, 118);
    EXPECT_EQ(top, 48);
    EXPECT_EQ(bottom, 85);
    RecordingPainter painter;
    text->Draw(painter, 100, false);
    EXPECT_EQ(
        painter.CallsStartingWith("text"),
        std::vector<std::string>{"text \"xxx\" 96,50 left #000000 font \"@ＭＳ Ｐゴシック\" 120 esc 2700"});
}

TEST_F(TextPrimTest, ChangingTheAnchorKeepsTheTextInPlace) {
    struct Case {
        int from, to, dx;
    };
    // The odd width 33 shows the rounding: the middle lies 17 from the start and 16 from the end.
    // Going 0 to 1 to 2 therefore adds up to 17 + 16 = 33, and going 0 to 1 and back returns to
    // the same x, so repeated changes do not make the text drift.
    const Case cases[] = {{0, 1, 17}, {2, 1, -16}, {0, 2, 33}, {1, 0, -17}, {1, 2, 16}, {1, 1, 0}};
    for (const Case& c : cases) {
        TextPrim* text = addText(100, 50);
        text->textWidth = 33;
        text->anchor = c.from;
        text->SetAnchor(c.to);
        EXPECT_EQ(text->x, 100 + c.dx) << c.from << " to " << c.to;
        EXPECT_EQ(text->anchor, c.to);
    }
}

TEST_F(TextPrimTest, ChangingTheFrameAdjustsTheMargins) {
    struct Case {
        int from, to, marginH, marginV;
        int expectedH, expectedV;
    };
    // A first frame brings margins of 6 and 4, and removing the frame clears them. Here a diamond
    // adds 20 and 2 to the margins, turning 2,2 into 22,4; on leaving it, margins as small as 5,1
    // stop at 0 instead of going negative.
    const Case cases[] = {{TextFrame_None, TextFrame_Rectangle, 0, 0, 6, 4},
                          {TextFrame_Diamond, TextFrame_Rectangle, 5, 1, 0, 0},
                          {TextFrame_Rectangle, TextFrame_Diamond, 2, 2, 22, 4},
                          {TextFrame_Rectangle, TextFrame_None, 2, 2, 0, 0}};
    for (const Case& c : cases) {
        TextPrim* text = addText(0, 0);
        text->frameShape = c.from;
        text->marginH = c.marginH;
        text->marginV = c.marginV;
        text->SetFrameShape(c.to);
        EXPECT_EQ(text->marginH, c.expectedH) << c.from << " to " << c.to;
        EXPECT_EQ(text->marginV, c.expectedV) << c.from << " to " << c.to;
        EXPECT_EQ(text->frameShape, c.to);
    }
}

// Link takes the link point, the line and the line's end. Repeating all three must not add a
// second record, or the line would be handled twice.
TEST_F(TextPrimTest, LinkingTheSameEndTwiceKeepsOneRecord) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    text->Link(1, line, 2);
    text->Link(1, line, 2);
    ASSERT_EQ(text->GetAttachedLineCount(), 1);
    const LinkRecord* record = text->GetAttachedLine(1);
    EXPECT_EQ(record->line, line);
    EXPECT_EQ(record->lineEnd, 2);
    // The middle of the box is 116.5,34.5 and is cut to whole numbers.
    EXPECT_EQ(record->x, 116);
    EXPECT_EQ(record->y, 34);
    // Attached lines are counted from 1, so 0 and count + 1 both give null.
    EXPECT_EQ(text->GetAttachedLine(0), nullptr);
    EXPECT_EQ(text->GetAttachedLine(2), nullptr);
    // One unit off in both directions still hits the link point, two units do not. The link area
    // is the frame box with its edges included.
    EXPECT_EQ(text->IsAtLinkPoint(117, 33), 1);
    EXPECT_EQ(text->IsAtLinkPoint(118, 34), 0);
    EXPECT_EQ(text->IsInLinkArea(98, 53), 1);
    EXPECT_EQ(text->IsInLinkArea(97, 53), 0);
}

TEST_F(TextPrimTest, MovingSnapsToTheFarEndsOfAttachedLines) {
    struct Case {
        double farX;
        int expectedX;
    };
    // With no line near, the text lands at 202, which puts its left edge, x - 2, at 200. A far end
    // close to that edge pulls it over: 196 gives x 198 and 205 gives x 207. The end at 194 is 6
    // away and has no effect.
    const Case cases[] = {{196, 198}, {194, 202}, {205, 207}};
    for (const Case& c : cases) {
        TextPrim* text = addText(100, 50);
        LinePrim* line = addLine(0, 0, c.farX, 300);
        text->Link(1, line, 1);
        // Handle -1 drags the whole text. The far end's y of 300 is too distant to influence y.
        text->MoveHandle(-1, 200, 80, false, false);
        EXPECT_EQ(text->x, c.expectedX) << c.farX;
        EXPECT_EQ(text->y, 80);
        int cx, cy;
        cx = text->GetEdge(4);
        cy = text->GetEdge(5);
        EXPECT_EQ(line->x1, cx) << "the attached end follows the link point";
        EXPECT_EQ(line->y1, cy);
    }
}

// Link has already pulled both line ends to 116,34, so the free line follows to 126,30 while the
// selected one stays. Moving the selected line here as well would shift it twice.
TEST_F(TextPrimTest, MovingCarriesTheEndsOfUnselectedLines) {
    TextPrim* text = addText(100, 50);
    LinePrim* free = addLine(0, 0, 10, 10);
    LinePrim* chosen = addLine(0, 0, 20, 20);
    text->Link(1, free, 2);
    text->Link(1, chosen, 2);
    chosen->SetSelected(true);
    text->Move(10, -4);
    EXPECT_EQ(free->x2, 126);
    EXPECT_EQ(free->y2, 30);
    EXPECT_EQ(chosen->x2, 116) << "a selected line is moved by the view";
    EXPECT_TRUE(text->CanBeMultiSelected());
    text->Link(1, chosen, 1);
    EXPECT_FALSE(text->CanBeMultiSelected()) << "a selected line with both ends attached";
}

TEST_F(TextPrimTest, HandlesNeedAFrameOrRotateMode) {
    TextPrim* text = addText(100, 50);
    text->SetFrameShape(TextFrame_None);
    int dx, dy, extra, cursor;
    // Without a frame the margins are 0, so 100,18 is the top left corner of the box. Outside
    // rotate mode this counts as the body, -1, and dx,dy give the distance from the point to the
    // text position: 50 - 18 = 32.
    EXPECT_EQ(text->HitTestHandle(100, 18, 100, false, dx, dy, extra, cursor), -1);
    EXPECT_EQ(cursor, RectCursor_Move);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 32);
    EXPECT_EQ(text->HitTestHandle(100, 18, 100, true, dx, dy, extra, cursor), 1);
    EXPECT_EQ(cursor, RectCursor_Move);
    text->SetFrameShape(TextFrame_Ellipse);
    // The new frame changed the margins, so the corner is read back through GetEdge. In rotate
    // mode the handle is still found, but the cursor refuses it.
    EXPECT_EQ(text->HitTestHandle(text->GetEdge(0), text->GetEdge(2), 100, true, dx, dy, extra, cursor), 1);
    EXPECT_EQ(cursor, RectCursor_NotAllowed);
    EXPECT_EQ(text->HitTestHandle(text->GetEdge(0), text->GetEdge(2), 100, false, dx, dy, extra, cursor), 1);
    EXPECT_EQ(cursor, RectCursor_SizeNWSE);
    EXPECT_EQ(text->HitTestHandle(300, 300, 100, false, dx, dy, extra, cursor), 0);
}

TEST_F(TextPrimTest, DraggingAHandleSetsTheMargins) {
    TextPrim* text = addText(100, 50);
    // One margin serves both opposite sides, so each drag solves for it from the edge it moves:
    // right 150 - 100 - 32 = 18, bottom 60 - 50 = 10, top 50 - 32 - 10 = 8. The other coordinate
    // of the point is ignored.
    text->MoveHandle(5, 150, 40, false, false);
    EXPECT_EQ(text->marginH, 18) << "the right edge 100 + 32 + 18 + 1 follows the point";
    text->MoveHandle(7, 150, 60, false, false);
    EXPECT_EQ(text->marginV, 10);
    text->MoveHandle(2, 150, 10, false, false);
    EXPECT_EQ(text->marginV, 8);
    text->MoveHandle(4, 200, 40, false, false);
    EXPECT_EQ(text->marginH, 0) << "never below 0";
}

// The edges are found on the line through the two points; a segment without length has none.
TEST_F(TextPrimTest, BorderPointLeavesTheFrameOrReportsAnError) {
    TextPrim* text = addText(100, 50);
    int px = 0, py = 0;
    text->GetBorderPoint(116, 34, 116, 200, px, py);
    EXPECT_EQ(px, 116);
    EXPECT_EQ(py, 53);
    text->GetBorderPoint(116, 34, 0, 34, px, py);
    EXPECT_EQ(px, 98);
    try {
        text->GetBorderPoint(116, 34, 116, 34, px, py);
        FAIL() << "no error reported";
    } catch (const Except3_Error& e) {
        EXPECT_EQ(e.msg().file, "Text_cpp");
        EXPECT_EQ(e.code(), Errors_Unofficial);
    }
}

// Equality ignores the id and the measured width but includes the link records, so a changed
// attachment counts as a change of the text.
TEST_F(TextPrimTest, CopiesCompareWithoutIdAndMeasuredSize) {
    TextPrim* text = addText(100, 50, "speed");
    LinePrim* line = addLine(0, 0, 10, 10);
    text->Link(1, line, 1);
    std::unique_ptr<CadPrim> copy = text->Clone(document.primList);
    auto* copied = static_cast<TextPrim*>(copy.get());
    copied->SetDetachedCopy(true);
    ASSERT_EQ(copied->GetAttachedLineCount(), 1);
    EXPECT_EQ(copied->GetAttachedLine(1)->line, line);
    copied->textWidth = 99;
    copied->SetId(12345);
    EXPECT_TRUE(copied->IsEqual(*text));
    copied->GetAttachedLine(1)->x = 1;
    EXPECT_FALSE(copied->IsEqual(*text));
}

TEST_F(TextPrimTest, ResolvingDropsRecordsOfLinesThatAreGone) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    text->Link(1, line, 1);
    std::unique_ptr<CadPrim> copy = text->Clone(document.primList);
    copy->SetDetachedCopy(true);
    // Deleting the line clears the record of the text in the document, but a detached copy is not
    // reached and still names the deleted line. ResolveLinks must run against the current list
    // before that record is used.
    document.DeletePrim(line);
    EXPECT_EQ(text->GetAttachedLineCount(), 0);
    EXPECT_EQ(copy->GetAttachedLineCount(), 1);
    copy->ResolveLinks(document.primList);
    EXPECT_EQ(copy->GetAttachedLineCount(), 0);
}

TEST_F(TextPrimTest, DeletingAnInputDataTextTakesTheInputRole) {
    RecordingMarkVariables variables;
    document.markVariables = &variables;
    auto* block = add(new BlockGroupV(document));
    // The text inside the block supplies the variable name that appears in the report.
    addText(0, 0, "flow")->SetParent(block);
    TextPrim* data = addText(50, 50, "Data");
    CorneredLinePrim* wire = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    wire->markDataText = data;
    wire->markBlock = block;
    // The wire survives the deletion, so its pointer to the text has to be cleared.
    document.DeletePrim(data);
    EXPECT_EQ(variables.removed, std::vector<std::string>{"input flow"});
    EXPECT_EQ(wire->markDataText, nullptr);
}

} // namespace
