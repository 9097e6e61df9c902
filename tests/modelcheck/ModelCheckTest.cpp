// The evaluator on small hand-written models, the reader's port check, and the checker on the control-flow
// fixtures: every construct the converter cannot keep is reported, by diagram and function.
#include "ModelCheck.h"
#include "MdlReader.h"
#include "ModelEvaluator.h"
#include "TestSupport/RunProgram.h"

#include <gtest/gtest.h>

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

Evaluation evaluate(const std::string& text, const std::map<std::string, double>& parameters,
                    const std::map<std::string, double>& globals = {}) {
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
        run.result = evaluator.run(*system, parameters, globals, true);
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
    for (const auto& [v, r] : {std::pair{-3.0, 1.0}, {0.0, 2.0}, {5.0, 2.0}}) {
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
    EXPECT_EQ(global.result.outputs, std::vector<double>{4});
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
    const TestSupport::RunResult run =
        TestSupport::runProgram({MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE,
                                 fixtures + "returns.c", fixtures + "operands.c", fixtures + "loops.c",
                                 fixtures + "switches.c", fixtures + "exits.c", fixtures + "operators.c"});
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
    };
    for (const auto& [verdict, detail] : expected) {
        const size_t at = run.out.find(verdict);
        ASSERT_NE(at, std::string::npos) << verdict << "\n" << run.out;
        const std::string rest = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(rest.find(detail), std::string::npos) << rest;
    }
    EXPECT_NE(run.out.find(" 0 differ\n"), std::string::npos) << run.out;
}

#endif

} // namespace
