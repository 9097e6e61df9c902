/*
 * Checks how the connector groups of a diagram become the lines of a model. The helpers write
 * small node groups that share one rectangle, the tests join them with link groups whose ids name
 * both ends, and readDiagrams turns the text into a Conversion. Blocks are then found by name, so
 * the order of the groups in the text matters: the second sum is Sum#2. Later tests cover lines
 * that begin on other lines, and array elements, whose read and write blocks sit in a system of
 * their own.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The nodes lie on the same spot, x 100 to 130 and y 40 to 60, and only their ids tell them apart.
// The partner's position expected further down is worked out from these numbers.
const std::string RECT = "<rect x=\"100\" y=\"40\" width=\"30\" height=\"20\" style=\"fill:white\"/>";

// The number follows the S of the id and is what a link id refers to: constant(3) is the S3 in
// L6S3a1p0S4a0p0. It must therefore differ between the nodes of one diagram.
std::string constant(int number) {
    return nodeGroup("S" + std::to_string(number) + "l0r1w1h1x0y0|m|1", RECT, {"1", "Cste"});
}

// Nothing in the group says whether the variable is read or written. That follows from the links:
// one that starts at the node reads it, one that ends there writes it.
std::string variable(int number, const std::string& name) {
    return nodeGroup("S" + std::to_string(number) + "l0r0w1h1x0y0|m|1", RECT, {name, "CallVar"});
}

std::string sum(int number) {
    return nodeGroup("S" + std::to_string(number) + "l2r1w2h1x0y0|m|1", RECT, {"+", "+", "SUM", "Sum"});
}

TEST(LineGroupBuilder, ConnectsTheEndBlocksAndCountsTheirPorts) {
    Conversion model =
        readDiagrams({{"m_main.svg", constant(3) + sum(4) + sum(5) +
                                         linkGroup("L6S3a1p0S4a0p0", {{10, 20, 40, 20}, {40, 20, 40, 60}}) +
                                         linkGroup("L7S3a1p1S5a0p0", {{10, 20, 30, 20}})}});
    const std::vector<const Element*> lines = linesOf(model);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->line->src_block, "Constant");
    EXPECT_EQ(lines[0]->line->dst_block, "Sum");
    // Ports count from 0 in the ids and from 1 in the model, so p0 of link 6 gives port 1 and p1
    // of link 7 gives port 2.
    EXPECT_EQ(lines[0]->line->src_port, 1);
    EXPECT_EQ(lines[1]->line->src_port, 2);
    EXPECT_EQ(lines[0]->line->dst_port, 1);
    EXPECT_TRUE(lines[0]->line->src_ref && lines[0]->line->dst_ref);
    // Points are steps from one corner to the next, not places on the page: 40 - 10 = 30 across,
    // then 60 - 20 = 40 down.
    ASSERT_EQ(lines[0]->line->points.size(), 2u);
    EXPECT_EQ(lines[0]->line->points[0].x, 30);
    EXPECT_EQ(lines[0]->line->points[1].y, 40);
    EXPECT_EQ(lines[0]->line->link_no, 6);
    EXPECT_EQ(blockNamed(model, "Constant")->block->ports[OUT_PORTS], 2);
    // Only link 7 reaches the second sum, so it has one input.
    EXPECT_EQ(blockNamed(model, "Sum#2")->block->ports[IN_PORTS], 1);
}

TEST(LineGroupBuilder, AGroupEndingInAJunctionDotBuildsNothing) {
    Conversion model = readDiagrams(
        {{"m_main.svg", constant(3) + sum(4) +
                            "<g id=\"L6S3a1p0S4a0p0\">\n<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>\n"
                            "<circle cx=\"1\" cy=\"2\" r=\"2\"/>\n</g>\n"}});
    EXPECT_TRUE(linesOf(model).empty());
    // The group is dropped before its ends are counted, so the constant keeps no output port
    // although the id names it as the source.
    EXPECT_EQ(blockNamed(model, "Constant")->block->ports[OUT_PORTS], 0);
}

TEST(LineGroupBuilder, FlowLinesJoinNoBlocks) {
    // A call's argument blocks stand for no diagram node (node letter 0, number 0), as the ids of the flow
    // line and its connectors read: those groups must not end at them.
    const std::string call =
        "<g id=\"S2l0r0w1h1x0y0|m|1\">\n<rect x=\"1\" y=\"2\" width=\"90\" height=\"42\"/>\n"
        "<rect x=\"1\" y=\"2\" width=\"90\" height=\"21\"/>\n<text>f</text>\n<line x1=\"1\" "
        "y1=\"1\" x2=\"1\" y2=\"2\"/>\n<line x1=\"1\" y1=\"1\" x2=\"1\" y2=\"2\"/>\n<rect x=\"1\" "
        "y=\"1\" width=\"1\" height=\"1\"/>\n<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>\n"
        "<text>Param 1</text>\n<text>x</text>\n<text>CallFx</text>\n</g>\n";
    Conversion model =
        readDiagrams({{"m_main.svg", call + linkGroup("O11A1a0p0A10a0p0", {{67, 58, 67, 442}}) +
                                         linkGroup("O12O11a0p0S2a0p0", {{67, 112, 142, 112}}, true)}});
    // The two flow groups must add neither a line nor a port. The single line and the single
    // output port belong to the call's argument x.
    EXPECT_EQ(linesOf(model).size(), 1u);
    EXPECT_EQ(blockNamed(model, "DataStore")->block->ports[OUT_PORTS], 1);
}

TEST(LineGroupBuilder, VariablesAreReadOrWrittenWithAPartnerForTheOtherDirection) {
    // Node 3 is the start of link 6 and the end of link 7, so one drawn variable has to become two
    // blocks on the same store. The first link decides what the drawn block is, here a read.
    Conversion model = readDiagrams({{"m_main.svg", variable(3, "x") + sum(4) + constant(5) +
                                                        linkGroup("L6S3a1p0S4a0p0", {{10, 20, 30, 20}}) +
                                                        linkGroup("L7S5a1p0S3a0p0", {{10, 20, 30, 20}})}});
    const Element* read = blockNamed(model, "DataStore");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->block->block_type, "DataStoreRead");
    const Element* partner = blockNamed(model, "DataStore#2");
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->block->block_type, "DataStoreWrite");
    EXPECT_EQ(partner->block->data_store_name, "x");
    // The partner has the size of the drawn block and stands 15 to its right: 130 + 15 = 145, and
    // 145 + 30 = 175.
    EXPECT_EQ(partner->block->position, (std::array<int32_t, 4>{145, 40, 175, 60}));
    // The partner took the place of the first line, which went to the end.
    ASSERT_EQ(linesOf(model).size(), 2u);
    // Before the partner came, the lines were link 6, then link 7. With link 6 moved to the end,
    // link 7 is now the first.
    EXPECT_EQ(linesOf(model)[0]->line->link_no, 7);
    EXPECT_EQ(linesOf(model)[0]->line->dst_block, "DataStore#2");
    // Blocks stay ahead of the lines.
    bool lineSeen = false;
    for (const Element& e : model.elements) {
        // The flag stays set once a line was met, so a block anywhere after the first line fails
        // the check.
        lineSeen = lineSeen || e.kind == LINE;
        EXPECT_FALSE(lineSeen && e.kind == BLOCK);
    }
}

TEST(LineGroupBuilder, BranchesSplitTheirTrunk) {
    // The trunk's second piece holds the branch point: the trunk keeps two points, branch 0 takes its third
    // point and its destination, the new line becomes branch 1.
    Conversion model = readDiagrams(
        {{"m_main.svg",
          constant(3) + sum(4) + sum(5) +
              linkGroup("L6S3a1p0S4a0p0", {{10, 20, 40, 20}, {40, 20, 40, 60}, {40, 60, 70, 60}}) +
              linkGroup("L7L6a1p1S5a0p0", {{40, 40, 40, 90}, {40, 90, 70, 90}}, true)}});
    const std::vector<const Element*> lines = linesOf(model);
    ASSERT_EQ(lines.size(), 2u);
    const LinePart& trunk = *lines[0]->line;
    // Link 7 starts at (40, 40), which lies on the piece from (40, 20) to (40, 60). The trunk ends
    // there, after the first step and a part of the second.
    EXPECT_EQ(trunk.points.size(), 2u);
    ASSERT_EQ(trunk.branch.size(), 2u);
    EXPECT_EQ(trunk.branch[0].dst_block, "Sum");
    ASSERT_EQ(trunk.branch[0].points.size(), 1u);
    // This is the trunk's old third step, from (40, 60) to (70, 60): 70 - 40 = 30.
    EXPECT_EQ(trunk.branch[0].points[0].x, 30);
    EXPECT_EQ(trunk.branch[1].dst_block, "Sum#2");
    EXPECT_EQ(trunk.branch[1].points.size(), 2u);
    // The branch's own line stays in the model beside the trunk, but names no source block, since
    // it starts on a line.
    EXPECT_EQ(lines[1]->line->src_block, "");
}

// The first piece runs from x 142 down to 97, and the branch starts at x 110 on it. The search for
// the piece must accept ends in either order, or the branch point would be found on no piece.
TEST(LineGroupBuilder, PiecesDrawnBackwardsHoldTheirPoints) {
    Conversion model =
        readDiagrams({{"m_main.svg",
                       constant(3) + sum(4) + sum(5) +
                           linkGroup("L6S3a1p0S4a0p0", {{142, 111, 97, 111}, {97, 111, 97, 175}}) +
                           linkGroup("L7L6a1p1S5a0p0", {{110, 111, 110, 150}, {110, 150, 130, 150}}, true)}});
    ASSERT_EQ(linesOf(model)[0]->line->branch.size(), 2u);
    // The branch point is on the first piece, so one point is left to the trunk.
    EXPECT_EQ(linesOf(model)[0]->line->points.size(), 1u);
}

TEST(LineGroupBuilder, ABranchOfABranchGoesToTheRootConnection) {
    Conversion model = readDiagrams(
        {{"m_main.svg", constant(3) + sum(4) + sum(5) + sum(8) +
                            linkGroup("L6S3a1p0S4a0p0", {{10, 20, 40, 20}, {40, 20, 40, 60}}) +
                            linkGroup("L7L6a1p1S5a0p0", {{40, 60, 40, 90}, {40, 90, 70, 90}}, true) +
                            linkGroup("L9L7a1p2S8a0p0", {{40, 90, 40, 120}, {40, 120, 70, 120}}, true)}});
    // The reference stays good after the temporary vector is gone, because the vector holds only
    // pointers to the elements.
    const LinePart& root = *linesOf(model)[0]->line;
    // Branch 0 is the rest of link 6, then come links 7 and 9. Link 9 starts on link 7, yet it is
    // listed here and not nested under it.
    ASSERT_EQ(root.branch.size(), 3u);
    EXPECT_EQ(root.branch[2].dst_block, "Sum#3");
}

// Links 6 and 7 each name the other as their start, so the walk up to a root finds none. It has to
// stop by itself, and both lines stay in the model.
TEST(LineGroupBuilder, ACycleOfBranchesEnds) {
    Conversion model = readDiagrams(
        {{"m_main.svg", sum(4) + sum(5) +
                            linkGroup("L6L7a1p1S4a0p0", {{40, 60, 40, 90}, {40, 90, 70, 90}}, true) +
                            linkGroup("L7L6a1p1S5a0p0", {{0, 0, 0, 5}, {0, 5, 9, 5}}, true)}});
    EXPECT_EQ(linesOf(model).size(), 2u);
}

// The element a[i] is read by a sum and b[2] is written from a constant, so each needs only one of
// the two forms: a Selector to read, an Assignment to write.
TEST(LineGroupBuilder, ArrayElementsGetTheirReadAndWriteBlocks) {
    Conversion model =
        readDiagrams({{"m_main.svg", variable(3, "a[i]") + sum(4) + constant(5) + variable(6, "b[2]") +
                                         linkGroup("L7S3a1p0S4a0p0", {{1, 2, 3, 2}}) +
                                         linkGroup("L8S5a1p0S6a0p0", {{1, 2, 3, 2}})}});
    // Each element has the one port its read or write form serves, and the line uses it.
    EXPECT_EQ(blockNamed(model, "a[i]")->block->ports[IN_PORTS], 0);
    EXPECT_EQ(blockNamed(model, "a[i]")->block->ports[OUT_PORTS], 1);
    EXPECT_EQ(blockNamed(model, "b[2]")->block->ports[IN_PORTS], 1);
    for (const Element* line : linesOf(model)) {
        if (line->line->src_block == "a[i]") {
            EXPECT_EQ(line->line->src_port, 1);
        }
        if (line->line->dst_block == "b[2]") {
            EXPECT_EQ(line->line->dst_port, 1);
        }
    }
    EXPECT_EQ(blockNamed(model, "Selector")->system, "a[i]");
    EXPECT_EQ(blockNamed(model, "Assignment")->system, "b[2]");
    // The constant drawn in the diagram took the plain name, so the subscript 2 of b[2] is the
    // second Constant. It lies inside the system of the element it selects.
    const Element* subscript = blockNamed(model, "Constant#2");
    ASSERT_TRUE(subscript);
    EXPECT_EQ(subscript->block->value, "2");
    EXPECT_EQ(subscript->system, "b[2]");
    EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>());
}

TEST(LineGroupBuilder, AnArrayElementReadTwiceHasOneReadForm) {
    Conversion model = readDiagrams(
        {{"m_main.svg", variable(3, "a[i]") + sum(4) + sum(5) + linkGroup("L7S3a1p0S4a0p0", {{1, 2, 3, 2}}) +
                            linkGroup("L8S3a1p0S5a0p0", {{1, 2, 3, 2}})}});
    // Both links leave the same node at p0, so they share one Selector and one output port. A
    // second read must not add another of either.
    EXPECT_EQ(blocksOfType(model, "Selector").size(), 1u);
    EXPECT_EQ(blockNamed(model, "a[i]")->block->ports[OUT_PORTS], 1);
    for (const Element* line : linesOf(model)) {
        if (line->line->src_block == "a[i]") {
            EXPECT_EQ(line->line->src_port, 1);
        }
    }
}

} // namespace
