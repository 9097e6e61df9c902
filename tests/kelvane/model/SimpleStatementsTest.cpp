/*
 * Checks the small statements of a block: their printed C text, their box sizes and SVG output,
 * their node names, and who owns their expressions. Each test builds its own block and deletes it
 * at the end, which also deletes the statements added to it. Drawing tests lay the block out with
 * a DrawingContext first and then draw through an SvgWriter made from the same context. The copy
 * tests fix a difference that matters for cleanup: an expression statement owns its expressions,
 * while a return merely refers to its value.
 */
#include "ModelBuilders.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoContinue.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

std::string source(KoInstruction* statement) {
    SourceText os;
    statement->printSource(os);
    return os.str();
}

} // namespace

// Expected texts carry no semicolon, since printSource leaves it out. Expressions are each put in
// parentheses and joined by a comma, so a and b give "(a),(b)", and an empty list gives an empty
// text.
TEST(SimpleStatements, PrintAsCText) {
    KoBlock* block = newBlock();
    auto* twoExpressions = newExpressionStatement(block, {new KoCallVar(testProgram(), "a", block)});
    twoExpressions->addExpression(new KoCallVar(testProgram(), "b", block));
    struct Case {
        KoInstruction* statement;
        const char* text;
    } cases[] = {
        {newExpressionStatement(block, {new KoCallVar(testProgram(), "x", block)}), "(x)"},
        {twoExpressions, "(a),(b)"},
        {newExpressionStatement(block, {}), ""},
        {new KoReturn(testProgram(), block, new KoCallVar(testProgram(), "x", block)), "return(x)"},
        {new KoReturn(testProgram(), block, nullptr), "return"},
        {new KoBreak(testProgram(), block), "break"},
        {new KoContinue(testProgram(), block), "continue"},
        {new KoUnkown(testProgram(), block, "asm(\"nop\")"), "asm(\"nop\")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(source(c.statement), c.text);
        // Handing the statement to the block lets the final delete of the block release it.
        block->addInstruction(c.statement);
    }
    delete block;
}

TEST(SimpleStatements, BoxSizes) {
    DrawingContext context;
    struct Case {
        // A factory instead of a finished statement, because each case gets a fresh block and the
        // statement must be built for that block.
        std::function<KoInstruction*(KoBlock*)> make;
        int width;
        const char* caption;
    } cases[] = {
        {[](KoBlock* b) { return new KoBreak(testProgram(), b); }, 30, "Break"},
        {[](KoBlock* b) { return new KoContinue(testProgram(), b); }, 75, "Continue"},
        {[](KoBlock* b) { return new KoReturn(testProgram(), b, nullptr); }, 75, "Return"},
        {[](KoBlock* b) { return new KoUnkown(testProgram(), b, "a very long unreadable statement"); }, 75,
         "Unkown"},
    };
    for (const Case& c : cases) {
        KoBlock* block = newBlock();
        KoInstruction* statement = c.make(block);
        block->addInstruction(statement);
        // Sizes are read after the layout of the whole block, and drawing follows it too. The long
        // unreadable text still expects a width of 75, so the box does not grow with the text.
        layoutBlockDiagram(*block, context);
        EXPECT_EQ(statement->pixelWidth(), c.width) << c.caption;
        EXPECT_EQ(statement->pixelHeight(), 21) << c.caption;
        SvgWriter os(context);
        NodeDrawing::draw(*statement, os);
        // The search string includes the closing tags, so the caption has to be the last text of
        // the statement's group.
        EXPECT_NE(os.text().find(std::string(">") + c.caption + "</text>\n</g>\n"), std::string::npos)
            << os.text();
        delete block;
    }
}

// The letter depends on whether there is a value, but both letters draw on one counter in the
// context: the first name asked for is R1 and the next S2, not S1.
TEST(SimpleStatements, ReturnIsNamedRWithAValue) {
    DrawingContext context;
    KoBlock* block = newBlock();
    auto* value = new KoCallVar(testProgram(), "x", block);
    auto* withValue = new KoReturn(testProgram(), block, value);
    auto* bare = new KoReturn(testProgram(), block, nullptr);
    block->addInstruction(withValue);
    block->addInstruction(bare);
    EXPECT_EQ(NodeDrawing::name(*withValue, context), "R1");
    EXPECT_EQ(NodeDrawing::name(*bare, context), "S2");
    EXPECT_EQ(value->container(), withValue);
    // The block goes first: its return still refers to the value, which the test must delete
    // itself.
    delete block;
    delete value;
}

TEST(SimpleStatements, UnreadableStatementIsARedBoxMarkedUnknown) {
    DrawingContext context;
    ASSERT_TRUE(context.setSourcePath("u"));
    KoBlock* block = newBlock();
    auto* text = new KoUnkown(testProgram(), block, "x y");
    text->setLine(3);
    block->addInstruction(text);
    layoutBlockDiagram(*block, context);
    SvgWriter os(context);
    NodeDrawing::draw(*text, os);
    EXPECT_EQ(
        os.text(),
        "<g id=\"S2l0r0w1h1x135y96|u|3\">\n"
        "<rect x=\"142\" y=\"101\" width=\"75\" height=\"21\" style=\"fill:red; "
        "stroke:black;stroke-width:1\"/>\n"
        "<text x=\"179\" y=\"111\" style=\"fill:white;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">UNKNOWN!</text>\n"
        "<text x=\"179\" y=\"133\" "
        "style=\"fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">Unkown</text>\n"
        "</g>\n");
    delete block;
}

TEST(SimpleStatements, CopiedExpressionStatementOwnsCopies) {
    KoBlock* block = newBlock();
    auto* x = new KoCallVar(testProgram(), "x", block);
    auto* statement = newExpressionStatement(block, {x});
    block->addInstruction(statement);
    auto* copy = static_cast<KoExprInstr*>(statement->clone());
    ASSERT_EQ(copy->expressions().entries(), 1u);
    KoExpression* copied = copy->expressions().first();
    EXPECT_NE(copied, x);
    EXPECT_EQ(copied->container(), copy);
    EXPECT_EQ(x->container(), statement);
    // Deleting the copy must take its own expression along and leave x registered and printable.
    // The later checks compare addresses in the program's list and do not read the deleted
    // objects.
    delete copy;
    EXPECT_TRUE(testProgram().list<KoExpression>().contains(x));
    EXPECT_FALSE(testProgram().list<KoExpression>().contains(copied));
    EXPECT_EQ(source(statement), "(x)");
    delete block;
    EXPECT_FALSE(testProgram().list<KoExpression>().contains(x));
}

TEST(SimpleStatements, CopiedReturnSharesItsValueAndGivesItBack) {
    KoBlock* block = newBlock();
    auto* value = new KoCallVar(testProgram(), "x", block);
    auto* ret = new KoReturn(testProgram(), block, value);
    block->addInstruction(ret);
    ret->setLine(9);
    auto* copy = static_cast<KoReturn*>(ret->clone());
    EXPECT_EQ(copy->expression(), value);
    EXPECT_EQ(copy->getLine(), 9);
    EXPECT_EQ(copy->block(), block);
    // Cloning moves the value's container to the copy, although the original still refers to the
    // value. Deleting the copy hands the container back to the original, and deleting the original
    // with its block clears it.
    EXPECT_EQ(value->container(), copy);
    delete copy;
    EXPECT_EQ(value->container(), ret);
    delete block;
    EXPECT_EQ(value->container(), nullptr);
    delete value;
}

TEST(SimpleStatements, ExpressionStatementDrawsOnlyItsExpressions) {
    DrawingContext context;
    KoBlock* block = newBlock();
    block->addInstruction(newExpressionStatement(block, {newRead("a", block), newRead("b", block)}));
    layoutBlockDiagram(*block, context);
    SvgWriter os(context);
    NodeDrawing::draw(*block, os);
    std::string svg = os.text();
    // Position 0 means that nothing is written before the group.
    EXPECT_EQ(svg.find("<g id=\"S"), 0u);
    EXPECT_NE(svg.find(">a</text>"), std::string::npos);
    EXPECT_NE(svg.find(">b</text>"), std::string::npos);
    // Two flow nodes for one statement: the expressions take part in the flow themselves, and the
    // statement adds no node of its own.
    ASSERT_EQ(context.layoutOf(block)->flowNodes.entries(), 2u);
    delete block;
}
