/*
 * Checks the text ids of nodes and links, the SVG written for link segments and arrows, and the
 * list that holds a node's links. A DrawingContext hands out the numbers and holds the source
 * path, so the steps taken before an id is asked for decide what it reads. link() takes a number
 * for the new link and enters it at both ends.
 */
#include "model/KoLink.h"
#include "ModelBuilders.h"
#include "TestNode.h"
#include "TestProgram.h"
#include "diagram/DrawingContext.h"
#include "diagram/LinkDrawing.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoComment.h"

#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>
#include <vector>

namespace {

// Draws numbers and drops them: with a new context, the next element named gets count + 1.
void skipNumbers(DrawingContext& context, int count) {
    for (int i = 0; i < count; ++i)
        context.nextElementNumber();
}

} // namespace

TEST(ElementId, NodeIdHoldsNamePortsPositionFileAndLine) {
    DrawingContext context;
    ASSERT_TRUE(context.setSourcePath("a"));
    skipNumbers(context, 2);
    TestNode node;
    EXPECT_EQ(NodeBox::id(node, context), "S3l0r0w1h1x0y0|a|0");

    TestNode first("S4");
    TestNode second("S5");
    TestNode sink("S6");
    TestNode busy("R7", 3, 2);
    link(context, &first, &busy);
    link(context, &second, &busy);
    link(context, &busy, &sink);
    busy.setPosition(180, 128);
    ASSERT_TRUE(context.setSourcePath("C:\\src\\prog"));
    // l2 and r1 count two links in and one out. busy keeps the name it was made with, and the path
    // is cut to what follows the last backslash.
    EXPECT_EQ(NodeBox::id(busy, context), "R7l2r1w1h1x180y128|prog|0");
}

TEST(ElementId, LinkIdNamesBothEndsAndPorts) {
    TestNode s4("S4");
    TestNode other("S8");
    TestNode r7("R7");
    TestNode s12("S12");
    DrawingContext first;
    link(first, &s4, &other);
    DrawingContext second;
    skipNumbers(second, 8);
    link(second, &s4, &r7);
    KoLink* l9 = s4.outputs().last();
    // Eight numbers are gone, so the link is L9. The link to other already holds output port 0 of
    // s4, hence p1; r7 gets its first input, p0.
    EXPECT_EQ(LinkDrawing::id(*l9, second, nullptr), "L9S4a1p1R7a0p0");
    DrawingContext third;
    skipNumbers(third, 14);
    link(third, &s4, &s12);
    KoLink* l15 = s4.outputs().last();
    // With l9 as third argument the source end reads L9 instead of S4, but the port is still
    // counted on s4: p2, its third output.
    EXPECT_EQ(LinkDrawing::id(*l15, third, l9), "L15L9a1p2S12a0p0");
}

TEST(ElementId, KindAndNumberReadsTheLeadingLetterAndDigits) {
    EXPECT_EQ(kindAndNumber("S12l0r0w1h1x0y0|a|0"), "S12");
    EXPECT_EQ(kindAndNumber("A6l0r0w1h1x45y336"), "A6");
    EXPECT_EQ(kindAndNumber("V3"), "V3");
    EXPECT_EQ(kindAndNumber(""), "");
}

TEST(ElementId, FileNameIsEscapedInTheIdAttribute) {
    DrawingContext context;
    ASSERT_TRUE(context.setSourcePath("dir/a&<\"b"));
    KoBlock* block = newBlock();
    auto* comment = new KoComment(testProgram(), block, "x", 0, 1);
    block->addInstruction(comment);
    NodeDrawing::layout(*comment, context);
    SvgWriter os(context);
    NodeDrawing::draw(*comment, os);
    // The match runs to the end of the tag, so the quote in the name must not close the attribute
    // early.
    EXPECT_NE(os.text().find("|a&amp;&lt;&quot;b|0\">"), std::string::npos) << os.text();
    delete block;
}

TEST(KoLink, SegmentAndArrowElements) {
    DrawingContext context;
    SvgWriter os(context);
    LinkDrawing::drawSegment(os, 1, 2, 3, 4);
    LinkDrawing::drawArrow(os, 10, 20, 4, 17, 4, 23);
    EXPECT_EQ(os.text(),
              "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
              "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
              " points=\"10,20 4,17 4,23\"/>\n");
}

TEST(KoLink, IsNoModelNode) {
    DrawingContext context;
    TestNode a;
    TestNode b;
    link(context, &a, &b);
    KoLink* l = a.outputs().first();
    EXPECT_EQ(l->className(), "KoLink");
    static_assert(!std::is_base_of_v<KoObject, KoLink>);
    EXPECT_EQ(l->routeColumn(), -1);
    EXPECT_EQ(l->routeLane(), -1);
    EXPECT_EQ(l->outPort(), 0);
    EXPECT_EQ(l->inPort(), 0);
}

// A node's links keep connection order, and a walk reaches the links appended while it is under way.
TEST(KoLinkList, KeepsOrderAndReachesLinksAppendedDuringAWalk) {
    TestNode a, b, c;
    KoLink first(0, 0, &a, &a, &b);
    KoLink second(1, 0, &a, &a, &c);
    KoLink third(2, 1, &a, &a, &c);
    KoLinkList links;
    EXPECT_TRUE(links.isEmpty());
    EXPECT_EQ(links.first(), nullptr);
    EXPECT_EQ(links.last(), nullptr);
    EXPECT_EQ(links.begin(), links.end());

    links.append(&first);
    links.append(&second);
    std::vector<KoLink*> walked;
    // A range-for takes end() once, before third is appended, so the end iterator must not stand
    // for a place fixed then, or the walk would stop after second.
    for (KoLink* link : links) {
        walked.push_back(link);
        if (link == &second)
            links.append(&third);
    }
    EXPECT_EQ(walked, (std::vector<KoLink*>{&first, &second, &third}));
    EXPECT_EQ(links.entries(), 3u);
    EXPECT_EQ(links.first(), &first);
    EXPECT_EQ(links.last(), &third);
    EXPECT_EQ(std::vector<KoLink*>(links.begin(), links.end()), walked);
}
