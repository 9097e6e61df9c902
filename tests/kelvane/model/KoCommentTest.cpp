/*
 * Follows a comment from its text to its output: layout cuts the text into lines and sets its size
 * in cells, drawing turns those lines into SVG, and printing writes a C comment. The lines come
 * from layout and not from construction, so layout has to run before drawing. The remaining tests
 * cover cloning, the link to the block, the string helpers, and flushComment, which trims
 * collected text and adds it to the open block as a comment. Comments built on the stack have no
 * block, while those added to a block are deleted with it.
 */
#include "model/KoComment.h"
#include "ModelBuilders.h"
#include "TestProgram.h"
#include "building/CommentFlush.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/StringFunctions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A comment laid out without a diagram, placed at a given position.
std::string drawn(KoComment& comment, int x, int y) {
    // The same context serves layout and writer. Layout comes first because it produces the lines
    // that draw writes out.
    DrawingContext context;
    NodeDrawing::layout(comment, context);
    comment.setPosition(x, y);
    SvgWriter os(context);
    NodeDrawing::draw(comment, os);
    std::string svg = os.text();
    // Cuts everything up to and including the first line break, which is why the expected texts
    // close a group they never open.
    return svg.substr(svg.find('\n') + 1); // without the group line and its id
}

} // namespace

// An empty line in the middle is dropped, but a line break at the end leaves an empty last line.
// One, two, three and four lines take 1, 2, 2 and 3 cells of height, while the width stays at one
// cell.
TEST(KoComment, LayoutCutsTheTextIntoTrimmedLines) {
    DrawingContext context;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        int heightCells;
    } cases[] = {
        {"x", {"x"}, 1},
        {"a\n\nb", {"a", "b"}, 2},
        {"a\n", {"a", ""}, 2},
        {"  one\n\ttwo  \nthree", {"one", "two", "three"}, 2},
        {"1\n2\n3\n4", {"1", "2", "3", "4"}, 3},
    };
    for (const Case& c : cases) {
        KoComment comment(testProgram(), nullptr, c.text, 0, 1);
        NodeDrawing::layout(comment, context);
        EXPECT_EQ(comment.lines(), c.lines) << c.text;
        EXPECT_EQ(comment.heightCells(), c.heightCells) << c.text;
        EXPECT_EQ(comment.widthCells(), 1);
    }
}

// The position is the start of the text's baseline, and the rectangle begins 3 to the left and 13
// above it: 100 and 200 give 97 and 187.
TEST(KoComment, OneLineIsDrawnWithoutSpans) {
    KoComment comment(testProgram(), nullptr, "x", 0, 1);
    EXPECT_EQ(drawn(comment, 100, 200),
              "<rect x=\"97\" y=\"187\" width=\"16\" height=\"16\" "
              "style=\"fill:greenYellow;stroke:black;stroke-width:0\"/>\n"
              "<text x=\"100\" y=\"200\" style=\"fill:rgb(0,0,0);font-family:MS-PGothic;font-size:10pt;"
              "text-anchor:start\">x</text>\n"
              "</g>\n");
}

// Each further line adds 13, so the second span sits at 20 + 13 = 33 and the rectangle grows from
// 16 to 29. Its width follows the longest line, here the three characters of cde.
TEST(KoComment, SeveralLinesAreDrawnAsSpans) {
    KoComment comment(testProgram(), nullptr, "ab\ncde", 0, 1);
    EXPECT_EQ(
        drawn(comment, 10, 20),
        "<rect x=\"7\" y=\"7\" width=\"36\" height=\"29\" "
        "style=\"fill:greenYellow;stroke:black;stroke-width:0\"/>\n"
        "<text x=\"10\" y=\"20\" style=\"fill:rgb(0,0,0);font-family:MS-PGothic;font-size:10pt;"
        "text-anchor:start\"><tspan x=\"10\" y=\"20\">ab</tspan><tspan x=\"10\" y=\"33\">cde</tspan></text>\n"
        "</g>\n");
}

TEST(KoComment, TextIsEscapedAndValidUtf8) {
    KoComment markup(testProgram(), nullptr, "a<b & c>d", 0, 1);
    EXPECT_NE(drawn(markup, 0, 0).find(">a&lt;b &amp; c&gt;d</text>"), std::string::npos);
    // A lone e9 byte is not valid UTF-8. It is written as the replacement character, ef bf bd, so
    // that the SVG stays well-formed.
    KoComment broken(testProgram(), nullptr, "caf\xe9", 0, 1);
    EXPECT_NE(drawn(broken, 0, 0).find(">caf\xef\xbf\xbd</text>"), std::string::npos);
}

// A comment end inside the text would close the C comment early, so a space is put between its
// star and slash. The comment start this can leave in the last case is harmless, as C comments do
// not nest.
TEST(KoComment, PrintsAsACComment) {
    struct Case {
        const char* text;
        const char* source;
    } cases[] = {
        {"note", "/* note */"},
        {"two\nlines", "/* two\nlines */"},
        {"ends */ early", "/* ends * / early */"},
        {"*/*/", "/* * /* / */"},
    };
    for (const Case& c : cases) {
        KoComment comment(testProgram(), nullptr, c.text, 0, 1);
        SourceText os;
        comment.printSource(os);
        EXPECT_EQ(os.str(), c.source);
    }
    KoBlock* block = newBlock();
    block->addInstruction(new KoComment(testProgram(), block, "x", 0, 1));
    SourceText os;
    block->printSource(os);
    // The comment prints no semicolon of its own, but within a block it gets one like other
    // statements.
    EXPECT_EQ(os.str(), "{\n/* x */ ;\n}\n");
    delete block;
}

// The lines are a result of layout, so the copy starts without them even though the original has
// been laid out.
TEST(KoComment, CopyKeepsTextFlagAndLineButNoLines) {
    DrawingContext context;
    KoBlock* block = newBlock();
    auto* comment = new KoComment(testProgram(), block, "a\nb", 2, 7);
    block->addInstruction(comment);
    NodeDrawing::layout(*comment, context);
    auto* copy = static_cast<KoComment*>(comment->clone());
    EXPECT_EQ(copy->text(), "a\nb");
    EXPECT_EQ(copy->startsLine(), 2);
    EXPECT_EQ(copy->lineNumber(), 7);
    EXPECT_EQ(copy->block(), block);
    EXPECT_TRUE(copy->lines().empty());
    // getLine is not the line number given on construction: it answers 0 although that number is
    // 7.
    EXPECT_EQ(comment->getLine(), 0);
    delete copy;
    delete block;
}

// Adding the comment sets its block but leaves the container null, so taking itself out of the
// list on deletion cannot rely on the container.
TEST(KoComment, BlockIsKeptApartFromTheContainer) {
    KoBlock* block = newBlock();
    auto* comment = new KoComment(testProgram(), nullptr, "c", 0, 1);
    block->addInstruction(comment);
    EXPECT_EQ(comment->block(), block);
    EXPECT_EQ(comment->container(), nullptr);
    delete comment;
    EXPECT_TRUE(block->instructions().isEmpty());
    delete block;
}

TEST(StringFunctions, TrimBlanksRemovesBlanksAndTabsAtBothEnds) {
    EXPECT_EQ(trimBlanks("\tab  "), "ab");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
    // Only blanks and tabs count, so the line break at the end stays and the blank between the
    // letters is untouched.
    EXPECT_EQ(trimBlanks(" a b\n"), "a b\n");
}

TEST(StringFunctions, WideConversionsRoundTrip) {
    EXPECT_EQ(toWideString("abc"), L"abc");
    EXPECT_EQ(toNarrowString(L"abc"), "abc");
    EXPECT_EQ(toWideString(""), L"");
    // Text beyond ASCII must come back byte for byte after the trip through wide characters.
    EXPECT_EQ(toNarrowString(toWideString("\xe6\xad\xa3\xe5\xb8\xb8")), "\xe6\xad\xa3\xe5\xb8\xb8");
}

TEST(FlushComment, AddsTheTrimmedTextToTheOpenBlock) {
    KoBlock* block = newBlock();
    KoComment* comment = flushComment(block, "  keep this \t", 2, 14);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->text(), "keep this");
    EXPECT_EQ(comment->startsLine(), 2);
    EXPECT_EQ(comment->lineNumber(), 14);
    EXPECT_EQ(block->instructions().last(), comment);
    // Text that is empty after trimming adds no comment, and neither does text without an open
    // block. Both return null, so callers must check the result, and the block still holds one
    // entry.
    EXPECT_EQ(flushComment(block, " \t ", 0, 15), nullptr);
    EXPECT_EQ(flushComment(nullptr, "orphan", 0, 16), nullptr);
    EXPECT_EQ(block->instructions().entries(), 1u);
    delete block;
}
