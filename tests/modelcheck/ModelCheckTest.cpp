// The evaluator on small hand-written models, the reader's port check, and the checker on the control-flow
// fixtures: every construct the converter cannot keep is reported, by diagram and function.
#include "ModelCheck.h"
#include "InputCases.h"
#include "MdlReader.h"
#include "ModelEvaluator.h"
#include "ModelStructure.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string block(const std::string& type, const std::string& name, const std::string& rest,
                  const std::string& position = "[0, 0, 10, 10]") {
    return "Block {\nBlockType " + type + "\nName \"" + name + "\"\nPosition " + position + "\n" + rest +
           "}\n";
}

std::string line(const std::string& from, int fromPort, const std::string& to, const std::string& toPort) {
    return "Line {\nSrcBlock \"" + from + "\"\nSrcPort " + std::to_string(fromPort) + "\nDstBlock \"" + to +
           "\"\nDstPort " + toPort + "\n}\n";
}

std::string model(const std::string& function) {
    return "Model {\nSystem {\nName \"untitled\"\n" +
           block("SubSystem", "f", "Ports [0, 1]\nSystem {\nName \"f\"\n" + function + "}\n") + "}\n}\n";
}

std::string start() {
    return block("SubSystem", "START", "Ports [0, 0]\nSystem {\nName \"START\"\n}\n");
}

std::string memory(const std::string& name) {
    return block("DataStoreMemory", "M_" + name, "DataStoreName \"" + name + "\"\nInitialValue \"0\"\n");
}

// An action subsystem that writes `value` to the store `r`.
std::string writer(const std::string& name, const std::string& value, const std::string& position) {
    return block("SubSystem", name,
                 "Ports [0, 0, 0, 0, 0, 0, 0, 1]\nSystem {\nName \"" + name + "\"\n" +
                     block("ActionPort", name + " port", "") +
                     block("Constant", name + " c", "Value \"" + value + "\"\n") +
                     block("DataStoreWrite", name + " w", "DataStoreName \"r\"\n") +
                     line(name + " c", 1, name + " w", "1") + "}\n",
                 position);
}

struct Evaluation {
    std::unique_ptr<MdlSection> tree;
    EvaluationResult result;
};

Evaluation evaluate(const std::string& text, const std::map<std::string, CValue>& parameters,
                    const std::map<std::string, CValue>& globals = {}, const ModelTypes& types = {}) {
    Evaluation run;
    std::string error;
    run.tree = parseMdl(text, error);
    EXPECT_TRUE(run.tree) << error;
    if (!run.tree)
        return run;
    ModelEvaluator evaluator(*run.tree);
    const MdlSection* system = evaluator.functionSystem("f");
    EXPECT_TRUE(system);
    if (system)
        run.result = evaluator.run(*system, parameters, globals, types);
    return run;
}

// r = v < 0 ? 1 : 2 as an If block with its two action subsystems, then the output reads r.
TEST(ModelEvaluator, RunsTheActionSubsystemTheIfChooses) {
    const std::string text =
        model(start() + memory("v") + memory("r") +
              block("DataStoreRead", "v", "DataStoreName \"v\"\n", "[0, 50, 10, 60]") +
              block("Constant", "zero", "Value \"0\"\n", "[0, 60, 10, 70]") +
              block("RelationalOperator", "less", "Operator \"<\"\n", "[20, 50, 30, 60]") +
              block("If", "if", "NumInputs \"1\"\nIfExpression \"u1\"\nShowElse on\n", "[40, 50, 50, 60]") +
              writer("then", "1", "[60, 50, 70, 60]") + writer("else", "2", "[60, 70, 70, 80]") +
              block("DataStoreRead", "r", "DataStoreName \"r\"\n", "[0, 200, 10, 210]") +
              block("Outport", "out", "Port \"1\"\n", "[40, 200, 50, 210]") + line("v", 1, "less", "1") +
              line("zero", 1, "less", "2") + line("less", 1, "if", "1") + line("if", 1, "then", "ifaction") +
              line("if", 2, "else", "ifaction") + line("r", 1, "out", "1"));
    for (const auto& [v, r] : {std::pair{-3.0L, 1.0L}, {0.0L, 2.0L}, {5.0L, 2.0L}}) {
        const Evaluation run = evaluate(text, {{"v", v}});
        EXPECT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason;
        ASSERT_EQ(run.result.outputs.size(), 1u);
        EXPECT_EQ(run.result.outputs[0], r) << "v = " << v;
    }
}

// A read of a store that no memory defines and no global supplies is a fault of the model, not a zero.
TEST(ModelEvaluator, AReadOfAStoreNothingDefinesIsAFault) {
    const std::string text = model(start() + block("DataStoreRead", "read", "DataStoreName \"(a)\"\n") +
                                   block("Outport", "out", "Port \"1\"\n") + line("read", 1, "out", "1"));
    const Evaluation run = evaluate(text, {});
    EXPECT_EQ(run.result.status, EvaluationResult::Status::Fault);
    EXPECT_NE(run.result.reason.find("\"(a)\""), std::string::npos) << run.result.reason;

    const Evaluation global = evaluate(text, {}, {{"(a)", 4}});
    EXPECT_EQ(global.result.status, EvaluationResult::Status::Done);
    EXPECT_EQ(global.result.outputs, std::vector<CValue>{4});
}

// A while loop whose condition is the constant 1 and whose body changes nothing never ends: the step is
// stopped and called endless.
TEST(ModelEvaluator, AnEndlessLoopIsNamed) {
    const std::string body = block("Constant", "one", "Value \"1\"\n") +
                             block("Outport", "cond", "Port \"1\"\n") + line("one", 1, "cond", "1");
    const std::string loop = block(
        "SubSystem", "loop",
        "Ports [1, 0]\nSystem {\nName \"loop\"\n" +
            block("SubSystem", "body", "Ports [0, 1]\nSystem {\nName \"body\"\n" + body + "}\n") +
            block("WhileIterator", "iterator", "MaxIters \"-1\"\n") + block("Inport", "in", "Port \"1\"\n") +
            line("body", 1, "iterator", "1") + line("in", 1, "iterator", "2") + "}\n");
    const std::string text =
        model(start() + block("Constant", "first", "Value \"1\"\n") + loop + line("first", 1, "loop", "1"));
    const Evaluation run = evaluate(text, {});
    EXPECT_EQ(run.result.status, EvaluationResult::Status::Endless) << run.result.reason;
}

// d = a - b, then d / c: every step in the C types of the variables the stores stand for, as the C computes
// it (the blocks carry no types).
TEST(ModelEvaluator, ComputesInTheCTypesOfTheVariables) {
    const std::string text =
        model(start() + memory("a") + memory("b") + memory("c") + memory("d") +
              block("DataStoreRead", "a", "DataStoreName \"a\"\n", "[0, 10, 10, 20]") +
              block("DataStoreRead", "b", "DataStoreName \"b\"\n", "[0, 30, 10, 40]") +
              block("Sum", "minus", "Inputs \"+-\"\n", "[20, 10, 30, 20]") +
              block("DataStoreWrite", "write d", "DataStoreName \"d\"\n", "[40, 10, 50, 20]") +
              block("DataStoreRead", "d", "DataStoreName \"d\"\n", "[0, 100, 10, 110]") +
              block("DataStoreRead", "c", "DataStoreName \"c\"\n", "[0, 120, 10, 130]") +
              block("Product", "divide", "Inputs \"*/\"\n", "[20, 100, 30, 110]") +
              block("Outport", "out", "Port \"1\"\n", "[40, 100, 50, 110]") + line("a", 1, "minus", "1") +
              line("b", 1, "minus", "2") + line("minus", 1, "write d", "1") + line("d", 1, "divide", "1") +
              line("c", 1, "divide", "2") + line("divide", 1, "out", "1"));
    const CType i = CType::integer(), u{false, true, 32}, c8{false, false, 8}, d = CType::doubleType();
    struct Row {
        CType a, b, dType, c, result;
        CValue av, bv, cv, expected;
    };
    const Row rows[] = {
        {i, i, i, i, i, 3, 10, 2, -3.0L},        // int division truncates toward zero
        {i, i, i, d, d, 3, 10, 2, -3.5L},        // a double divisor makes it a floating division
        {u, u, u, i, u, 3, 5, 2, 2147483647.0L}, // unsigned subtraction wraps, then divides
        {i, i, c8, i, i, 100, -100, 1, -56.0L},  // a char store keeps 8 bits
        {d, i, i, i, i, 2.75L, 1, 1, 1.0L},      // the int store truncates the double difference
    };
    for (const Row& row : rows) {
        ModelTypes types;
        types.variables["f"] = {{"a", row.a}, {"b", row.b}, {"c", row.c}, {"d", row.dType}};
        types.results["f"] = row.result;
        const Evaluation run = evaluate(text, {{"a", row.av}, {"b", row.bv}, {"c", row.cv}}, {}, types);
        ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason;
        ASSERT_EQ(run.result.outputs.size(), 1u);
        EXPECT_EQ(run.result.outputs[0], row.expected)
            << static_cast<double>(row.av) << " " << static_cast<double>(row.bv);
    }
}

// One int input compared with 20: the values around the constant, zero, negatives, and at least 64
// distinct values; two inputs also meet as equal pairs.
TEST(InputCases, WalkTheConstantsEdgesAndEqualPairs) {
    const auto one = inputCases({{CType::integer(), true}}, {20});
    std::set<CValue> values;
    for (const auto& c : one)
        values.insert(c[0]);
    EXPECT_GE(values.size(), 64u);
    for (CValue v : {19.0L, 20.0L, 21.0L, 0.0L, -1.0L, -20.0L})
        EXPECT_TRUE(values.count(v)) << static_cast<double>(v);

    const auto two = inputCases({{CType::integer(), true}, {CType::integer(), true}}, {7});
    EXPECT_TRUE(std::any_of(two.begin(), two.end(), [](const auto& c) { return c[0] == 7 && c[1] == 7; }));
    EXPECT_TRUE(std::any_of(two.begin(), two.end(), [](const auto& c) { return c[0] == 0 && c[1] == 0; }));

    const auto byte = inputCases({{CType{false, true, 8}, true}}, {300});
    for (const auto& c : byte)
        EXPECT_TRUE(c[0] >= 0 && c[0] <= 255) << static_cast<double>(c[0]);
}

// A sound function system and three spoiled copies: an input driven by nothing, Outports numbered 1 and 3,
// and a sum whose value goes nowhere.
TEST(ModelStructure, FindsUndrivenInputsOutportGapsAndUnusedValues) {
    const std::string read = block("DataStoreRead", "r", "DataStoreName \"v\"\n");
    const std::string out1 = block("Outport", "o1", "Port \"1\"\n");
    const std::pair<std::string, std::string> cases[] = {
        {start() + memory("v") + read + out1 + line("r", 1, "o1", "1"), ""},
        {start() + memory("v") + read + out1 + block("Outport", "o2", "Port \"2\"\n") +
             line("r", 1, "o1", "1"),
         "input 1 is driven by 0 lines"},
        {start() + memory("v") + read + out1 + block("Outport", "o3", "Port \"3\"\n") +
             line("r", 1, "o1", "1\n}\nLine {\nSrcBlock \"r\"\nSrcPort 1\nDstBlock \"o3\"\nDstPort 1"),
         "Outport number 2 is given to 0 blocks"},
        {start() + memory("v") + read + out1 + block("Sum", "s", "Inputs \"++\"\n") +
             line("r", 1, "o1", "1") + line("r", 1, "s", "1") + line("r", 1, "s", "2"),
         "output 1 is connected to nothing"},
    };
    for (const auto& [function, problem] : cases) {
        std::string error;
        const auto tree = parseMdl(model(function), error);
        ASSERT_TRUE(tree) << error;
        const auto problems = structureProblems(*tree);
        const auto found = problems.find("f");
        if (problem.empty()) {
            EXPECT_TRUE(found == problems.end() || found->second.empty()) << found->second.front();
        } else {
            ASSERT_NE(found, problems.end()) << problem;
            EXPECT_NE(found->second.front().find(problem), std::string::npos) << found->second.front();
        }
    }
}

TEST(MdlReader, RefusesASubsystemWhosePortBlocksAndDeclaredPortsDisagree) {
    const std::string inner = "System {\nName \"s\"\n" + block("Outport", "out", "Port \"1\"\n") + "}\n";
    for (const auto& [ports, sound] :
         {std::pair{"[0, 1]", true}, {"[0, 0, 0, 0, 0, 0, 0, 1]", false}, {"[1, 1]", false}}) {
        std::string error;
        const auto tree =
            parseMdl("Model {\nSystem {\nName \"m\"\n" +
                         block("SubSystem", "s", "Ports " + std::string(ports) + "\n" + inner) + "}\n}\n",
                     error);
        ASSERT_TRUE(tree) << error;
        EXPECT_EQ(checkMdl(*tree).empty(), sound) << ports;
    }
}

TEST(ModelCheck, ReadsTheConvertersWarningsByFunction) {
    const auto warned =
        warnedFunctions("Starting parse\nwarning: \"m_f_12.svg\" (function f): the break (line "
                        "12) is not kept\nwarning: \"a.svg\" is listed more than once\n");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned.at("f"), "\"m_f_12.svg\": the break (line 12) is not kept");
}

#if defined(KELVANE_EXE) && defined(TOLVERN_EXE)

// Each function of the fixtures either agrees with its C or is reported with the construct it holds.
TEST(ModelCheck, EveryConstructTheModelCannotKeepIsReported) {
    const std::string fixtures = std::string(FIXTURE_DIR) + "/modelcheck/";
    const TestSupport::RunResult run = TestSupport::runProgram(
        {MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE, fixtures + "returns.c",
         fixtures + "operands.c", fixtures + "loops.c", fixtures + "switches.c", fixtures + "exits.c",
         fixtures + "operators.c", fixtures + "reads.c"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::pair<const char*, const char*> expected[] = {
        {"returns.c: absolute: agree", ""},
        {"returns.c: clamped: agree", ""},
        {"returns.c: steps: agree", ""},
        {"returns.c: either: agree", ""},
        {"returns.c: fall_through: agree", ""},
        {"switches.c: chain: agree", ""},
        {"switches.c: into_branch: agree", ""},
        {"switches.c: default_in_the_middle: agree", ""},
        {"switches.c: into_loop: agree", ""},
        {"returns.c: doubling: agree", ""},
        {"returns.c: skip_three: agree", ""},
        {"exits.c: first_big: agree", ""},
        {"exits.c: nested: agree", ""},
        {"exits.c: countdown_skip: agree", ""},
        {"exits.c: in_switch: agree", ""},
        {"exits.c: until_found: agree", ""},
        {"exits.c: first_square_above: agree", ""},
        {"exits.c: case_return: agree", ""},
        {"exits.c: both_branches: agree", ""},
        {"exits.c: pair_sum: agree", ""},
        {"operands.c: negated: agree", ""},
        {"operands.c: labels: agree", ""},
        {"operands.c: operands: agree", ""},
        {"operands.c: choices: agree", ""},
        {"operands.c: arithmetic: agree", ""},
        {"operators.c: remainder_of: agree", ""},
        {"operators.c: shifted: agree", ""},
        {"operators.c: halved: agree", ""},
        {"operators.c: quarter: agree", ""},
        {"operators.c: bitwise_and: warned (differs)", "the bitwise operator"},
        {"operators.c: shifted_by: warned", "the shift (line"},
        {"returns.c: first_above: agree", ""},
        {"operands.c: enumerators: warned", "the case label \"GREEN\""},
        {"operands.c: default_only: agree", ""},
        {"operands.c: switch_on_sum: agree", ""},
        {"operands.c: called_start: agree", ""},
        {"loops.c: larger: agree", ""},
        {"loops.c: triangle: agree", ""},
        {"loops.c: countdown: agree", ""},
        {"loops.c: at_least_once: agree", ""},
        {"loops.c: choose: agree", ""},
        {"loops.c: accumulate: agree", ""},
        {"loops.c: smooth: agree", ""},
        {"loops.c: calls: agree", ""},
        {"loops.c: pick: agree", ""},
        {"reads.c: read_across_write: agree", ""},
        {"reads.c: read_across_constant_write: agree", ""},
        {"reads.c: read_across_two_writes: agree", ""},
        {"reads.c: read_across_write_in_loop: agree", ""},
        {"reads.c: read_after_write_in_branch: agree", ""},
        {"reads.c: read_after_nested_write: agree", ""},
        {"reads.c: read_before_write: agree", ""},
    };
    for (const auto& [verdict, detail] : expected) {
        const size_t at = run.out.find(verdict);
        ASSERT_NE(at, std::string::npos) << verdict << "\n" << run.out;
        const std::string rest = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(rest.find(detail), std::string::npos) << rest;
    }
    EXPECT_NE(run.out.find(" 0 differ, 0 unchecked\n"), std::string::npos) << run.out;
}

// Returns at several depths of one function (inside loops, switches and inner if/else, beside early
// returns at the top), loops left early whose later statements share a read with earlier ones, and
// counters stepped by ++ and -- as statements: each function agrees with its C and draws no warning.
TEST(ModelCheck, EarlyExitsAndCountersAgreeWithoutAWarning) {
    const std::string fixtures = std::string(FIXTURE_DIR) + "/modelcheck/";
    const TestSupport::RunResult run = TestSupport::runProgram(
        {MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE, fixtures + "counters.c",
         fixtures + "mixed_returns.c", fixtures + "returns_in_bodies.c"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(".c: ") != std::string::npos)
            EXPECT_NE(line.find(": agree ("), std::string::npos) << line;
    EXPECT_NE(run.out.find(" agree, 0 warned, 0 differ, 0 unchecked\n"), std::string::npos) << run.out;
}

// What C leaves undefined is found by the sanitizer and skipped, counted; the rest is compared.
TEST(ModelCheck, SkipsAndCountsWhatCLeavesUndefined) {
    const TestSupport::RunResult run =
        TestSupport::runProgram({MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE,
                                 std::string(FIXTURE_DIR) + "/modelcheck/undefined.c"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::regex verdict(R"(doublings: agree \(([0-9]+) inputs, ([0-9]+) undefined in C skipped\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, verdict)) << run.out;
    EXPECT_GT(std::stoi(m[1].str()), 0);
    EXPECT_GT(std::stoi(m[2].str()), 0);
}

// What follows a loop exit or a return is told by the diagram's links, ids and order, never by where its
// boxes are drawn: a converter run on copies of the diagrams in which every statement after an if holding
// a break, continue or return is drawn 500 pixels higher, above that if, gives models that compute what
// the unmoved ones compute, function for function.
TEST(ModelCheck, StatementsDrawnAboveAnExitKeepTheirMeaning) {
    const TestSupport::ScratchFolder scratch("moved-statements");
    const std::string moveUp = R"perl(
    my %exits;
    for my $file (@ARGV) {
        open my $in, "<", $file or die; local $/; my $text = <$in>;
        $exits{$1} = 1 if $text =~ m{>(?:Break|Continue|Return)</text>} && $file =~ m{([^/]+_\d+\.svg)$};
    }
    for my $file (@ARGV) {
        open my $in, "<", $file or die; local $/; my $text = <$in>; close $in;
        my $after;
        while ($text =~ m{^<g id="[^"]*\|(\d+)">(.*?)^</g>}gms) {
            my ($line, $body) = ($1, $2);
            while ($body =~ m{xlink:href="([^"]+)"}g) {
                $after = $line if $exits{$1} && $body =~ m{>IfElseIfElse</text>} && (!defined $after || $line < $after);
            }
        }
        next unless defined $after;
        $text =~ s{^(<g id="[^"]*\|(\d+)">.*?^</g>)}{
            my ($group, $line) = ($1, $2);
            if ($line > $after) {
                $group =~ s/\b(y|y1|y2|cy)="(-?\d+)"/"$1=\"" . ($2 - 500) . "\""/ge;
                $group =~ s{points="([^"]*)"}{"points=\"" . join(" ", map { my ($x, $y) = split m{,}; "$x," . ($y - 500) } split m{ }, $1) . "\""}ge;
            }
            $group
        }gmse;
        open my $out, ">", $file or die; print $out $text; close $out;
    }
)perl";
    const std::filesystem::path wrapper = scratch.path() / "tolvern-moved";
    TestSupport::writeFile(wrapper, "#!/bin/sh\nset -e\ncopy=$(mktemp -d)\ncp \"$1\"/*.svg \"$copy\"/\nperl -e '" +
                                        moveUp + "' \"$copy\"/*.svg\nstatus=0\n\"" + std::string(TOLVERN_EXE) +
                                        "\" \"$copy\" \"$2\" \"$3\" || status=$?\nrm -rf \"$copy\"\nexit $status\n");
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    std::vector<std::string> fixtures;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FIXTURE_DIR) + "/modelcheck"))
        if (entry.path().extension() == ".c")
            fixtures.push_back(entry.path().string());
    std::sort(fixtures.begin(), fixtures.end());
    auto check = [&](const std::string& converter) {
        std::vector<std::string> command{MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", converter};
        command.insert(command.end(), fixtures.begin(), fixtures.end());
        return TestSupport::runProgram(command);
    };
    const TestSupport::RunResult drawn = check(TOLVERN_EXE);
    const TestSupport::RunResult moved = check(wrapper.string());
    EXPECT_EQ(moved.exitCode, drawn.exitCode) << moved.out;
    EXPECT_EQ(moved.out, drawn.out);
    EXPECT_NE(drawn.out.find(" 0 differ, 0 unchecked\n"), std::string::npos) << drawn.out;
}

// scripts/model-check --tolvern runs another converter: the real one passes the fixture, and each broken
// wrapper around it (a constant changed, a block type no evaluator knows, a store renamed, a line removed)
// is caught, with a non-zero exit status.
TEST(ModelCheck, CatchesBrokenConverters) {
    const TestSupport::ScratchFolder scratch("broken-converters");
    const std::pair<const char*, const char*> converters[] = {
        {"true", "2 functions: 2 agree, 0 warned, 0 differ, 0 unchecked"},
        {R"x(sed -i -E 's/(Value +)"20"/\1"60"/' "$2")x", "above: differ"},
        {R"x(sed -i -E 's/(BlockType +)Sum$/\1Summer/' "$2")x", "add: unchecked"},
        {R"x(sed -i -E 's/(DataStoreName +)"total"/\1"totals"/' "$2")x", "add: differ"},
        {R"x(perl -0pi -e 's/^( *)Line \{\n *SrcBlock +"Sum"\n.*?^\1\}\n//ms' "$2")x", "add: differ"},
    };
    int n = 0;
    for (const auto& [edit, expected] : converters) {
        const std::filesystem::path wrapper = scratch.path() / ("tolvern-" + std::to_string(n++));
        TestSupport::writeFile(wrapper, "#!/bin/sh\n\"" + std::string(TOLVERN_EXE) +
                                            "\" \"$@\" || exit $?\n" + edit + "\n");
        std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
        const TestSupport::RunResult run =
            TestSupport::runProgram({std::string(SOURCE_DIR) + "/scripts/model-check", "--tolvern",
                                     wrapper.string(), std::string(FIXTURE_DIR) + "/modelcheck/guarded.c"},
                                    {}, {"BUILD_DIR=" + std::string(BUILD_DIR)});
        EXPECT_NE(run.out.find(expected), std::string::npos) << edit << "\n" << run.out << run.err;
        EXPECT_EQ(run.exitCode == 0, std::string(edit) == "true") << edit << "\n" << run.out;
    }
}

#endif

} // namespace
