// Which reads of a variable get a read of their own after a write of it, decided from the lines, the blocks'
// kinds and the statements' places before any pass changes a block, and never from where a box is drawn;
// and what the rewrite makes of that decision.
#include "TestSupport.h"

#include "conversion/Console.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "lowering/BlockFactory.h"
#include "reading/SvgReader.h"
#include "rewrites/FunctionWrites.h"
#include "rewrites/ReadsAcrossWrites.h"
#include "tree/StatementReading.h"
#include "tree/StatementTree.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A plan as comparable values: each line with its read, the ends that get a read of their own, and
// whether the read is reported.
using Decision =
    std::vector<std::tuple<size_t, size_t, std::vector<std::tuple<std::string, int32_t, size_t>>, bool>>;

Decision decisionOf(const std::vector<ReadAcrossWrites>& plan) {
    Decision decision;
    for (const ReadAcrossWrites& line : plan) {
        std::vector<std::tuple<std::string, int32_t, size_t>> late;
        for (const ReadEnd& end : line.late)
            late.emplace_back(end.block, end.port, end.user);
        decision.emplace_back(line.line, line.read, std::move(late), line.reported);
    }
    return decision;
}

// Every block drawn upside down and right to left: the statements' boxes in the reverse order of the
// diagram's.
void mirrorBlocks(Conversion& model) {
    for (Element& e : model.elements)
        if (e.kind == BLOCK) {
            std::array<int32_t, 4>& at = e.block->position;
            at = {-at[RIGHT], -at[BOTTOM], -at[LEFT], -at[TOP]};
        }
}

// One block of a small diagram, at its statement's place: a read or a write of a store, or a statement
// that uses a value. `below` marks a loop's step or condition, which the loop runs after its body; those
// stand on line 0, without a node.
struct Block {
    enum Kind { Read, Write, Use } kind;
    int32_t line;
    int32_t node;
    bool below = false;
};

// A diagram of the function f: its blocks, drawn from top to bottom in the order given, and lines from a
// block to the blocks it feeds (one line, with a branch for each when there are several).
struct Diagram {
    std::vector<Block> blocks;
    std::vector<std::pair<size_t, std::vector<size_t>>> lines;
};

const char* const SYSTEM = "w_f.svg";

// The model of `diagram`, with block i at element blocks[i].
Conversion modelOf(const Diagram& diagram, std::vector<size_t>& blocks) {
    Conversion model;
    model.console = Console(discardedText(), discardedText());
    model.system_names.push_back(SYSTEM);
    int32_t y = 0;
    for (const Block& b : diagram.blocks) {
        y += 60;
        const size_t i =
            b.kind == Block::Use
                ? addSumProduct(model, "Sum", SharedText(SYSTEM), "++", 100, y)
                : addDataStoreRW(model, b.kind == Block::Read ? "DataStoreRead" : "DataStoreWrite", "j",
                                 SharedText(SYSTEM), 0, 0, 0, 100, y);
        model.elements[i].block->src_line = b.line;
        model.elements[i].block->node_no = b.node;
        // A block the converter makes for a loop has no node.
        model.elements[i].block->node_kind = b.line != 0 ? 'S' : 0;
        model.elements[i].block->move_below = b.below;
        model.elements[i].source_file = "w";
        blocks.push_back(i);
    }
    for (const auto& [from, to] : diagram.lines) {
        const size_t line = addLine(model, blocks[from], blocks[to.front()], 1, 1);
        if (to.size() == 1)
            continue;
        LinePart& l = *model.elements[line].line;
        l.dst_block.clear();
        for (size_t user : to)
            l.branch.push_back({std::as_const(model.elements[blocks[user]]).block->name, 1, {}, false});
    }
    return model;
}

struct DecisionCase {
    const char* name;
    Diagram diagram;
    // The blocks whose ends get a read of their own, in the order of the line's ends.
    std::vector<size_t> late;
    bool reported = false;
};

void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadsAcrossWritesDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(ReadsAcrossWritesDecision, FromTheLinesAndPlacesAlone) {
    std::vector<size_t> blocks;
    Conversion model = modelOf(GetParam().diagram, blocks);
    const StatementTree tree(model);
    const size_t elements = model.elements.size();
    const std::vector<ReadAcrossWrites> plan = readsAcrossWritesOf(model, tree, HiddenWrites{});
    EXPECT_EQ(model.elements.size(), elements);

    const bool decided = !GetParam().late.empty() || GetParam().reported;
    ASSERT_EQ(plan.size(), decided ? 1U : 0U);
    if (decided) {
        EXPECT_EQ(plan[0].read, blocks[0]);
        EXPECT_EQ(plan[0].reported, GetParam().reported);
        std::vector<size_t> late;
        for (const ReadEnd& end : plan[0].late) {
            late.push_back(end.user);
            EXPECT_EQ(end.block, std::as_const(model.elements[end.user]).block->name);
        }
        std::vector<size_t> expected;
        for (size_t b : GetParam().late)
            expected.push_back(blocks[b]);
        EXPECT_EQ(late, expected);
    }

    // The boxes drawn in the reverse order say the same.
    mirrorBlocks(model);
    EXPECT_EQ(decisionOf(readsAcrossWritesOf(model, tree, HiddenWrites{})), decisionOf(plan));
}

using K = Block::Kind;

// Block 0 is the read of j in every case.
const DecisionCase DECISION_CASES[] = {
    // j = j + 1; then a statement that uses j: the write's own statement numbers the write before the nodes
    // that compute its value, and takes the read as drawn.
    {"AStatementOnALaterLine",
     {{{K::Read, 4, 3}, {K::Use, 4, 2}, {K::Write, 4, 1}, {K::Use, 5, 5}}, {{0, {1, 3}}, {1, {2}}}},
     {3}},
    {"AStatementLaterOnTheWritesLine",
     {{{K::Read, 4, 3}, {K::Use, 4, 2}, {K::Write, 4, 1}, {K::Use, 4, 6}}, {{0, {1, 3}}, {1, {2}}}},
     {3}},
    {"EveryEndAfterTheWriteIsReported",
     {{{K::Read, 3, 2}, {K::Write, 4, 4}, {K::Use, 5, 5}, {K::Use, 6, 6}}, {{0, {2, 3}}}},
     {},
     true},
    {"AWriteBeforeTheReadLeavesItAlone",
     {{{K::Read, 3, 2}, {K::Write, 2, 1}, {K::Use, 4, 3}, {K::Use, 5, 4}}, {{0, {2, 3}}}},
     {}},
    {"AStatementBetweenReadAndWriteKeepsTheRead",
     {{{K::Read, 3, 2}, {K::Use, 3, 3}, {K::Write, 4, 4}}, {{0, {1}}}},
     {}},
    // A loop's step writes j below the body: no statement of the body follows it, its condition does.
    {"ALoopStepFollowsNoStatementOfTheBody",
     {{{K::Read, 3, 1}, {K::Use, 4, 2}, {K::Use, 5, 3}, {K::Write, 0, 0, true}}, {{0, {1, 2}}}},
     {}},
    {"ALoopConditionFollowsTheBodysWrite",
     {{{K::Read, 3, 2}, {K::Use, 3, 3}, {K::Use, 0, 0, true}, {K::Write, 4, 4}}, {{0, {1, 2}}}},
     {2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadsAcrossWritesDecision, ::testing::ValuesIn(DECISION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadsAcrossWrites, EachLateEndGetsAReadOfItsOwnAndTheLineKeepsTheRest) {
    std::vector<size_t> blocks;
    Conversion model = modelOf(DECISION_CASES[0].diagram, blocks);
    const StatementTree tree(model);
    const std::vector<ReadAcrossWrites> plan = readsAcrossWritesOf(model, tree, HiddenWrites{});
    ASSERT_EQ(plan.size(), 1U);
    const size_t elements = model.elements.size();
    separateReadsAcrossWrites(model, plan);

    // A read and its line for the one late end.
    ASSERT_EQ(model.elements.size(), elements + 2);
    const BlockPart& again = *std::as_const(model.elements[elements]).block;
    EXPECT_EQ(again.block_type, "DataStoreRead");
    EXPECT_EQ(again.data_store_name.str(), "j");
    const LinePart& joined = *std::as_const(model.elements[elements + 1]).line;
    EXPECT_EQ(joined.src_block, again.name);
    EXPECT_EQ(joined.dst_block, std::as_const(model.elements[blocks[3]]).block->name);
    // The drawn line keeps the end before the write, as a line without branches.
    const LinePart& drawn = *std::as_const(model.elements[plan[0].line]).line;
    EXPECT_EQ(drawn.dst_block, std::as_const(model.elements[blocks[1]]).block->name);
    EXPECT_TRUE(drawn.branch.empty());
}

TEST(ReadsAcrossWrites, AReadThatFeedsOnlyLaterStatementsIsReportedAndLeftAsDrawn) {
    std::vector<size_t> blocks;
    Conversion model = modelOf(DECISION_CASES[2].diagram, blocks);
    const StatementTree tree(model);
    const std::vector<ReadAcrossWrites> plan = readsAcrossWritesOf(model, tree, HiddenWrites{});
    std::ostringstream out;
    model.console = Console(out, out);
    const size_t elements = model.elements.size();
    separateReadsAcrossWrites(model, plan);
    EXPECT_EQ(model.elements.size(), elements);
    EXPECT_EQ(std::as_const(model.elements[plan.at(0).line]).line->branch.size(), 2U);
    EXPECT_EQ(
        warningLines(out.str()),
        std::vector<std::string>{"warning: \"w_f.svg\" (function f): the read of \"j\" feeds only "
                                 "statements after a write of it, which take the value from before it"});
}

#ifdef KELVANE_EXE

// The 1-based line of the prepared source that holds `text` first after the line that holds `function`; 0
// when none does.
int lineHolding(const std::string& prepared, const std::string& function, const std::string& text) {
    std::istringstream lines(prepared);
    int number = 0;
    bool inFunction = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        inFunction = inFunction || line.find(function) != std::string::npos;
        if (inFunction && line.find(text) != std::string::npos)
            return number;
    }
    return 0;
}

// The diagrams the analyser draws for the functions of tests/fixtures/modelcheck/reads.c, read as the run
// reads them, each group into the tree and then to the lowering.
struct DrawnReads {
    DrawnReads() {
        std::filesystem::create_directories(dir / "src");
        writeFile(dir / "src/reads.c", readFile(std::string(FIXTURE_DIR) + "/modelcheck/reads.c"));
        job = runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
        prepared = readFile(dir / "out/m/WORK/reads.c");
        model.console = Console(discardedText(), discardedText());
        for (const std::string& name : job.diagrams)
            model.system_names.push_back(name);
        model.svg_file_total = static_cast<int32_t>(job.diagrams.size());
        StatementReading reading(tree, groupLowering());
        for (size_t i = 0; i < job.diagrams.size(); ++i) {
            model.svg_file_no = static_cast<int32_t>(i + 1);
            readSvgText(model, reading, readFile(dir / ("out/m/SVG/" + job.diagrams[i])));
            model.appendElement(Element());
        }
    }
    TempDir dir;
    ModelJob job;
    std::string prepared;
    Conversion model;
    StatementTree tree{model};
};

TEST(ReadsAcrossWrites, TheAnalysersDiagramsGiveAReadAgainToTheStatementsAfterTheWrite) {
    DrawnReads drawn;
    ASSERT_EQ(drawn.job.failure, "");
    ASSERT_FALSE(drawn.job.diagrams.empty());
    HiddenWrites hidden{storesChangedByFunctions(drawn.model, drawn.tree), {}};
    hidden.insideHolders = storesWrittenInsideHolders(drawn.model, drawn.tree, hidden.byFunction);
    const std::vector<ReadAcrossWrites> plan = readsAcrossWritesOf(drawn.model, drawn.tree, hidden);

    // Per function: each store read again and the lines of the prepared source whose statements read it
    // again, in the order of the lines from the reads.
    using Lines = std::vector<std::pair<std::string, std::vector<int>>>;
    std::map<std::string, Lines> found;
    for (const ReadAcrossWrites& line : plan) {
        EXPECT_FALSE(line.reported);
        const Element& read = drawn.model.elements[line.read];
        const SystemPlaces places = drawn.tree.placesIn(drawn.model.elementsOfSystem(read.system.str()));
        std::vector<int> lines;
        for (const ReadEnd& end : line.late)
            lines.push_back(diagramLine(places.of(end.user).line));
        const std::string function =
            functionOfDiagram(drawn.model.diagramOf(read.system.str()), read.source_file);
        // An element's subsystem is named by the element as the diagram writes it, numbered when it
        // repeats.
        const BlockPart& block = *read.block;
        found[function].emplace_back(
            block.data_store_name.empty() ? dataStoreBaseName(block.name) : block.data_store_name.str(), lines);
    }
    auto at = [&](const char* function, const char* text) {
        return lineHolding(drawn.prepared, function, text);
    };
    const std::map<std::string, Lines> expected = {
        {"read_across_write", {{"j", {at("read_across_write(", "s = s + j;")}}}},
        {"read_across_constant_write", {{"j", {at("read_across_constant_write(", "s = s + j;")}}}},
        {"read_across_two_writes",
         {{"j",
           {at("read_across_two_writes(", "s = s + j;"), at("read_across_two_writes(", "j = j * 2;"),
            at("read_across_two_writes(", "s = s * 10 + j;")}},
          {"s", {at("read_across_two_writes(", "s = s * 10 + j;")}}}},
        {"read_across_write_in_loop",
         {{"s", {at("read_across_write_in_loop(", "s = s + i * 3;")}},
          {"i", {at("read_across_write_in_loop(", "s = s + i * 3;")}}}},
        {"element_read_across_step", {{"steps[i]", {at("element_read_across_step(", "t = steps[i];")}}}},
        {"element_read_across_shift_in_loop",
         {{"steps[i]", {at("element_read_across_shift_in_loop(", "t += steps[i];")}}}},
    };
    EXPECT_EQ(found, expected);

    // Every box drawn in the reverse order says the same.
    mirrorBlocks(drawn.model);
    EXPECT_EQ(decisionOf(readsAcrossWritesOf(drawn.model, drawn.tree, hidden)), decisionOf(plan));
}

#endif

} // namespace
