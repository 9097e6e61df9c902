/*
 * Builds small statement trees, draws them as SVG and checks the text against stored documents or
 * literals. Each drawing test takes the same path: layoutBlockDiagram records the grid, the
 * numbers and the flow nodes in a DrawingContext, an SvgWriter is opened on that same context, the
 * drawing call fills it, and the result is read with text(). Layout has to come first, because the
 * writer step works from what the context then holds for the body. Two contexts with equal names
 * but different options let one body be drawn in both display formats.
 */
#include "ModelBuilders.h"
#include "ReviewedDiagram.h"
#include "TestProgram.h"
#include "XmlLint.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoProject.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps the actual document in the test's working folder when it differs, for review.
void expectMatchesFixture(const std::string& actual, const char* fixture) {
    // The kept copy gets a relative path, so it lands in the current folder: prog_main.svg becomes
    // prog_main.actual.svg there, while the reviewed file stays untouched under FIXTURE_DIR.
    expectMatchesReviewedFile(actual, fs::path(FIXTURE_DIR) / "kelvane" / fixture,
                              fs::path(fixture).replace_extension(".actual.svg"));
}

bool wellFormed(const std::string& document, const char* name) {
    return xmllintAccepts(document, name);
}

// A function body as the parser and the reference merger would leave it:
//   { /* two-line comment */ total; return(total); { count; continue; } return(total);
//     /* a<b & c */ break; asm("nop"); return; }
// The three reads of total share the first one's box.
KoBlock* buildBody(KoInstruction* container = nullptr) {
    // A null container makes this the outermost block. The caller owns the returned block and has
    // to delete it.
    KoBlock* body = newBlock(container);
    body->addInstruction(new KoComment(testProgram(), body, "Sum the samples\n   and report them", 0, 2));
    // Kept in a variable because both returns of total refer back to this very read; a fresh
    // newRead in each would not be tied to it.
    KoCallVar* total = newRead("total", body);
    body->addInstruction(newExpressionStatement(body, {total}));
    auto* firstReturn = new KoReturn(testProgram(), body, newRepeatedRead("total", body, total));
    firstReturn->setLine(4);
    body->addInstruction(firstReturn);
    // Its container is body from the start, but it joins body's instruction list only after it is
    // filled, which places it between the two returns of total.
    KoBlock* nested = newBlock(body);
    nested->addInstruction(newExpressionStatement(nested, {newRead("count", nested)}));
    nested->addInstruction(new KoContinue(testProgram(), nested));
    body->addInstruction(nested);
    body->addInstruction(new KoReturn(testProgram(), body, newRepeatedRead("total", body, total)));
    // Holds both characters that XML text must escape. Copied raw into the document, they would
    // make the xmllint check fail.
    body->addInstruction(new KoComment(testProgram(), body, "a<b & c", 2, 9));
    body->addInstruction(new KoBreak(testProgram(), body));
    body->addInstruction(new KoUnkown(testProgram(), body, "asm(\"nop\")"));
    // A null expression stands for a return without a value, the one form not covered by the two
    // returns above.
    body->addInstruction(new KoReturn(testProgram(), body, nullptr));
    return body;
}

// Returns the options by value so that the fixture can pass them in a member initializer; all
// other options keep their defaults.
DiagramOptions simulinkFormat() {
    DiagramOptions simulink;
    simulink.fSimulink = true;
    return simulink;
}

// Draws function main of work/prog.c, in the flowchart format or, through `simulinkContext`, in the
// Simulink format.
class BlockDiagram : public ::testing::Test {
protected:
    BlockDiagram() {
        // Both contexts are already constructed here, since members are initialised before the
        // constructor body runs. Giving them the same path and function name leaves the format as
        // the only difference between them.
        for (DrawingContext* drawing : {&context, &simulinkContext}) {
            drawing->setSourcePath("work/prog");
            drawing->setFunctionName("main");
        }
    }

    DrawingContext context;
    DrawingContext simulinkContext{simulinkFormat()};
};

} // namespace

// The same body in both display formats, against its reviewed document.
struct DocumentCase {
    // Also becomes the suffix of the generated test name, so it must be unique among the cases and
    // consist of letters and digits.
    const char* format;
    bool simulink;
    const char* fixture;
};

// Names the case in test listings instead of its bytes.
std::ostream& operator<<(std::ostream& os, const DocumentCase& test) {
    return os << test.format;
}

// Adds the parameter through WithParamInterface because BlockDiagram already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class BlockDocument : public BlockDiagram, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(BlockDocument, MatchesTheReviewedFile) {
    DrawingContext& drawing = GetParam().simulink ? simulinkContext : context;
    KoBlock* body = buildBody();
    layoutBlockDiagram(*body, drawing);
    SvgWriter svg(drawing);
    writeBlockDocument(*body, svg);
    expectMatchesFixture(svg.text(), GetParam().fixture);
    EXPECT_TRUE(wellFormed(svg.text(), GetParam().fixture));
    delete body;
}

INSTANTIATE_TEST_SUITE_P(Formats, BlockDocument,
                         ::testing::Values(DocumentCase{"Flowchart", false, "prog_main.svg"},
                                           DocumentCase{"Simulink", true, "prog_main_simulink.svg"}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST_F(BlockDiagram, EmptyBodyHasOnlyTheFrame) {
    KoBlock* body = newBlock();
    layoutBlockDiagram(*body, context);
    SvgWriter svg(context);
    writeBlockDocument(*body, svg);
    EXPECT_EQ(
        svg.text(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"180\" "
        "height=\"192\">\n"
        "<g id=\"A1l0r0w1h1x45y32\">\n"
        "<rect x=\"52\" y=\"37\" rx=\"5\" ry=\"5\" width=\"30\" height=\"21\" style=\"fill:white; "
        "stroke:black;stroke-width:1\"/>\n"
        "<text x=\"67\" y=\"48\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">START</text>\n"
        "</g>\n"
        "<g id=\"A2l0r0w1h1x45y128\">\n"
        "<rect x=\"52\" y=\"134\" rx=\"5\" ry=\"5\" width=\"30\" height=\"21\" style=\"fill:white; "
        "stroke:black;stroke-width:1\"/>\n"
        "<text x=\"67\" y=\"144\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">STOP</text>\n"
        "</g>\n"
        "<g id=\"O3A1a0p0A2a0p0\">\n"
        "<line x1=\"67\" y1=\"58\" x2=\"67\" y2=\"134\" style=\"fill:none;stroke:red;stroke-width:1\"/>\n"
        "<polygon style=\"fill:red;stroke:red;stroke-width:3\"\n"
        " points=\"67,133 64,127 70,127\"/>\n"
        "</g>\n"
        "</svg>\n");
    // The grid's height is the height attribute of the document, and the context still holds the
    // grid after writing.
    EXPECT_EQ(context.gridOf(body)->height(), 192);
    delete body;
}

TEST_F(BlockDiagram, EmptyBodyInTheSimulinkFormatHasNoFrame) {
    // Hides the fixture's flowchart context, so that every call below uses the Simulink one.
    DrawingContext& context = simulinkContext;
    KoBlock* body = newBlock();
    layoutBlockDiagram(*body, context);
    SvgWriter svg(context);
    writeBlockDocument(*body, svg);
    // Without START, STOP and flow line the document has no elements at all. It is also half as
    // wide as the flowchart one, 90 instead of 180, but just as high.
    EXPECT_EQ(svg.text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
              "width=\"90\" height=\"192\">\n"
              "</svg>\n");
    delete body;
}

// START before every node, STOP and the flow line after them, then one number per connector; comments
// are connected to nothing.
TEST_F(BlockDiagram, NumbersAndConnectorsFollowTheFlow) {
    KoBlock* body = newBlock();
    body->addInstruction(new KoComment(testProgram(), body, "c", 0, 1));
    // One statement with two reads gives two boxes. The comment is 2, a and b are 3 and 4, and the
    // break is 5, which leaves 6 for STOP and 7 for the flow line.
    body->addInstruction(newExpressionStatement(body, {newRead("a", body), newRead("b", body)}));
    body->addInstruction(new KoBreak(testProgram(), body));
    layoutBlockDiagram(*body, context);
    EXPECT_EQ(context.layoutOf(body)->startNumber, 1);
    EXPECT_EQ(context.layoutOf(body)->stopNumber, 6);
    EXPECT_EQ(context.layoutOf(body)->flowNumber, 7);
    // The comment counts as a flow node although no connector reaches it: one comment, two reads
    // and one break. ASSERT ends the test here if the count is wrong.
    ASSERT_EQ(context.layoutOf(body)->flowNodes.entries(), 4u);
    SvgWriter svg(context);
    drawBlockFrame(*body, svg);
    std::string text = svg.text();
    EXPECT_NE(text.find("<g id=\"O8O7a0p0S3a0p0\">"), std::string::npos);
    EXPECT_NE(text.find("<g id=\"O9O7a0p0S4a0p0\">"), std::string::npos);
    EXPECT_NE(text.find("<g id=\"O10O7a0p0S5a0p0\">"), std::string::npos);
    // Searches for the target part of the id alone, so a connector to the comment's box 2 would be
    // found whatever its own number was.
    EXPECT_EQ(text.find("a0p0S2a0p0"), std::string::npos);
    EXPECT_EQ(context.nextElementNumber(), 11);
    delete body;
}
