/*
 * Checks how model nodes answer class tests, enter instance lists, get names, box sizes and grid
 * cells, and which file names are free for their diagrams. Nodes are built by hand on the program
 * that testProgram() returns, which holds the instance lists and the diagram boxes, while each
 * DrawingContext counts names from 1 and knows the grids of its blocks. Placement lays out a block
 * before nodes go on its grid; DiagramFiles keeps its files in a scratch folder where relative
 * names are looked up.
 */
#include "KindNames.h"
#include "ModelBuilders.h"
#include "TestNode.h"
#include "TestProgram.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "common/DiagramOptions.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoComment.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoLink.h"
#include "model/KoReturn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Kind tests stop at the family base: a KoReturn is a KoInstruction but does not answer to
// KoObject, while a plain TestNode, which belongs to no family, does.
TEST(KoObject, KindTestsAnswerForTheClassAndItsBasesUpToTheFamilyBase) {
    KoBlock* block = newBlock();
    auto* ret = new KoReturn(testProgram(), block, nullptr);
    auto* read = new KoCallVar(testProgram(), "x", block);
    auto* variable = new KoDefVar(testProgram(), block, "v", nullptr, {}, 0, nullptr);
    auto* function = new KoDefFx(testProgram(), "f", block, {}, 0, nullptr);
    TestNode node;
    struct Case {
        KoObject* node;
        const char* name;
        bool expected;
    } cases[] = {
        {ret, "KoReturn", true},
        {ret, "KoInstruction", true},
        {ret, "KoObject", false},
        {block, "KoBlock", true},
        {block, "KoInstruction", true},
        {read, "KoCallVar", true},
        {read, "KoCall", true},
        {read, "KoExpression", true},
        {read, "KoObject", false},
        {read, "KoInstruction", false},
        {variable, "KoDefVar", true},
        {variable, "KoDef", true},
        {variable, "KoInstruction", false},
        {function, "KoDef", true},
        {function, "KoDefVar", false},
        {&node, "KoObject", true},
        {&node, "KoInstruction", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasKindNamed(c.node, c.name), c.expected) << c.node->className() << " is " << c.name;
    EXPECT_EQ(ret->className(), "KoReturn");
    EXPECT_EQ(function->className(), "KoDefFx");
    delete read;
    delete function;
    delete variable;
    delete block;
}

TEST(KoObject, InstanceListsHoldLiveObjectsUnderTheirClassAndBases) {
    KoBlock* block = newBlock();
    auto* brk = new KoBreak(testProgram(), block);
    block->addInstruction(brk);
    EXPECT_TRUE(testProgram().list<KoBreak>().contains(brk));
    EXPECT_TRUE(testProgram().list<KoInstruction>().contains(brk));
    // The clone enters the instance lists by itself but not the block, so it is deleted on its
    // own; deleting the block takes brk with it.
    KoInstruction* copy = brk->clone();
    EXPECT_TRUE(testProgram().list<KoBreak>().contains(static_cast<KoBreak*>(copy)));
    delete copy;
    delete block;
    EXPECT_FALSE(testProgram().list<KoBreak>().contains(brk));
    EXPECT_FALSE(testProgram().list<KoInstruction>().contains(brk));
    EXPECT_FALSE(testProgram().list<KoBlock>().contains(block));
}

TEST(KoObject, NamesAndLinksDrawFromOneCounter) {
    DrawingContext context;
    TestNode a;
    TestNode b;
    // The first request takes a number and the node keeps it: a is S1, the link takes 2, a asked
    // again is still S1, and b gets 3.
    EXPECT_EQ(NodeDrawing::name(a, context), "S1");
    link(context, &a, &b);
    EXPECT_EQ(a.outputs().first()->name(), "L2");
    EXPECT_EQ(NodeDrawing::name(a, context), "S1");
    EXPECT_EQ(NodeDrawing::name(b, context), "S3");
}

// The boxes live until the diagram stage releases them after a function: a node then reads an empty box
// (as a node never drawn does), a copy starts with none, and writing makes a fresh one, while a released
// box's memory serves the next node's.
TEST(KoObject, ReleasedBoxesReadEmptyAndAreMadeAfresh) {
    TestNode drawn("S1", 2, 1);
    drawn.setCell(3, 4);
    TestNode copy(drawn);
    EXPECT_EQ(copy.box().name, "");
    EXPECT_EQ(copy.column(), 0);
    const KoDiagramBox* first = &drawn.box();
    EXPECT_EQ(drawn.box().name, "S1");
    EXPECT_EQ(drawn.row(), 3);

    testProgram().diagramBoxes().release();
    const TestNode& read = drawn;
    EXPECT_EQ(read.box().name, "");
    EXPECT_EQ(read.row(), 0);
    EXPECT_EQ(read.widthCells(), 0);
    EXPECT_EQ(read.box().labelParts, 1);
    EXPECT_TRUE(read.inputs().isEmpty());

    // next is made before drawn is written again, because a node that needs a box after the
    // release takes the freed memory; in the other order drawn could get it.
    TestNode next("S2");
    EXPECT_EQ(&next.box(), first);
    drawn.setCell(5, 6);
    EXPECT_EQ(drawn.row(), 5);
    EXPECT_EQ(drawn.box().name, "");
    EXPECT_EQ(next.box().name, "S2");
}

TEST(KoObject, BoxWidthGrowsWithTheLabel) {
    struct Case {
        int labelLength;
        int cells;
        int pixels;
    } cases[] = {{2, 1, 30}, {5, 1, 30}, {6, 2, 75}, {12, 2, 75}, {13, 3, 120}, {20, 3, 120}, {21, 4, 165}};
    // The lengths sit on both sides of each step: 5 and 6, 12 and 13, 20 and 21. The first cell is
    // 30 pixels wide and each further one adds 45, so four cells give 30 + 3 * 45 = 165. The
    // height stays the same.
    for (const Case& c : cases) {
        TestNode node;
        node.setLabel(c.labelLength);
        node.resize();
        EXPECT_EQ(node.widthCells(), c.cells) << "label length " << c.labelLength;
        EXPECT_EQ(node.pixelWidth(), c.pixels) << "label length " << c.labelLength;
        EXPECT_EQ(node.pixelHeight(), 21);
    }
}

TEST(KoObject, TwoPartBoxSplitsByThePartLengths) {
    TestNode node("", 2, 1);
    node.setLabel(0, 2, 7, 1);
    NodeBox::computeSize(node);
    EXPECT_EQ(node.widthCells(), 2);
    // Two cells are 75 pixels wide and the parts are 7 and 1 long, so the split matches 75 * 7 / 8
    // = 65.6, cut to 65.
    EXPECT_EQ(node.splitX(), 65);

    TestNode empty;
    empty.setLabel(0, 2, 0, 0);
    NodeBox::computeSize(empty);
    // The lengths of two empty parts add up to 0, which cannot serve as a divisor; the split is
    // then 0.
    EXPECT_EQ(empty.splitX(), 0);
}

TEST(KoObject, LabelLengthIsTheBoxTextPlusTwo) {
    KoBlock* block = newBlock();
    TestNode node;
    auto* brk = new KoBreak(testProgram(), block);
    block->addInstruction(brk);
    EXPECT_EQ(node.labelLength(), 2);
    // Five characters of box text plus two; the plain node above has no text and gets the two
    // alone.
    EXPECT_EQ(brk->labelLength(), 7);
    delete block;
}

TEST(KoObject, CopyStartsWithoutNameLinksOrPosition) {
    DrawingContext context;
    KoBlock* block = newBlock();
    auto* comment = new KoComment(testProgram(), block, "x", 0, 3);
    block->addInstruction(comment);
    NodeDrawing::name(*comment, context);
    TestNode other;
    link(context, &other, comment);
    comment->setPosition(10, 20);
    KoInstruction* copy = comment->clone();
    EXPECT_TRUE(copy->inputs().isEmpty());
    EXPECT_EQ(copy->x(), 0);
    EXPECT_EQ(copy->widthCells(), 0);
    DrawingContext nextDiagram;
    EXPECT_EQ(NodeDrawing::name(*copy, nextDiagram), "S1");
    delete copy;
    delete block;
}

namespace {

// A block whose grid takes the nodes of a placement test.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        block = newBlock();
        // This makes the block's grid, so it must come before any use of grid(), which
        // dereferences the result of gridOf() unchecked. placeOnGrid is given no block, just the
        // context, so the current block is set there as well.
        layoutBlockDiagram(*block, context);
        context.setCurrentBlock(block);
    }
    void TearDown() override { delete block; }
    KoGrid& grid() { return *context.gridOf(block); }

    DrawingContext context;

    KoBlock* block = nullptr;
};

} // namespace

TEST_F(Placement, NodeStandsRightOfItsRightmostSourceOnTheTopmostRow) {
    TestNode left;
    TestNode right;
    left.at(grid(), 3, 2);
    right.at(grid(), 1, 4);
    TestNode target;
    link(context, &left, &target);
    link(context, &right, &target);
    NodeBox::placeOnGrid(target, context);
    // The column is max(2, 4) + 1 = 5 and the row is min(3, 1) = 1; here both come from right.
    EXPECT_EQ(target.column(), 5);
    EXPECT_EQ(target.row(), 1);
    EXPECT_EQ(grid().row(1).nodeAt(5), &target);
}

TEST_F(Placement, NodeFedByABranchedValueStartsANewRow) {
    TestNode source;
    source.at(grid(), 0, 0);
    TestNode first;
    link(context, &source, &first);
    NodeBox::placeOnGrid(first, context);
    // second is linked after first is placed, so source has a single link out when first is put
    // beside it in row 0. Once the value branches, the next consumer still gets column 1 but opens
    // row 1.
    TestNode second;
    link(context, &source, &second);
    NodeBox::placeOnGrid(second, context);
    EXPECT_EQ(first.row(), 0);
    EXPECT_EQ(first.column(), 1);
    EXPECT_EQ(second.row(), 1);
    EXPECT_EQ(second.column(), 1);
}

TEST_F(Placement, NodeWithoutSourcesStartsANewRowInColumnZero) {
    TestNode earlier;
    earlier.at(grid(), 0, 0);
    TestNode node;
    NodeBox::placeOnGrid(node, context);
    EXPECT_EQ(node.row(), 1);
    EXPECT_EQ(node.column(), 0);
}

TEST_F(Placement, HeightGrowsWithTheNumberOfInputs) {
    struct Case {
        int inputs;
        int cells;
    } cases[] = {{0, 1}, {3, 1}, {4, 2}, {9, 2}, {10, 3}, {15, 3}};
    for (const Case& c : cases) {
        TestNode node;
        std::vector<std::unique_ptr<TestNode>> sources;
        for (int i = 0; i < c.inputs; ++i) {
            // Each source is allocated on its own because the links keep its address, which would
            // change when a vector of nodes grows.
            sources.push_back(std::make_unique<TestNode>());
            sources.back()->at(grid(), grid().rowCount(), 0);
            link(context, sources.back().get(), &node);
        }
        // Clears the size so that the height comes from the inputs alone: the fourth input adds a
        // cell, and the tenth adds another. The node tall below shows the other side: a height of
        // 4 already set is kept although no input asks for it.
        node.setCellSize(0, 0);
        NodeBox::placeOnGrid(node, context);
        EXPECT_EQ(node.heightCells(), c.cells) << c.inputs << " inputs";
    }
    TestNode tall("", 1, 4);
    NodeBox::placeOnGrid(tall, context);
    EXPECT_EQ(tall.heightCells(), 4);
}

// A read that gets no box of its own (no representative) must neither vanish from its link nor pull its
// consumer into row 0 over the node standing there.
TEST_F(Placement, ReadWithoutABoxLeavesOtherCellsAlone) {
    TestNode occupant;
    occupant.at(grid(), 0, 1);
    auto* read = new KoCallVar(testProgram(), "x", block);
    auto* ret = new KoReturn(testProgram(), block, read);
    NodeDrawing::layout(*ret, context);
    ASSERT_EQ(ret->inputs().entries(), 1u);
    EXPECT_EQ(ret->inputs().first()->source(), read);
    EXPECT_EQ(grid().row(0).nodeAt(1), &occupant);
    // Taken as a source in row 0, column 0, the read would put ret on the occupant's cell. It
    // counts as no source, so ret opens row 1 in column 0.
    EXPECT_EQ(ret->column(), 0);
    EXPECT_EQ(ret->row(), 1);
    delete ret;
    delete read;
}

TEST_F(Placement, RepeatedReadIsDrawnFromItsRepresentative) {
    KoCallVar* first = newRead("x", block);
    KoCallVar* again = newRepeatedRead("x", block, first);
    auto* ret = new KoReturn(testProgram(), block, again);
    // first is laid out before ret, since ret takes its row, and the column after it, from the box
    // of first. The link then starts at first but still remembers again as the read that was asked
    // for.
    NodeDrawing::layout(*first, context);
    NodeDrawing::layout(*ret, context);
    KoLink* input = ret->inputs().first();
    EXPECT_EQ(input->source(), first);
    EXPECT_EQ(input->requestedSource(), again);
    EXPECT_EQ(ret->row(), first->row());
    EXPECT_EQ(ret->column(), 1);
    EXPECT_EQ(NodeDrawing::diagramNode(*ret), first);
    EXPECT_EQ(NodeDrawing::diagramNode(*again), nullptr);
    delete ret;
    delete first;
    delete again;
}

namespace {

class DiagramFiles : public ::testing::Test {
protected:
    // An ofstream creates no folders, so the model's SVG folder must exist before touch() writes
    // into it.
    DiagramFiles() { fs::create_directories(folder / "m" / "car" / "SVG"); }
    void touch(const fs::path& path) { std::ofstream(folder / path) << "<svg/>"; }

    // Must stay ahead of folder: members are initialised in declaration order, and folder is read
    // from scratch.
    TestSupport::CurrentScratchFolder scratch{"kelvane-names"};
    const fs::path folder = scratch.path();
};

} // namespace

TEST_F(DiagramFiles, UniqueSvgPathTakesTheFirstFreeNumber) {
    touch("prog_main_12.svg");
    touch("prog_main_13.svg");
    touch("prog_main_13_1.svg");
    touch("prog.SVG");
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"prog_main_12.svg", "prog_main_12_1.svg"}, {"prog_main_13.svg", "prog_main_13_2.svg"},
        {"prog_main_14.svg", "prog_main_14.svg"},   {"prog.SVG", "prog.SVG"},
        {"prog_main_12.svgz", "prog_main_12.svgz"}, {"noextension", "noextension"},
    };
    // With prog_main_13.svg and prog_main_13_1.svg both taken, the count goes on to _2. prog.SVG
    // exists and still comes back unchanged, since the ending is matched in lower case.
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(NodeBox::uniqueSvgPath(path), c.expected);
    }
}

// A diagram that exists but cannot be opened (here a link to nowhere) must not be overwritten.
TEST_F(DiagramFiles, UniqueSvgPathCountsAnUnreadableDiagramAsTaken) {
    fs::create_symlink(folder / "nowhere", folder / "prog_main_5.svg");
    std::string path = "prog_main_5.svg";
    EXPECT_EQ(NodeBox::uniqueSvgPath(path), "prog_main_5_1.svg");
}

TEST_F(DiagramFiles, SubDiagramPathWithoutAModelFolderLooksInTheCurrentFolder) {
    touch("_main_7.svg");
    std::string name = "_main_7.svg";
    EXPECT_EQ(NodeBox::subDiagramPath(name, {}), "_main_7_1.svg");
    std::string free = "_main_8.svg";
    EXPECT_EQ(NodeBox::subDiagramPath(free, {}), "_main_8.svg");
}

TEST_F(DiagramFiles, SubDiagramPathLooksInTheModelsSvgFolder) {
    touch("m/car/SVG/_main_7.svg");
    touch("_main_8.svg");
    DiagramOptions model;
    model.modelFolder = (folder / "m").string();
    model.modelName = "car";
    std::string name = "_main_7.svg";
    // The search is made in m/car/SVG, but the answer is the bare file name. _main_8.svg exists in
    // the current folder alone, which does not count once a model folder is given.
    EXPECT_EQ(NodeBox::subDiagramPath(name, model), "_main_7_1.svg");
    std::string free = "_main_8.svg";
    EXPECT_EQ(NodeBox::subDiagramPath(free, model), "_main_8.svg");
}

TEST_F(DiagramFiles, BodyDiagramNamesAgreeOnTheFreeFileName) {
    DrawingContext context;
    touch("m/car/SVG/engine_main_12.svg");
    context.setLinkBase("engine");
    context.setFunctionName("main");
    context.setOutputPrefix((folder / "m" / "car" / "SVG" / "engine").string());
    // Both names are made of engine, main and 12. As that file exists, both must get the same _1,
    // or the link would lead to the older diagram.
    DrawingContext::BodyDiagramNames names = context.bodyDiagramNames(12);
    EXPECT_EQ(names.linkTarget, "engine_main_12_1.svg");
    EXPECT_EQ(names.filePath, (folder / "m" / "car" / "SVG" / "engine_main_12_1.svg").string());
}

// Without a model folder the bodies are written beside the source; the link must name the file chosen
// there, not one probed in the current folder.
TEST_F(DiagramFiles, BodyDiagramLinkNamesTheFileWrittenBesideTheSource) {
    DrawingContext context;
    fs::create_directories(folder / "src");
    touch("src/prog_main_3.svg");
    context.setLinkBase("prog");
    context.setFunctionName("main");
    context.setOutputPrefix((folder / "src" / "prog").string());
    // The current folder holds no prog_main_3.svg, so a search there would leave the link without
    // _1 and point it at the older diagram in src.
    DrawingContext::BodyDiagramNames names = context.bodyDiagramNames(3);
    EXPECT_EQ(names.filePath, (folder / "src" / "prog_main_3_1.svg").string());
    EXPECT_EQ(names.linkTarget, "prog_main_3_1.svg");
}

TEST(KoObject, SourceFileNameHoldingABarIsRefused) {
    DrawingContext context;
    ASSERT_TRUE(context.setSourcePath("work/prog"));
    testing::internal::CaptureStderr();
    // The bar separates the fields of a node id, so a file name holding one is refused and the
    // former path stays in place. A bar in a folder name is accepted, because the tag is the file
    // name alone.
    EXPECT_FALSE(context.setSourcePath("work/a|b"));
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("a|b"), std::string::npos);
    EXPECT_EQ(context.sourcePath(), "work/prog");
    EXPECT_TRUE(context.setSourcePath("we|rd/prog"));
    EXPECT_EQ(context.sourceTag(), "prog");
}

TEST(KoObject, SourceTagIsTheFileNameAfterEitherSeparator) {
    DrawingContext context;
    struct Case {
        const char* path;
        const char* tag;
    } cases[] = {{"C:\\src\\prog", "prog"}, {"work/prog", "prog"}, {"prog", "prog"}, {"a/b\\c", "c"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(context.setSourcePath(c.path));
        EXPECT_EQ(context.sourceTag(), c.tag);
    }
}

TEST(KoObject, CaptionIsTheClassNameWithoutItsPrefixCentredUnderTheBox) {
    DrawingContext context;
    KoBlock* block = newBlock();
    auto* brk = new KoBreak(testProgram(), block);
    block->addInstruction(brk);
    NodeDrawing::layout(*brk, context);
    // Set after layout, so that layout cannot replace it. The caption's x lies 22 to the right of
    // this position and, with text-anchor middle, marks the middle of the text; its y lies 37
    // below.
    brk->setPosition(100, 200);
    SvgWriter os(context);
    NodeBox::drawCaption(*brk, os);
    EXPECT_EQ(os.text(), "<text x=\"122\" y=\"237\" style=\"fill:black;font-family:MS-PMincho;font-size:8pt;"
                         "font-weight:normal;font-style:normal;text-anchor:middle\">Break</text>\n");
    delete block;
}
