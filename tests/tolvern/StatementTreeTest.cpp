#include "tree/StatementTree.h"

#include "conversion/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A subsystem the converter makes in `system` that files its contents under `key`.
size_t addStatement(Conversion& model, const std::string& system, const std::string& key) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.block->block_type = "SubSystem";
    e.block->system_key = key;
    model.madeSystems.add(key, e.system);
    return model.appendElement(std::move(e));
}

// "f" holds "s1", which holds "s2", ... up to "s<depth>".
void addNesting(Conversion& model, int depth) {
    for (int i = 1; i <= depth; ++i)
        addStatement(model, i == 1 ? "f" : "s" + std::to_string(i - 1), "s" + std::to_string(i));
}

} // namespace

TEST(StatementTree, TheWalkUpEndsAtTheFunctionAtAnyDepth) {
    for (int depth : {1, 3, 15, 16, 17, 40}) {
        Conversion model;
        addNesting(model, depth);
        StatementTree tree(model);
        EXPECT_EQ(tree.functionOf("s" + std::to_string(depth)), "f") << depth;
        EXPECT_EQ(tree.functionOf("f"), "f") << depth;
        EXPECT_EQ(tree.functionOf("elsewhere"), "elsewhere") << depth;
        const auto path = tree.pathToFunction("s" + std::to_string(depth));
        ASSERT_TRUE(path) << depth;
        EXPECT_EQ(path->size(), static_cast<size_t>(depth) + 1) << depth;
        EXPECT_EQ(path->back(), "f") << depth;
    }
}

TEST(StatementTree, ACycleOfSubsystemsStopsAtTheFirstSystemMetTwice) {
    // "c1" holds "c2", ... "c<length>" holds "c1": no function on top. The walk from "c<length>" goes
    // through c<length-1> .. c1 and back to c<length>, where it stops.
    for (int length : {2, 5, 16, 17, 40}) {
        Conversion model;
        for (int i = 1; i <= length; ++i)
            addStatement(model, "c" + std::to_string(i), "c" + std::to_string(i % length + 1));
        StatementTree tree(model);
        const std::string last = "c" + std::to_string(length);
        EXPECT_EQ(tree.functionOf(last), last) << length;
        EXPECT_EQ(tree.functionOf("c1"), "c1") << length;
        EXPECT_FALSE(tree.pathToFunction("c1")) << length;
    }
}

TEST(StatementTree, TakesInTheSystemsPassesMakeAfterItWasReadAndKeepsTheFirstHolderOfABody) {
    Conversion model;
    addNesting(model, 2);
    StatementTree tree(model);
    EXPECT_FALSE(tree.holderOf("later"));
    // A pass makes a statement with a body inside "s2", then a copy of it elsewhere under the same key, and
    // tells the model of each as it makes it.
    addStatement(model, "s2", "later");
    addStatement(model, "f", "later");
    EXPECT_EQ(tree.holderOf("later"), 2u);
    EXPECT_EQ(tree.enclosingBody("later"), "s2");
    EXPECT_EQ(tree.functionOf("later"), "f");
    // Moved into another body, the statement is found where it stands now.
    model.moveToSystem(2, SharedText(std::string_view("f")));
    EXPECT_EQ(tree.enclosingBody("later"), "f");
    EXPECT_FALSE(tree.isStatementBody("f"));
}

TEST(StatementTree, ACallsSubsystemHoldsNoBody) {
    // The callee's diagram is a function of its own, though a call files it: "g" calls "f", which calls "g".
    Conversion model;
    addStatement(model, "f", "body");
    for (const auto& [caller, callee] : {std::pair<std::string, std::string>{"g", "f"}, {"f", "g"}}) {
        Element call;
        call.kind = BLOCK;
        call.system = caller;
        call.block->block_type = "SubSystem";
        call.block->system_key = callee;
        call.block->callee = callee;
        model.appendElement(std::move(call));
    }
    StatementTree tree(model);
    EXPECT_EQ(tree.functionOf("body"), "f");
    EXPECT_EQ(tree.functionOf("f"), "f");
    EXPECT_EQ(tree.functionOf("g"), "g");
}
