// The diagrams of the control statements: the function's document and one body document per branch,
// loop body or case group, compared byte for byte with reviewed files. Every link must open a file of
// the folder, and every document must be well-formed XML.
#include "ControlBuilders.h"
#include "DiagramFolder.h"
#include "TestProgram.h"
#include "XmlLint.h"
#include "common/OutputFailure.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/SvgWriter.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoGreater.h"
#include "expressions/KoLower.h"
#include "expressions/KoOrOr.h"
#include "model/KoBreak.h"
#include "model/KoContinue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace {

struct DiagramCase {
    const char* name; // also the fixture folder under kelvane/control
    std::function<void(KoBlock*)> build;
};

std::ostream& operator<<(std::ostream& os, const DiagramCase& test) {
    return os << test.name;
}

// The statements inside the bodies are plain reads and jumps, so that the body documents show the
// frames the control statements make for them.
KoBlock* readIn(KoBlock* outer, const char* name) {
    return newBody(outer, {newExpressionStatement(outer, {newRead(name, outer)})});
}

const DiagramCase diagramCases[] = {
    // if (a < b) x;
    {"if_then",
     [](KoBlock* f) { addIf(f, 10, new KoLower(testProgram(), var("a", f), var("b", f)), readIn(f, "x")); }},
    // if (a) x; else y;   (one line each)
    {"if_else", [](KoBlock* f) { addIfElse(f, 10, 11, var("a", f), readIn(f, "x"), readIn(f, "y")); }},
    // if (a) x; else if (p || q) y; else z;   (one line each)
    {"if_else_if_else",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         addIfElse(elseBlock, 11, 12, new KoOrOr(testProgram(), var("p", f), var("q", f)), readIn(f, "y"),
                   readIn(f, "z"));
         addIfElse(f, 10, 11, var("a", f), readIn(f, "x"), elseBlock);
     }},
    // for (i = 0; i < n; i = i + 1) continue;
    {"for",
     [](KoBlock* f) {
         addFor(f, 20, assign(f, "i", num(0)), new KoLower(testProgram(), var("i", f), var("n", f)),
                assign(f, "i", new KoAdd(testProgram(), var("i", f), num(1))),
                newBody(f, {new KoContinue(testProgram(), f)}));
     }},
    // while (n) n;
    {"while", [](KoBlock* f) { addLoop<KoWhile>(f, 7, var("n", f), readIn(f, "n")); }},
    // do break; while (n);
    {"do_while",
     [](KoBlock* f) { addLoop<KoDoWhile>(f, 7, var("n", f), newBody(f, {new KoBreak(testProgram(), f)})); }},
    // switch (k) { case 1: case 2: x; break; default: y; }   (switch on line 29, labels on 30, 31, 33)
    {"switch",
     [](KoBlock* f) {
         addSwitch(
             f, 29, var("k", f),
             {{{{30, num(1)}, {31, num(2)}},
               newBody(f, {newExpressionStatement(f, {newRead("x", f)}), new KoBreak(testProgram(), f)})},
              {{{33, nullptr}}, readIn(f, "y")}});
     }},
    // while (n) if (a) n;   (one line: the loop body and the branch both take the number 6)
    {"nested_on_one_line",
     [](KoBlock* f) {
         KoBlock* loopBody = newBlock(f);
         addIf(loopBody, 5, var("a", f), readIn(loopBody, "n"));
         addLoop<KoWhile>(f, 5, var("n", f), loopBody);
     }},
};

class ControlDiagram : public ::testing::TestWithParam<DiagramCase> {};

bool wellFormed(const fs::path& file) {
    return xmllintAccepts(file);
}

// Keeps the documents drawn next to the test's working folder when they differ, for review.
void keepForReview(const fs::path& folder, const std::string& name) {
    fs::path review = fs::current_path() / (name + ".actual");
    fs::remove_all(review);
    fs::create_directories(review);
    for (const auto& entry : fs::directory_iterator(folder))
        fs::copy_file(entry.path(), review / entry.path().filename());
    ADD_FAILURE() << "the diagrams differ from the reviewed ones; the documents drawn are in " << review;
}

} // namespace

TEST_P(ControlDiagram, DocumentsMatchTheReviewedFiles) {
    const DiagramCase& test = GetParam();
    DiagramFolder folder(test.name);
    KoBlock* body = newBlock();
    test.build(body);
    folder.drawFunction(body);

    auto actual = DiagramFolder::contents(folder.svg());
    auto expected = DiagramFolder::contents(fs::path(FIXTURE_DIR) / "kelvane" / "control" / test.name);
    if (actual != expected)
        keepForReview(folder.svg(), test.name);
}

TEST_P(ControlDiagram, EveryLinkOpensAWellFormedDocumentOfTheFolder) {
    const DiagramCase& test = GetParam();
    DiagramFolder folder(test.name);
    KoBlock* body = newBlock();
    test.build(body);
    folder.drawFunction(body);

    const std::regex href("xlink:href=\"([^\"]*)\"");
    auto files = DiagramFolder::contents(folder.svg());
    size_t links = 0;
    for (const auto& [name, text] : files) {
        EXPECT_TRUE(wellFormed(folder.svg() / name)) << name;
        for (std::sregex_iterator it(text.begin(), text.end(), href), end; it != end; ++it, ++links)
            EXPECT_TRUE(files.count((*it)[1].str())) << name << " links to " << (*it)[1].str();
    }
    // One document per link, plus the function's own.
    EXPECT_EQ(files.size(), links + 1);
}

INSTANTIATE_TEST_SUITE_P(Constructs, ControlDiagram, ::testing::ValuesIn(diagramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once a body's document is drawn its grid and flow-line nodes are freed; the enclosing body, still being
// drawn, keeps its own until its document is done.
TEST(ControlDiagramFiles, BodyLayoutIsFreedOnceItsDocumentIsDrawn) {
    DiagramFolder folder("released");
    DrawingContext& context = folder.context();
    KoBlock* body = newBlock();
    KoWhile* loop = addLoop<KoWhile>(body, 7, var("n", body), readIn(body, "n"));
    layoutBlockDiagram(*body, context);
    ASSERT_NE(context.gridOf(loop->body()), nullptr);
    ASSERT_NE(context.layoutOf(loop->body()), nullptr);
    SvgWriter document(context);
    writeBlockDocument(*body, document);
    EXPECT_EQ(context.gridOf(loop->body()), nullptr);
    EXPECT_EQ(context.layoutOf(loop->body()), nullptr);
    EXPECT_NE(context.gridOf(body), nullptr);
    EXPECT_NE(DiagramFolder::contents(folder.svg())["prog_main_8.svg"].find(">CallVar</text>"),
              std::string::npos);
    delete body;
}

// A body document whose file cannot be created stops the drawing, naming the file: no diagram is left
// out without a word.
TEST(ControlDiagramFiles, BodyFileThatCannotBeCreatedStopsTheDrawingNamingIt) {
    DiagramFolder folder("unwritable");
    DrawingContext& context = folder.context();
    context.setOutputPrefix((folder.svg() / "missing" / "prog").string());
    KoBlock* body = newBlock();
    addLoop<KoWhile>(body, 7, var("n", body), newBody(body, {new KoBreak(testProgram(), body)}));
    layoutBlockDiagram(*body, context);
    SvgWriter document(context);
    try {
        writeBlockDocument(*body, document);
        ADD_FAILURE() << "the missing folder was not noticed";
    } catch (const OutputFailure& failure) {
        EXPECT_EQ(failure.path, (folder.svg() / "missing" / "prog_main_8.svg").string());
    }
    EXPECT_FALSE(fs::exists(folder.svg() / "missing"));
    delete body;
}

// The value cells of loops, for statements and switches show their C text escaped for XML once; the C
// text of the same parts stays plain for the optimised source, also after the drawing.
TEST(ControlDiagramText, ValueCellsEscapeTheCTextOnceAndItStaysPlain) {
    DiagramFolder folder("escaped-cells");
    KoBlock* body = newBlock();
    // while ((a<b)&&(c>d)) n;   for (i = 0; i < n; i = i & 1) continue;   switch (k & 3) { case '<': x; }
    KoExpression* condition =
        new KoAndAnd(testProgram(), new KoLower(testProgram(), var("a", body), var("b", body)),
                     new KoGreater(testProgram(), var("c", body), var("d", body)));
    addLoop<KoWhile>(body, 7, condition, readIn(body, "n"));
    addFor(body, 8, assign(body, "i", num(0)), new KoLower(testProgram(), var("i", body), var("n", body)),
           assign(body, "i", new KoAnd(testProgram(), var("i", body), num(1))),
           newBody(body, {new KoContinue(testProgram(), body)}));
    KoCste* less = num(0);
    less->parseCharacter("'<'");
    KoExpression* selector = new KoAnd(testProgram(), var("k", body), num(3));
    addSwitch(body, 9, selector, {{{{10, less}}, readIn(body, "x")}});
    folder.drawFunction(body);

    const std::string document = DiagramFolder::contents(folder.svg())["prog_main.svg"];
    for (const char* cell : {">((a&lt;b)&amp;&amp;(c&gt;d))</text>", ">(i&lt;n)</text>",
                             ">(i = (i&amp;1))</text>", ">(k&amp;3)</text>", ">'&lt;'</text>"})
        EXPECT_NE(document.find(cell), std::string::npos) << cell;
    EXPECT_EQ(document.find("&amp;lt;"), std::string::npos);
    EXPECT_EQ(document.find("&amp;amp;"), std::string::npos);
    EXPECT_TRUE(wellFormed(folder.svg() / "prog_main.svg"));
    EXPECT_EQ(cText(condition), "((a<b)&&(c>d))");
    EXPECT_EQ(cText(selector), "(k&3)");
    delete body;
}
