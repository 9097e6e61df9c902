#include "model/KoLink.h"
#include "model/KoBlock.h"
#include "model/KoComment.h"
#include "ModelBuilders.h"
#include "TestNode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

void skipNumbers(int count) {
    KoObject::resetElementCounter();
    for (int i = 0; i < count; ++i)
        KoObject::nextElementNumber();
}

} // namespace

TEST(ElementId, NodeIdHoldsNamePortsPositionFileAndLine) {
    ASSERT_TRUE(KoObject::setSourcePath("a"));
    skipNumbers(2);
    TestNode node;
    EXPECT_EQ(node.getId(), "S3l0r0w1h1x0y0|a|0");

    TestNode first("S4");
    TestNode second("S5");
    TestNode sink("S6");
    TestNode busy("R7", 3, 2);
    link(&first, &busy);
    link(&second, &busy);
    link(&busy, &sink);
    busy.setPosition(180, 128);
    ASSERT_TRUE(KoObject::setSourcePath("C:\\src\\prog"));
    EXPECT_EQ(busy.getId(), "R7l2r1w1h1x180y128|prog|0");
}

TEST(ElementId, LinkIdNamesBothEndsAndPorts) {
    TestNode s4("S4");
    TestNode other("S8");
    TestNode r7("R7");
    TestNode s12("S12");
    link(&s4, &other);
    skipNumbers(8);
    link(&s4, &r7);
    KoLink* l9 = s4.outputs().last();
    EXPECT_EQ(l9->getId(nullptr), "L9S4a1p1R7a0p0");
    skipNumbers(14);
    link(&s4, &s12);
    KoLink* l15 = s4.outputs().last();
    EXPECT_EQ(l15->getId(l9), "L15L9a1p2S12a0p0");
}

TEST(ElementId, KindAndNumberReadsTheLeadingLetterAndDigits) {
    EXPECT_EQ(kindAndNumber("S12l0r0w1h1x0y0|a|0"), "S12");
    EXPECT_EQ(kindAndNumber("A6l0r0w1h1x45y336"), "A6");
    EXPECT_EQ(kindAndNumber("V3"), "V3");
    EXPECT_EQ(kindAndNumber(""), "");
}

TEST(ElementId, FileNameIsEscapedInTheIdAttribute) {
    ASSERT_TRUE(KoObject::setSourcePath("dir/a&<\"b"));
    KoBlock* block = newBlock();
    auto* comment = new KoComment(block, "x", 0, 1);
    block->addInstruction(comment);
    comment->layout();
    std::ostringstream os;
    comment->drawSvg(os);
    EXPECT_NE(os.str().find("|a&amp;&lt;&quot;b|0\">"), std::string::npos) << os.str();
    delete block;
}

TEST(KoLink, SegmentAndArrowElements) {
    std::ostringstream os;
    KoLink::drawSegment(os, 1, 2, 3, 4);
    KoLink::drawArrow(os, 10, 20, 4, 17, 4, 23);
    EXPECT_EQ(os.str(),
              "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
              "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n"
              " points=\"10,20 4,17 4,23\"/>\n");
}

TEST(KoLink, IsNoModelNode) {
    TestNode a;
    TestNode b;
    link(&a, &b);
    KoLink* l = a.outputs().first();
    EXPECT_EQ(l->className(), "KoLink");
    EXPECT_TRUE(l->isA("KoLink"));
    EXPECT_FALSE(l->isA("KoObject"));
    EXPECT_EQ(l->routeColumn(), -1);
    EXPECT_EQ(l->routeLane(), -1);
    EXPECT_EQ(l->outPort(), 0);
    EXPECT_EQ(l->inPort(), 0);
}
