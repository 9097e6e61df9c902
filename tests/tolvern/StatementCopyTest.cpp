#include "rewrites/StatementCopy.h"

#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

size_t addSubSystem(Conversion& model, const std::string& system, const std::string& name, char nodeKind) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.block->name = name;
    e.block->block_type = "SubSystem";
    e.block->node_kind = nodeKind;
    e.block->position = {10, 20, 40, 40};
    return model.appendElement(std::move(e));
}

} // namespace

// A copy of a body's statements leaves the diagram's START and STOP boxes behind, told by their node ids'
// letter: a call of a function named START or STOP is a statement, and is copied.
TEST(StatementCopy, LeavesTheBoxesBehindAndCopiesCallsNamedLikeThem) {
    Conversion model;
    addSubSystem(model, "from", "START", 'A');
    addSubSystem(model, "from", "STOP", 'A');
    addSubSystem(model, "from", "START#2", 'S');
    addSubSystem(model, "from", "STOP#2", 'S');
    StatementTree tree(model);
    copyStatements(model, "from", "to", false);
    std::vector<std::string> copied;
    for (size_t i : model.elementsOfSystem("to"))
        copied.push_back(model.elements[i].block->name);
    EXPECT_EQ(copied, (std::vector<std::string>{"START#3", "STOP#3"}));
    // A subsystem without a key files its contents under its name: its copy files them under the same name,
    // and, the first to file it, holds it for the tree.
    const std::vector<size_t>& to = model.elementsOfSystem("to");
    EXPECT_EQ(tree.holderOf("START#2"), to.front());
    EXPECT_EQ(model.elements[to.front()].block->system_key.str(), "START#2");
}
