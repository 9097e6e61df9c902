// Grouping nested if statements into if/else-if/else chains: one branch per condition, a final branch
// without a condition for a trailing else, the chain stored in the first if statement only.
#include "ControlBuilders.h"
#include "DiagramFolder.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoIfChainGrouper.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoDefFx.h"
#include "model/KoIfElseIfElse.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// The branches of a chain as "condition@line", "else@line" for the final branch.
std::string describe(KoIfElseIfElse* chain) {
    if (!chain)
        return "no chain";
    SourceText text;
    for (int i = 0; i < chain->branchCount(); ++i) {
        if (i > 0)
            text << " ";
        if (chain->branchCondition(i))
            chain->branchCondition(i)->printSource(text);
        else
            text << "else";
        text << "@" << chain->branchLine(i);
    }
    return text.str();
}

struct GroupingCase {
    const char* name;
    // Builds the statements into the function body and returns the if statement whose chain is checked.
    std::function<KoConditional*(KoBlock*)> build;
    const char* chain;
};

SourceText& operator<<(SourceText& os, const GroupingCase& test) {
    return os << test.name;
}

KoBlock* one(KoBlock* outer, const char* variable) {
    return newBody(outer, {newExpressionStatement(outer, {var(variable, outer)})});
}

const GroupingCase groupingCases[] = {
    // if (a) x;
    {"single_if", [](KoBlock* f) { return addIf(f, 10, var("a", f), one(f, "x")); }, "a@10"},
    // if (a) x; else if (b) y; else z;
    {"if_else_if_else",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         addIfElse(elseBlock, 11, 12, var("b", f), one(f, "y"), one(f, "z"));
         return addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
     },
     "a@10 b@11 else@12"},
    // if (a) x; else if (b) y;
    {"if_else_if_without_else",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         addIf(elseBlock, 11, var("b", f), one(f, "y"));
         return addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
     },
     "a@10 b@11"},
    // if (a) x; else { y; z; }
    {"else_with_two_statements",
     [](KoBlock* f) {
         KoBlock* elseBlock =
             newBody(f, {newExpressionStatement(f, {var("y", f)}), newExpressionStatement(f, {var("z", f)})});
         return addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
     },
     "a@10 else@11"},
    // if (a) x; else {}
    {"empty_else", [](KoBlock* f) { return addIfElse(f, 10, 11, var("a", f), one(f, "x"), newBlock(f)); },
     "a@10 else@11"},
    // if (a) x; else { if (b) y; w; }
    {"else_block_holding_an_if_and_more",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         addIf(elseBlock, 12, var("b", f), one(f, "y"));
         elseBlock->addInstruction(newExpressionStatement(elseBlock, {var("w", f)}));
         return addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
     },
     "a@10 else@11"},
    // The inner if of that else block starts a chain of its own.
    {"if_inside_a_final_else_branch",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         KoConditional* inner = addIf(elseBlock, 12, var("b", f), one(f, "y"));
         elseBlock->addInstruction(newExpressionStatement(elseBlock, {var("w", f)}));
         addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
         return inner;
     },
     "b@12"},
    // if (a) x; else if (b) { if (c) y; } else z;   the inner if gets its own chain
    {"if_inside_an_else_if_branch",
     [](KoBlock* f) {
         KoBlock* elseBlock = newBlock(f);
         KoBlock* branch = newBlock(f);
         KoConditional* inner = addIf(branch, 12, var("c", f), one(f, "y"));
         addIfElse(elseBlock, 11, 13, var("b", f), branch, one(f, "z"));
         addIfElse(f, 10, 11, var("a", f), one(f, "x"), elseBlock);
         return inner;
     },
     "c@12"},
    // while (n) if (a) x;
    {"if_inside_a_loop_body",
     [](KoBlock* f) {
         KoBlock* body = newBlock(f);
         KoConditional* inner = addIf(body, 21, var("a", f), one(f, "x"));
         addLoop<KoWhile>(f, 20, var("n", f), body);
         return inner;
     },
     "a@21"},
    // switch (k) { case 1: if (a) x; }
    {"if_inside_a_case_group",
     [](KoBlock* f) {
         KoBlock* group = newBlock(f);
         KoConditional* inner = addIf(group, 31, var("a", f), one(f, "x"));
         addSwitch(f, 30, var("k", f), {{{{31, num(1)}}, group}});
         return inner;
     },
     "a@31"},
    // { if (a) x; }
    {"if_inside_a_nested_block",
     [](KoBlock* f) {
         KoBlock* nested = newBlock(f);
         KoConditional* inner = addIf(nested, 41, var("a", f), one(f, "x"));
         f->addInstruction(nested);
         return inner;
     },
     "a@41"},
};

class IfChainGrouping : public ::testing::TestWithParam<GroupingCase> {};

} // namespace

TEST_P(IfChainGrouping, BuildsTheChainOfTheFirstIf) {
    KoBlock* body = newBlock();
    KoConditional* statement = GetParam().build(body);
    KoIfChainGrouper grouper;
    grouper.walk(body);
    EXPECT_EQ(describe(statement->chain()), GetParam().chain);
    if (statement->chain()) {
        EXPECT_EQ(statement->chain()->container(), statement->container());
    }
    delete body;
}

INSTANTIATE_TEST_SUITE_P(Chains, IfChainGrouping, ::testing::ValuesIn(groupingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IfChainGrouper, ElseBranchesContinueTheChainWithoutChainsOfTheirOwn) {
    KoBlock* body = newBlock();
    KoBlock* elseBlock = newBlock(body);
    KoIfThenElse* second = addIfElse(elseBlock, 11, 12, var("b", body), newBlock(body), newBlock(body));
    KoIfThenElse* first = addIfElse(body, 10, 11, var("a", body), newBlock(body), elseBlock);
    KoIfChainGrouper grouper;
    grouper.walk(body);
    ASSERT_NE(first->chain(), nullptr);
    EXPECT_EQ(second->chain(), nullptr);
    EXPECT_EQ(first->chain()->branchBody(0), first->thenBlock());
    EXPECT_EQ(first->chain()->branchBody(1), second->thenBlock());
    EXPECT_EQ(first->chain()->branchBody(2), second->elseBlock());
    EXPECT_EQ(first->chain()->branchCondition(1), second->condition());
    delete body;
}

// The chain draws the if statement on the flow line.
TEST(IfChainGrouper, IfStatementIsDrawnThroughItsChain) {
    KoBlock* body = newBlock();
    KoIfThen* statement = addIf(body, 10, var("a", body), newBlock(body));
    EXPECT_EQ(NodeDrawing::diagramNode(*statement), nullptr);
    KoIfChainGrouper grouper;
    grouper.walk(body);
    EXPECT_EQ(NodeDrawing::diagramNode(*statement), statement->chain());
    delete body;
}

// The function's own layout groups the chains, so its diagram shows one chain box per chain.
TEST(IfChainGrouper, FunctionLayoutGroupsEachChainOnce) {
    DrawingContext context;
    KoBlock* body = newBlock();
    KoBlock* elseBlock = newBlock(body);
    KoIfThenElse* second = addIfElse(elseBlock, 11, 12, var("b", body), one(body, "y"), one(body, "z"));
    KoIfThenElse* first = addIfElse(body, 10, 11, var("a", body), one(body, "x"), elseBlock);
    KoDefFx function(testProgram(), "main", nullptr, RWTPtrDlist<KoCallVar>(), 0, nullptr);
    function.setBody(body);
    DiagramFolder folder("function");
    NodeDrawing::layout(function, context);

    EXPECT_EQ(describe(first->chain()), "a@10 b@11 else@12");
    EXPECT_EQ(second->chain(), nullptr);
    ASSERT_NE(context.layoutOf(body), nullptr);
    EXPECT_TRUE(context.layoutOf(body)->flowNodes.contains(first->chain()));
    SvgWriter document(context);
    writeBlockDocument(*body, document);
    size_t captions = 0;
    for (size_t at = document.text().find(">IfElseIfElse</text>"); at != std::string::npos;
         at = document.text().find(">IfElseIfElse</text>", at + 1))
        ++captions;
    EXPECT_EQ(captions, 1u);
    delete body;
}

// A block laid out on its own, without the function's preparation, still draws its if statements.
TEST(IfChainGrouper, IfLaidOutWithoutGroupingIsGroupedThen) {
    DrawingContext context;
    KoBlock* body = newBlock();
    KoBlock* elseBlock = newBlock(body);
    addIf(elseBlock, 11, var("b", body), one(body, "y"));
    KoIfThenElse* first = addIfElse(body, 10, 11, var("a", body), one(body, "x"), elseBlock);
    layoutBlockDiagram(*body, context);
    EXPECT_EQ(describe(first->chain()), "a@10 b@11");
    EXPECT_TRUE(context.layoutOf(body)->flowNodes.contains(first->chain()));
    delete body;
}
