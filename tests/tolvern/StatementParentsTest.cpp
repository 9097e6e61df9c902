#include "StatementParents.h"

#include "Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A statement subsystem drawn in `system` that files its contents under `key`.
void addStatement(Conversion& model, const std::string& system, const std::string& key) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.block->block_type = "SubSystem";
    e.block->system_key = key;
    model.appendElement(std::move(e));
}

// "f" holds "s1", which holds "s2", ... up to "s<depth>".
void addNesting(Conversion& model, int depth) {
    for (int i = 1; i <= depth; ++i)
        addStatement(model, i == 1 ? "f" : "s" + std::to_string(i - 1), "s" + std::to_string(i));
}

} // namespace

TEST(StatementParents, TheWalkUpEndsAtTheFunctionAtAnyDepth) {
    for (int depth : {1, 3, 15, 16, 17, 40}) {
        Conversion model;
        addNesting(model, depth);
        const auto parents = statementParents(model);
        EXPECT_EQ(functionDiagram(model, parents, "s" + std::to_string(depth)), "f") << depth;
        EXPECT_EQ(functionDiagram(model, parents, "f"), "f") << depth;
        EXPECT_EQ(functionDiagram(model, parents, "elsewhere"), "elsewhere") << depth;
    }
}

TEST(StatementParents, ACycleOfSubsystemsStopsAtTheFirstSystemMetTwice) {
    // "c1" holds "c2", ... "c<length>" holds "c1": no function on top. The walk from "c<length>" goes
    // through c<length-1> .. c1 and back to c<length>, where it stops.
    for (int length : {2, 5, 16, 17, 40}) {
        Conversion model;
        for (int i = 1; i <= length; ++i)
            addStatement(model, "c" + std::to_string(i), "c" + std::to_string(i % length + 1));
        const auto parents = statementParents(model);
        const std::string last = "c" + std::to_string(length);
        EXPECT_EQ(functionDiagram(model, parents, last), last) << length;
        EXPECT_EQ(functionDiagram(model, parents, "c1"), "c1") << length;
    }
}
