// A function's own array starts as C starts it: the declare comment gives its dimensions, and one of one
// dimension without initialiser starts as a vector of 0s of its size, so that a write to any of its
// elements has an element to write. One of more dimensions or of a size that is no number stays one value
// and is reported; a diagram from before the comment gave the dimensions converts as it always did.
#include "TestSupport.h"
#include "conversion/Console.h"
#include "fixup/ModelFixup.h"
#include "rewrites/RootStores.h"
#include "tree/StatementTree.h"
#include "writing/MdlWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct LocalArrayCase {
    const char* what;
    const char* declare;      // the diagram's declare comment
    const char* store;        // the data store memory's name in the model
    const char* initialValue; // its InitialValue line's value
    bool warned;
};

void PrintTo(const LocalArrayCase& c, std::ostream* os) {
    *os << c.what;
}

const LocalArrayCase localArrayCases[] = {
    {"an array of one dimension", "<!--declare,auto,void,t,[4]-->", "t", "\"zeros(1,4)\"", false},
    {"a register array of one dimension", "<!--declare,register,int,t,[2]-->", "t", "\"zeros(1,2)\"", false},
    {"a static array starts so once, at the model's root", "<!--declare,static,void,t,[3]-->", "m_main_t",
     "\"zeros(1,3)\"", false},
    {"a diagram from before the dimensions were given", "<!--declare,auto,void,t-->", "t", "\"0\"", false},
    {"an array of two dimensions stays one value", "<!--declare,auto,void,t,[2][3]-->", "t", "\"0\"", true},
    {"a size the converter cannot read stays one value", "<!--declare,auto,void,t,[N + 1]-->", "t", "\"0\"",
     true},
    {"a scalar", "<!--declare,auto,int,t-->", "t", "\"0\"", false},
};

class LocalArrayStart : public ::testing::TestWithParam<LocalArrayCase> {};

TEST_P(LocalArrayStart, TheMemoryStartsAtTheArraysShape) {
    const LocalArrayCase& c = GetParam();
    Conversion model = readDiagrams({{"m_main.svg", std::string(c.declare) + "\n"}});
    std::ostringstream console;
    model.console = Console(console, console);
    StatementTree tree(model);
    modifyModel(model, tree);
    model.forgetNodesAndLinks();
    gatherRootStores(model);
    std::ostringstream written;
    writeModel(model, model.topLevelSystems(), written, "Tue Nov 14 22:13:20 2023");
    const std::string text = written.str();
    const std::vector<std::string> memories = blocksOf(text, "DataStoreMemory", c.store);
    ASSERT_EQ(memories.size(), 1u) << text;
    EXPECT_NE(memories[0].find(std::string("InitialValue               ") + c.initialValue + "\n"),
              std::string::npos)
        << memories[0];
    const bool warned = console.str().find("the array \"t\"") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << console.str();
}

INSTANTIATE_TEST_SUITE_P(Declarations, LocalArrayStart, ::testing::ValuesIn(localArrayCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
