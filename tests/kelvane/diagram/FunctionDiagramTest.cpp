/*
 * Builds small C programs directly as model objects, draws them and checks the resulting diagrams.
 * The drawing tests put one function into a ProgramBuilder file, let writeProgramDiagrams write
 * SVG files into the temporary folder and compare these with reviewed files. The tests on
 * ReadRepresentatives write nothing: they run assignReadRepresentatives on a function body and
 * look at which read stands for which. Both groups turn on the branch-off-link setting, which
 * decides whether equal reads of one block share a box.
 */
#include "ProgramBuilder.h"
#include "ProjectTestSupport.h"
#include "ReviewedDiagram.h"
#include "TestProgram.h"
#include "diagram/DrawingContext.h"
#include "diagram/FunctionDiagramPreparation.h"
#include "diagram/NodeDrawing.h"
#include "diagram/ProgramDiagrams.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoCste.h"
#include "expressions/KoMinus.h"
#include "model/KoIfThen.h"
#include "model/KoWhile.h"

#include <fstream>

namespace {

using B = ProgramBuilder;

// int clamp(int v) { int lim; lim = v & v; return(lim); }
KoDefFx* buildClamp(KoFile* file) {
    KoDefFx* clamp = B::function(file, "clamp", typeSpecifier("int"), {"v"});
    KoBlock* body = clamp->body();
    B::variable(body, "lim", typeSpecifier("int"));
    KoCallVar* first = B::read("v", body); // made before the second, as the parser does
    B::assign(body, "lim", new KoAnd(testProgram(), first, B::read("v", body)));
    B::giveBack(body, B::read("lim", body));
    return clamp;
}

// int total(int n) { int s; s = n + n; while (n) { s = s - 1; } return(s); }   the loop on line 3
KoDefFx* buildTotal(KoFile* file) {
    KoDefFx* total = B::function(file, "total", typeSpecifier("int"), {"n"});
    KoBlock* body = total->body();
    B::variable(body, "s", typeSpecifier("int"));
    // Held in a variable of its own because C++ leaves open which constructor argument is
    // evaluated first; two B::read calls inside one argument list could create the reads in either
    // order.
    KoCallVar* first = B::read("n", body);
    B::assign(body, "s", new KoAdd(testProgram(), first, B::read("n", body)));
    auto* loopBody = new KoBlock(testProgram(), body, {});
    B::assign(loopBody, "s",
              new KoMinus(testProgram(), B::read("s", loopBody), new KoCste(testProgram(), 1)));
    body->addInstruction(new KoWhile(testProgram(), 3, B::read("n", body), loopBody, body));
    B::giveBack(body, B::read("s", body));
    return total;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// Gives the left operand when `left` is true and the right one otherwise: for x = v & w, true
// gives v and false gives w. The casts are unchecked, so the statement must hold an assignment
// whose right side is a binary operation on two reads.
KoCall* rightOperand(KoExprInstr* statement, bool left) {
    auto* assignment = static_cast<KoAssignment*>(statement->expressions().first());
    auto* operation = static_cast<KoBinary*>(assignment->right());
    return static_cast<KoCall*>(left ? operation->left() : operation->right());
}

// Everything else keeps its default, so a test using these options differs from one passing {} in
// this setting alone.
DiagramOptions branchOffLink() {
    DiagramOptions options;
    options.branchOffLink = true;
    return options;
}

} // namespace

class FunctionDiagram : public InTemporaryFolder {
protected:
    // Keeps the actual document in the folder the test started in when it differs, for review.
    void expectMatchesFixture(const fs::path& written, const char* fixture) {
        // The copy kept for review has the fixture's name, not the written one: prog_clamp.svg
        // compared with prog_clamp_merged.svg leaves prog_clamp_merged.svg.actual.
        expectMatchesReviewedFile(readFile(written), fs::path(FIXTURE_DIR) / "kelvane" / "project" / fixture,
                                  startFolder / (std::string(fixture) + ".actual"));
        // Checked even after a mismatch, since a failed expectation inside the helper does not end
        // this method.
        EXPECT_TRUE(wellFormedXml(written)) << written;
    }
};

// clamp reads v twice in one statement, the smallest case in which two reads can share a box. The
// diagram's name joins the source file's stem and the function: prog.c and clamp give
// prog_clamp.svg.
TEST_F(FunctionDiagram, RepeatedReadsShareOneBoxWithTheBranchOffLinkSetting) {
    ProgramBuilder program;
    buildClamp(program.addFile("prog.c"));
    writeProgramDiagrams(*program.project, branchOffLink(), progressFiles);
    expectMatchesFixture("prog_clamp.svg", "prog_clamp_merged.svg");
}

// The same program as in the test before and the same output name, but default options and another
// fixture, so the two fixtures differ by the effect of the setting only.
TEST_F(FunctionDiagram, RepeatedReadsHaveBoxesOfTheirOwnWithoutTheSetting) {
    ProgramBuilder program;
    buildClamp(program.addFile("prog.c"));
    writeProgramDiagrams(*program.project, {}, progressFiles);
    expectMatchesFixture("prog_clamp.svg", "prog_clamp_apart.svg");
}

// Starts from the options of the merged case, so this fixture can be held against
// prog_clamp_merged.svg to see what the format alone changes.
TEST_F(FunctionDiagram, TheSimulinkFormatDrawsOnlyTheContents) {
    DiagramOptions simulink = branchOffLink();
    simulink.fSimulink = true;
    ProgramBuilder program;
    buildClamp(program.addFile("prog.c"));
    writeProgramDiagrams(*program.project, simulink, progressFiles);
    expectMatchesFixture("prog_clamp.svg", "prog_clamp_simulink.svg");
}

// The counts come before the fixture comparison so that a failure names the broken property
// instead of only a differing file. The loop body has a diagram of its own, prog_total_4.svg,
// which the function's diagram must link to.
TEST_F(FunctionDiagram, ASumOfOneVariableTwiceDrawsOneBoxWithTwoLinks) {
    ProgramBuilder program;
    buildTotal(program.addFile("prog.c"));
    writeProgramDiagrams(*program.project, branchOffLink(), progressFiles);
    std::string diagram = readFile("prog_total.svg");
    EXPECT_EQ(count(diagram, "<g id=\"V"), 1u) << "both reads of the parameter n feed from one box";
    EXPECT_NE(diagram.find("xlink:href=\"prog_total_4.svg\""), std::string::npos);
    EXPECT_EQ(count(diagram, ">Sum</text>"), 1u);
    expectMatchesFixture("prog_total.svg", "prog_total.svg");
    expectMatchesFixture("prog_total_4.svg", "prog_total_4.svg");
}

TEST_F(FunctionDiagram, APrototypeLaysOutNothingAndLeavesNoCurrentBlock) {
    DrawingContext context;
    ProgramBuilder program;
    KoFile* file = program.addFile("prog.c");
    KoDefFx* prototype = B::function(file, "f", typeSpecifier("int"), {}, KoDef::NoStorage, false);
    // A block is set first so that the null pointer expected after the layout shows that the
    // layout cleared it; in a new context the check could pass without any work done.
    context.setCurrentBlock(file);
    NodeDrawing::layout(*prototype, context);
    EXPECT_EQ(context.currentBlock(), nullptr);
    SvgWriter drawn(context);
    NodeDrawing::drawDefinition(*prototype, drawn);
    EXPECT_EQ(drawn.text(), "");
}

// Gives each test a program with one empty file, prog.c. GoogleTest makes a new fixture object per
// test, so functions added by one test are not there in the next.
class ReadRepresentatives : public ::testing::Test {
protected:
    void SetUp() override { file = program.addFile("prog.c"); }
    ProgramBuilder program;
    KoFile* file = nullptr;
};

// The same body goes through both settings in turn, so the second call must replace what the first
// one stored: the second v changes from standing for itself to being represented by the first v.
TEST_F(ReadRepresentatives, MergeEqualReadsOfOneBlockOnlyWithTheSetting) {
    KoBlock* body = B::function(file, "f", nullptr, {"v"})->body();
    B::variable(body, "x", typeSpecifier("int"));
    KoCallVar* v = B::read("v", body);
    KoExprInstr* statement = B::assign(body, "x", new KoAnd(testProgram(), v, B::read("v", body)));
    KoCall* first = rightOperand(statement, true);
    KoCall* second = rightOperand(statement, false);

    assignReadRepresentatives(body, false);
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), second);

    assignReadRepresentatives(body, true);
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), first);
    auto* assignment = static_cast<KoAssignment*>(statement->expressions().first());
    EXPECT_EQ(assignment->left()->representative(), nullptr) << "an assigned variable is no read";
}

// Two ways for reads to stay apart although the setting is on: w is another variable in the same
// block as v, and the v of the nested block has the name of an outer read but belongs to another
// block. Each must represent itself.
TEST_F(ReadRepresentatives, KeepReadsOfDifferentBlocksAndVariablesApart) {
    KoBlock* body = B::function(file, "f", nullptr, {"v", "w"})->body();
    B::variable(body, "x", typeSpecifier("int"));
    KoCallVar* v = B::read("v", body);
    KoExprInstr* outer = B::assign(body, "x", new KoAnd(testProgram(), v, B::read("w", body)));
    auto* nested = new KoBlock(testProgram(), body, {});
    body->addInstruction(nested);
    KoCallVar* innerV = B::read("v", nested);
    KoExprInstr* inner = B::assign(nested, "x", new KoAnd(testProgram(), innerV, B::read("x", nested)));

    assignReadRepresentatives(body, true);
    EXPECT_EQ(rightOperand(outer, false)->representative(), rightOperand(outer, false));
    EXPECT_EQ(rightOperand(inner, true)->representative(), rightOperand(inner, true));
}

// A null representative means the read was never given one, unlike a read that represents itself.
// The conditions of the if and the while stay null although they belong to the walked body, and g
// stays null because only the body of f is passed in.
TEST_F(ReadRepresentatives, LeaveConditionReadsAndOtherFunctionsAlone) {
    KoBlock* body = B::function(file, "f", nullptr, {"v"})->body();
    KoCallVar* condition = B::read("v", body);
    auto* thenBlock = new KoBlock(testProgram(), body, {});
    body->addInstruction(new KoIfThen(testProgram(), 3, condition, thenBlock, body));
    KoCallVar* loopCondition = B::read("v", body);
    body->addInstruction(
        new KoWhile(testProgram(), 4, loopCondition, new KoBlock(testProgram(), body, {}), body));
    KoBlock* other = B::function(file, "g", nullptr, {"v"})->body();
    KoReturn* elsewhere = B::giveBack(other, B::read("v", other));

    assignReadRepresentatives(body, true);
    EXPECT_EQ(condition->representative(), nullptr);
    EXPECT_EQ(loopCondition->representative(), nullptr);
    EXPECT_EQ(static_cast<KoCall*>(elsewhere->expression())->representative(), nullptr);
}
