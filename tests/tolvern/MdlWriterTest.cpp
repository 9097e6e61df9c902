/*
 * Builds small models by hand, writes them to text and compares fragments of that text with the
 * exact layout expected. The helpers append blocks and lines and return their index, through which
 * a test sets the fields it cares about before it calls written. Some tests also feed the text
 * back through parseMdl and checkMdl, so that quoting, nesting, names and port numbers are judged
 * by a reader apart from the writer. Fragments often run on to the next key or closing brace,
 * which also shows that nothing stands between.
 */
#include "writing/MdlWriter.h"
#include "conversion/Console.h"
#include "MdlReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The result is the block's index in model.elements; tests use it to fill in what the type needs.
size_t block(Conversion& model, const std::string& name, const std::string& type,
             const std::string& system = "p_main.svg") {
    Element e;
    e.kind = BLOCK;
    e.block->name = name;
    e.block->block_type = type;
    // With -1 no Priority line is written, as the text expected for If0 below shows; the 7 given
    // to Mem yields one.
    e.block->priority = -1;
    e.system = system;
    e.source_file = "p";
    return model.appendElement(e);
}

// Joins port 1 to port 1 in p_main.svg. An empty destination makes a line that must get branches,
// or else ends at no block.
size_t line(Conversion& model, const std::string& from, const std::string& to,
            std::vector<Point> points = {}) {
    Element e;
    e.kind = LINE;
    e.system = "p_main.svg";
    e.line->src_block = from;
    e.line->dst_block = to;
    e.line->src_port = e.line->dst_port = 1;
    e.line->points = std::move(points);
    return model.appendElement(e);
}

// The date is fixed so that the text can be compared exactly. Both console streams go to the one
// given, or are discarded, and must be set before writeModel, which reports through them. A model
// may be written more than once.
std::string written(Conversion& model, std::ostream* console = nullptr) {
    std::ostringstream out;
    model.console = Console(console ? *console : discardedText(), console ? *console : discardedText());
    writeModel(model, model.topLevelSystems(), out, "Tue Nov 14 22:13:20 2023");
    return out.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A parameter line whose value begins in column 38.
std::string keyLine(size_t indent, const std::string& key, const std::string& value) {
    // Indent and key together must not exceed 37 characters, as the subtraction is unsigned. An
    // indent of 2 and the key Name leave 31 blanks, so the value starts after 37 characters.
    return std::string(indent, ' ') + key + std::string(37 - indent - key.size(), ' ') + value + "\n";
}

// An empty model still gets everything that stands around the systems, so the header can be
// checked alone.
TEST(MdlWriter, WritesTheFixedHeader) {
    Conversion model;
    const std::string text = written(model);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins so.
    EXPECT_EQ(text.rfind("Model {\n" + keyLine(2, "Name", "\"untitled\""), 0), 0u);
    const size_t keys = text.find("  BlockDefaults {");
    EXPECT_EQ(std::count(text.begin(), text.begin() + static_cast<long>(keys), '\n'), 147);
    EXPECT_TRUE(contains(text, keyLine(2, "Created", "\"Tue Nov 14 22:13:20 2023\"")));
    EXPECT_TRUE(contains(text, keyLine(2, "LastModifiedDate", "\"Tue Nov 14 22:13:20 2023\"")));
    // The closing brace here is followed by a blank, which is part of the layout.
    EXPECT_TRUE(contains(text, keyLine(6, "BlockType", "DataStoreWrite") + "    } \n"));
    // These two are padded with tabs as well as blanks, so keyLine can't build them.
    EXPECT_TRUE(contains(text, "      BlockType\t\t             DataTypeConversion\n"));
    EXPECT_TRUE(contains(text, "      SaturateOnIntegerOverflow\t     on\n"));
    EXPECT_FALSE(contains(text, keyLine(6, "BlockType", "SubSystem")));
    EXPECT_EQ(text.substr(text.size() - 6), "  }\n}\n");
}

TEST(MdlWriter, CreationDateHasTheCLibraryForm) {
    // The expected texts are in UTC, so the zone is set first, and tzset makes the C library take
    // up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(creationDate(1700000000), "Tue Nov 14 22:13:20 2023");
    // A day of one digit is padded with a blank, hence the two blanks before the 1.
    EXPECT_EQ(creationDate(0), "Thu Jan  1 00:00:00 1970");
}

// Puts quotes into a name, a value, a case list and an annotation, each of which the writer has to
// escape.
TEST(MdlWriter, QuotesAndEscapesEveryText) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    const size_t constant = block(model, "say \"hi\"", "Constant");
    model.elements[constant].block->value = "\"a\"";
    const size_t cases = block(model, "Switch Case", "SwitchCase");
    model.elements[cases].block->typeTexts->case_conditions = "{'\"'}";
    block(model, "Logic", "Logic");
    Element note;
    note.kind = ANNOTATION;
    note.system = "p_main.svg";
    // Entities are decoded once only: the text comes out with &lt; in it, not with a bare
    // less-than sign.
    note.annotation->text = "a &amp;lt; \"b\"";
    model.appendElement(note);
    model.appendElement(Element());
    const std::string text = written(model);
    EXPECT_TRUE(contains(text, "          Name                       \"say \\\"hi\\\"\"\n"));
    EXPECT_TRUE(contains(text, "          Value                      \"\\\"a\\\"\"\n"));
    EXPECT_TRUE(contains(text, "          CaseConditions             \"{'\\\"'}\"\n"));
    EXPECT_TRUE(contains(text, "          Name                 \"a &lt; \\\"b\\\"\"\n"));
    EXPECT_TRUE(contains(text, "          UseDisplayTextAsClickCallback        off\n"
                               "    FontName                         \"MS UI Gothic\"\n"));
    std::string error;
    // The parser refuses a bare quote inside a quoted value, so this covers the whole text and not
    // just the fragments above.
    EXPECT_TRUE(parseMdl(text, error)) << error;
}

TEST(MdlWriter, WritesAValueLongerThanTheOutputBufferWhole) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    const size_t constant = block(model, "Long", "Constant");
    // 170002 characters, with a quote and a line break in the middle, so that escaping is tried
    // within a long value too.
    model.elements[constant].block->value = std::string(100000, 'x') + "\"\n" + std::string(70000, 'y');
    block(model, "After", "Constant");
    model.appendElement(Element());
    const std::string text = written(model);
    // The fragment runs on into the next block, so a value cut short, or text lost or repeated
    // after it, fails the test.
    EXPECT_TRUE(
        contains(text, keyLine(10, "Value",
                               "\"" + std::string(100000, 'x') + "\\\"\\n" + std::string(70000, 'y') + "\"") +
                           "        }\n        Block {\n" + keyLine(10, "BlockType", "Constant") +
                           keyLine(10, "Name", "\"After\"")));
}

TEST(MdlWriter, WritesTheKeysOfEachBlockType) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    // Chains with a final else: one output more than conditions.
    for (int inputs : {0, 1, 3}) {
        const size_t at = block(model, "If" + std::to_string(inputs), "If");
        model.elements[at].block->num_inputs = inputs;
        // Inputs first, then outputs: 3 conditions and the else give {3, 4}.
        model.elements[at].block->ports = {inputs, inputs + 1};
    }
    block(model, "In", "Inport");
    const size_t memory = block(model, "Mem", "DataStoreMemory");
    model.elements[memory].block->priority = 7;
    const size_t loop = block(model, "While Iterator", "WhileIterator");
    // A While Iterator with a single input is written as a do-while, as expected further down.
    model.elements[loop].block->ports[IN_PORTS] = 1;
    model.appendElement(Element());
    const std::string text = written(model);
    // Without conditions the block closes right after NumInputs, with no IfExpression. The first
    // condition goes into IfExpression and the others into ElseIfExpressions, so three inputs give
    // u1 and then u2,u3.
    EXPECT_TRUE(contains(
        text, "\"If0\"\n          Ports                      [0, 1]\n          SampleTime                 "
              "\"-1\"\n          Position                   [0, 0, 0, 0]\n          NumInputs  "
              "                \"0\"\n        }\n"));
    EXPECT_TRUE(contains(text, "          NumInputs                  \"1\"\n          IfExpression           "
                               "    \"u1\"\n        }"));
    EXPECT_TRUE(contains(
        text,
        "          IfExpression               \"u1\"\n          ElseIfExpressions          \"u2,u3\"\n"));
    // An Inport has no Ports line between its name and SampleTime, while the data store memory
    // below has Ports but no SampleTime.
    EXPECT_TRUE(contains(text, "\"In\"\n          SampleTime                 \"-1\"\n          Position"));
    EXPECT_TRUE(contains(
        text, "\"Mem\"\n          Ports                      [0, 0]\n          Position                   "
              "[0, 0, 0, 0]\n          Priority                   \"7\"\n"));
    EXPECT_TRUE(contains(
        text, "          MaxIters                   \"-1\"\n          WhileBlockType      \"do-while\"\n"));
    // Only the part from the system on is searched, so that a ShowElse among the defaults before
    // it doesn't count.
    const std::string blocks = text.substr(text.find("\n  System {"));
    EXPECT_FALSE(contains(blocks, "ShowElse"));
}

// An If without a final else and a SwitchCase without a default body say they have no such output; a
// Switch passes its first input whenever its C condition is not 0.
TEST(MdlWriter, WritesTheOutputsOfTheChoosingBlocks) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    // Each expected text ends with the block's closing brace, so it matches only if that key is
    // the last one written.
    struct Case {
        const char* type;
        std::array<int32_t, 8> ports;
        const char* conditions;
        const char* expected; // the block's last parameter line
    };
    // The outputs are compared with the conditions. An If with {1, 1} has no output left for an
    // else, while {2, 3} has one. The list {1,[2,3]} holds two cases, so two outputs mean no
    // default and three include it; an empty list with one output has the default alone.
    const Case cases[] = {
        {"If", {1, 1}, "", "          ShowElse                   off\n        }"},
        {"If", {2, 3}, "", "          ElseIfExpressions          \"u2\"\n        }"},
        {"SwitchCase", {1, 2}, "{1,[2,3]}", "          CaseShowDefault            off\n        }"},
        {"SwitchCase", {1, 3}, "{1,[2,3]}", "          CaseConditions             \"{1,[2,3]}\"\n        }"},
        {"SwitchCase", {1, 1}, "{}", "          CaseConditions             \"{}\"\n        }"},
        {"Switch", {3, 1}, "", "          Criteria                   \"u2 ~= 0\"\n        }"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps the block B, and the text printed on failure, to that
        // case.
        Conversion model;
        model.system_names = {"p_main.svg"};
        const size_t at = block(model, "B", c.type);
        model.elements[at].block->ports = c.ports;
        model.elements[at].block->num_inputs = c.ports[IN_PORTS];
        model.elements[at].block->typeTexts->case_conditions = c.conditions;
        model.appendElement(Element());
        const std::string text = written(model);
        EXPECT_TRUE(contains(text, c.expected)) << c.type << " " << c.ports[1] << "\n"
                                                << text.substr(text.find("\"B\""));
    }
}

TEST(MdlWriter, WritesLinesAndBranches) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    block(model, "A", "Constant");
    block(model, "B", "Outport");
    block(model, "C", "Outport");
    line(model, "A", "B");
    // The line has no destination of its own; its point is the stem that the branch starts from.
    const size_t branched = line(model, "A", "", {{10, 0}});
    BranchEntry only;
    only.dst_block = "C";
    only.dst_port = 1;
    only.points = {{0, 20}, {30, 0}};
    // A single branch needs no fork, so it is folded into the line: the stem's Points, then the
    // branch's Points and destination, and no Branch section.
    model.elements[branched].line->branch = {only};
    // Neither destination nor branch: this is the line that must be dropped with a warning.
    line(model, "A", "");
    model.appendElement(Element());
    std::ostringstream out;
    // The stream catches the console output, where the warning is looked for below.
    const std::string text = written(model, &out);
    EXPECT_TRUE(contains(
        text, "          Points                     []\n          DstBlock                   \"B\"\n"));
    EXPECT_TRUE(contains(text,
                         "          Points                     [10, 0]\n          Points                     "
                         "[0, 20; 30, 0]\n          DstBlock                   \"C\"\n"));
    EXPECT_FALSE(contains(text, "Branch {"));
    // The line that ends at no block is left out, with a word on it.
    EXPECT_FALSE(contains(text, "DstBlock                   \"\""));
    EXPECT_TRUE(contains(
        out.str(), "warning: \"p_main.svg\" (function p_main): a connection from \"A\" ends at no block"));
}

// Four branches from one stem are written as nested forks, each holding one end and a Branch with
// the rest, until the last fork holds two ends.
TEST(MdlWriter, WritesBranchTreesWithRunningOffsets) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    model.elements[block(model, "A", "Constant")].block->ports = {0, 1};
    const std::vector<std::string> targets{"B", "C", "D", "E"};
    for (const std::string& target : targets)
        block(model, target, "Outport");
    const size_t at = line(model, "A", "", {{10, 0}});
    // Each y is counted from a neighbour. From the stem, C lies at -10 and D at 20; outward from
    // there B lies at 5 - 10 = -5 and E at 20 + 30 = 50. Nested forks write the distance from the
    // fork before, so D gets 20 - (-10) = 30 and E gets 50 - 20 = 30.
    const int32_t firstY[] = {5, -10, 20, 30};
    for (size_t k = 0; k < targets.size(); ++k) {
        BranchEntry branch;
        branch.dst_block = targets[k];
        branch.dst_port = 1;
        branch.points = {{1, firstY[k]}, {7, 0}};
        model.elements[at].line->branch.push_back(branch);
    }
    model.appendElement(Element());
    // The two lines that close a branch with an end; the indent grows by 2 with each level of
    // nesting.
    auto ends = [](size_t indent, const std::string& target) {
        return keyLine(indent, "DstBlock", "\"" + target + "\"") + keyLine(indent, "DstPort", "1");
    };
    // The pivot is branch 2 (its predecessor's y is negative): offsets run outward from it.
    const std::string expected =
        keyLine(10, "Points", "[10, 0]") + "          Branch {\n" + keyLine(12, "Points", "[1, -5; 7, 0]") +
        ends(12, "B") + "          }\n          Branch {\n" + keyLine(12, "Points", "[1, -10; 0, 0]") +
        "            Branch {\n" + keyLine(14, "Points", "[0, 0; 7, 0]") + ends(14, "C") +
        "            }\n            Branch {\n" + keyLine(14, "Points", "[1, 30; 0, 0]") +
        "              Branch {\n" + keyLine(16, "Points", "[0, 0; 7, 0]") + ends(16, "D") +
        "              }\n              Branch {\n" + keyLine(16, "Points", "[0, 30; 7, 0]") + ends(16, "E") +
        "              }\n            }\n          }\n        }\n";
    const std::string text = written(model);
    EXPECT_TRUE(contains(text, expected)) << text.substr(text.find("Line {"));
    std::string error;
    auto tree = parseMdl(text, error);
    // Stops the test here, since a null tree must not be dereferenced in the check that follows.
    ASSERT_TRUE(tree) << error;
    // checkMdl descends into the nested branches, so an empty list also means that each end names
    // a block present in the system and a port it has.
    EXPECT_EQ(checkMdl(*tree), std::vector<std::string>());
}

// The lines into a subsystem that holds a ForIterator block take ports after its inputs; a subsystem
// only named like one, as a node's text can make it, keeps the ports its lines name.
TEST(MdlWriter, NumbersThePortsOfAForIteratorSubsystemByTheBlockItHolds) {
    Conversion model;
    model.system_names = {"p_main.svg"};
    model.elements[block(model, "A", "Constant")].block->ports = {0, 1};
    // Pairs of block name and system key. Only the key ties a subsystem to the blocks inside it.
    for (const auto& [name, key] : {std::pair{"Loop", "loop"}, {"For Iterator\\nSubsystem", "named"}}) {
        const size_t subsystem = block(model, name, "SubSystem");
        model.elements[subsystem].block->ports = {4, 0};
        model.elements[subsystem].block->system_key = key;
    }
    // Placed in the system loop, this is what makes Loop a ForIterator subsystem; no such block is
    // put in the system named.
    block(model, "For Iterator", "ForIterator", "loop");
    // Both lines are expected at port 2, for different reasons: this one is moved from 1 to 2,
    // while the next already says 2 and must stay there.
    model.elements[line(model, "A", "Loop")].line->dst_port = 1;
    model.elements[line(model, "A", "For Iterator\\nSubsystem")].line->dst_port = 2;
    model.appendElement(Element());
    const std::string text = written(model);
    EXPECT_TRUE(contains(text, keyLine(10, "DstBlock", "\"Loop\"") + keyLine(10, "DstPort", "2")));
    // The backslash and n in the name are written as they stand, without a second backslash.
    EXPECT_TRUE(contains(text, keyLine(10, "DstBlock", "\"For Iterator\\nSubsystem\"") +
                                   keyLine(10, "DstPort", "2")));
}

// The two diagrams differ only in the prefix of their file names, so both would give a root block
// called init.
TEST(MdlWriter, RootBlockNamesAreUnique) {
    Conversion model;
    model.system_names = {"a_init.svg", "b_init.svg"};
    block(model, "X", "Constant", "a_init.svg");
    // Replaces the source file set by block, and must come before the next append, while the block
    // is still the last element.
    model.elements.back().source_file = "a";
    model.appendElement(Element());
    block(model, "Y", "Constant", "b_init.svg");
    model.elements.back().source_file = "b";
    model.appendElement(Element());
    std::string error;
    auto tree = parseMdl(written(model), error);
    ASSERT_TRUE(tree) << error;
    // checkMdl reports a name used twice in one system, so an empty list shows that the root
    // blocks were told apart.
    EXPECT_TRUE(checkMdl(*tree).empty());
    const std::string text = written(model);
    EXPECT_TRUE(contains(text, "      Name\t\t             \"init\"\n"));
    // The first block keeps the plain name and the second gets the number 2.
    EXPECT_TRUE(contains(text, "      Name\t\t             \"init#2\"\n"));
}

} // namespace
