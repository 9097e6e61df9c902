// What feeds the inputs of a system's blocks: every line and branch that ends at an input, in element
// order, with the block each leaves; the passes that ask it each keep a rule of their own on the answer.
#include "conversion/InputFeeds.h"
#include "conversion/Conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const SYSTEM = "m_f.svg";

void addBlock(Conversion& model, const std::string& name, const std::string& system = SYSTEM) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.block->name = name;
    e.block->block_type = "Sum";
    model.appendElement(e);
}

// A line from `source` (none when empty) to each destination: a line of one destination ends there, one
// of more branches to each and keeps the first as its own, as a line split where a branch leaves it does.
void addLine(Conversion& model, const std::string& source, int32_t sourcePort,
             const std::vector<std::pair<std::string, int32_t>>& destinations,
             const std::string& system = SYSTEM) {
    Element e;
    e.kind = LINE;
    e.system = system;
    e.line->src_block = source;
    e.line->src_port = sourcePort;
    e.line->dst_block = destinations.front().first;
    e.line->dst_port = destinations.front().second;
    if (destinations.size() > 1)
        for (const auto& [block, port] : destinations)
            e.line->branch.push_back({block, port, {}, true});
    model.appendElement(e);
}

// Each feed of the block as "<port> <- line <n>[ branch <k>] from <source block>:<port>", the source
// "(unnamed)" where the line names none and "(elsewhere)" where no block of the system bears its name.
std::vector<std::string> feedsInto(Conversion& model, const InputFeeds& feeds, const std::string& block) {
    std::vector<std::string> found;
    for (const InputFeeds::Feed& feed : feeds.into(block)) {
        std::string text = std::to_string(feed.port) + " <- line " + std::to_string(feed.line);
        if (feed.branch)
            text += " branch " + std::to_string(*feed.branch);
        if (!feed.sourced)
            text += " from (unnamed)";
        else if (!feed.source)
            text += " from (elsewhere)";
        else
            text +=
                " from " + model.elements[*feed.source].block->name + ":" + std::to_string(feed.sourcePort);
        found.push_back(text);
    }
    return found;
}

TEST(InputFeeds, EveryLineIntoABlockInElementOrderWithItsSource) {
    Conversion model;
    addBlock(model, "a");                // 0
    addBlock(model, "b");                // 1
    addBlock(model, "c");                // 2
    addBlock(model, "other", "m_g.svg"); // 3
    addLine(model, "a", 1, {{"b", 1}});  // 4
    // Two lines into one port: a rewrite took the first one's source away and fed the input anew.
    addLine(model, "", 0, {{"b", 2}});  // 5
    addLine(model, "c", 2, {{"b", 2}}); // 6
    // A source of that name in another system only.
    addLine(model, "other", 1, {{"b", 3}}); // 7
    // A line of another system that names a block of this one ends there, not here.
    addLine(model, "a", 1, {{"b", 1}}, "m_g.svg"); // 8
    const InputFeeds feeds(model, SYSTEM);
    EXPECT_EQ(feedsInto(model, feeds, "b"),
              (std::vector<std::string>{"1 <- line 4 from a:1", "2 <- line 5 from (unnamed)",
                                        "2 <- line 6 from c:2", "3 <- line 7 from (elsewhere)"}));
    EXPECT_TRUE(feedsInto(model, feeds, "a").empty());
    EXPECT_TRUE(feedsInto(model, feeds, "nothing").empty());
}

TEST(InputFeeds, ABranchingLineEndsAtItsBranchesOnly) {
    Conversion model;
    addBlock(model, "a"); // 0
    addBlock(model, "b"); // 1
    addBlock(model, "c"); // 2
    // Its own destination is b:1 still, which its first branch ends at too: one end there, not two.
    addLine(model, "a", 1, {{"b", 1}, {"c", 1}, {"b", 2}}); // 3
    const InputFeeds feeds(model, SYSTEM);
    EXPECT_EQ(feedsInto(model, feeds, "b"),
              (std::vector<std::string>{"1 <- line 3 branch 0 from a:1", "2 <- line 3 branch 2 from a:1"}));
    EXPECT_EQ(feedsInto(model, feeds, "c"), (std::vector<std::string>{"1 <- line 3 branch 1 from a:1"}));

    // The destination it kept names nothing once its first branch was moved elsewhere.
    model.elements[3].line->branch[0].dst_block = "c";
    model.elements[3].line->branch[0].dst_port = 2;
    const InputFeeds moved(model, SYSTEM);
    EXPECT_EQ(feedsInto(model, moved, "b"), (std::vector<std::string>{"2 <- line 3 branch 2 from a:1"}));
}

void addConstant(Conversion& model, const std::string& name, const std::string& value,
                 const std::string& system = SYSTEM) {
    addBlock(model, name, system);
    model.elements.back().block->block_type = "Constant";
    model.elements.back().block->value = value;
}

// The Constant a pass takes for an input (a shift's count, a divisor): one of the system, at the input's
// last line that ends there.
TEST(InputFeeds, TheConstantIntoAnInputIsTheLastOfTheSystemThatEndsThere) {
    Conversion model;
    addBlock(model, "d");
    addBlock(model, "sum");
    addConstant(model, "three", "3");
    addConstant(model, "zero", "0");
    addConstant(model, "seven", "7");
    addConstant(model, "far", "9", "m_g.svg");
    addLine(model, "three", 1, {{"d", 1}});
    addLine(model, "sum", 1, {{"d", 2}});
    addLine(model, "zero", 1, {{"sum", 1}, {"d", 3}});
    addLine(model, "three", 1, {{"d", 4}});
    addLine(model, "seven", 1, {{"d", 4}});
    addLine(model, "far", 1, {{"d", 5}});
    addLine(model, "", 0, {{"d", 6}});
    const InputFeeds feeds(model, SYSTEM);
    const std::vector<std::pair<int32_t, std::optional<std::string>>> cases = {
        {1, "3"},          // a line of its own
        {2, std::nullopt}, // from a block that is no Constant
        {3, "0"},          // a branch of a line
        {4, "7"},          // two lines: the last
        {5, std::nullopt}, // a Constant of that name only in another system
        {6, std::nullopt}, // a line that names no source
        {7, std::nullopt}, // no line
    };
    for (const auto& [port, value] : cases)
        EXPECT_EQ(feeds.constantInto(model, "d", port), value) << port;
}

} // namespace
