// The evaluator on small hand-written models, the reader's port check, and the checker on the control-flow
// fixtures: every construct the converter cannot keep is reported, by diagram and function.
#include "ModelCheck.h"
#include "CHarness.h"
#include "CSourceFacts.h"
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
#include <optional>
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

// A model of one function `f`; `file` holds the root's own blocks (the file's variables) and `defaults`
// the BlockParameterDefaults entries.
std::string model(const std::string& function, const std::string& file = "", const std::string& defaults = "") {
    return "Model {\nBlockParameterDefaults {\n" + defaults + "}\nSystem {\nName \"untitled\"\n" + file +
           block("SubSystem", "f", "Ports [0, 1]\nSystem {\nName \"f\"\n" + function + "}\n") + "}\n}\n";
}

std::string start() {
    return block("SubSystem", "START", "Ports [0, 0]\nSystem {\nName \"START\"\n}\n");
}

std::string memory(const std::string& name, const std::string& initial = "0") {
    return block("DataStoreMemory", "M_" + name,
                 "DataStoreName \"" + name + "\"\nInitialValue \"" + initial + "\"\n");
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
    std::unique_ptr<ModelEvaluator> evaluator;
    std::unique_ptr<ModelState> state;
    const MdlSection* system = nullptr;
    EvaluationResult result;

    // One more step of `f` on the same memories.
    EvaluationResult step(const std::map<std::string, ModelValue>& parameters) {
        result = evaluator->run(*state, *system, parameters);
        return result;
    }
};

Evaluation evaluate(const std::string& text, const std::map<std::string, ModelValue>& parameters) {
    Evaluation run;
    std::string error;
    run.tree = parseMdl(text, error);
    EXPECT_TRUE(run.tree) << error;
    if (!run.tree)
        return run;
    run.evaluator = std::make_unique<ModelEvaluator>(*run.tree);
    run.state = run.evaluator->start();
    run.system = run.evaluator->functionSystem("f");
    EXPECT_TRUE(run.system);
    if (run.system)
        run.step(parameters);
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

// A read of a store that no memory block declares is a fault of the model, as a simulator refuses it; a
// memory at the root (a variable of the file) serves every function, from its InitialValue.
TEST(ModelEvaluator, AReadOfAStoreNoMemoryDeclaresIsAFault) {
    const std::string function = start() + block("DataStoreRead", "read", "DataStoreName \"(a)\"\n") +
                                 block("Outport", "out", "Port \"1\"\n") + line("read", 1, "out", "1");
    const Evaluation run = evaluate(model(function), {});
    EXPECT_EQ(run.result.status, EvaluationResult::Status::Fault);
    EXPECT_NE(run.result.reason.find("\"(a)\""), std::string::npos) << run.result.reason;

    const Evaluation global = evaluate(model(function, memory("(a)", "4")), {});
    EXPECT_EQ(global.result.status, EvaluationResult::Status::Done) << global.result.reason;
    EXPECT_EQ(global.result.outputs, std::vector<ModelValue>{4});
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

// a / b through an optional block that types or rounds it: double unless a block of the model says
// otherwise, with the rounding and overflow the block (or the model's defaults for its type) gives.
TEST(ModelEvaluator, ComputesInDoublesUnlessABlockGivesAType) {
    const std::string dtcDefaults =
        block("DataTypeConversion", "", "RndMeth \"Floor\"\nSaturateOnIntegerOverflow on\n");
    struct Row {
        std::string after; // the block between the quotient and the output, empty for none
        std::string defaults;
        ModelValue a, b, expected;
    };
    const auto dtc = [](const std::string& type, const std::string& rounding, const std::string& saturate) {
        return "OutDataTypeStr \"" + type + "\"\n" + (rounding.empty() ? "" : "RndMeth \"" + rounding + "\"\n") +
               (saturate.empty() ? "" : "SaturateOnIntegerOverflow " + saturate + "\n");
    };
    const Row rows[] = {
        {"", "", 7, 2, 3.5L},                                            // a plain double quotient
        {"DataTypeConversion|" + dtc("int32", "Zero", ""), "", -7, 2, -3}, // toward zero
        {"DataTypeConversion|" + dtc("int32", "Floor", ""), "", -7, 2, -4},
        {"DataTypeConversion|" + dtc("int32", "Nearest", ""), "", 5, 2, 3},
        {"DataTypeConversion|" + dtc("int32", "Nearest", ""), "", -5, 2, -2},
        {"DataTypeConversion|" + dtc("int32", "Round", ""), "", -5, 2, -3},
        {"DataTypeConversion|" + dtc("int32", "", ""), dtcDefaults, -7, 2, -4}, // the model's default
        {"DataTypeConversion|" + dtc("int8", "Zero", "off"), "", 600, 2, 44},    // wraps
        {"DataTypeConversion|" + dtc("int8", "Zero", "on"), "", 600, 2, 127},    // saturates
        {"DataTypeConversion|" + dtc("uint8", "Zero", "off"), "", -2, 2, 255},
        {"DataTypeConversion|" + dtc("boolean", "", ""), "", 1, 4, 1},
        {"DataTypeConversion|OutDataTypeMode \"int16\"\nRndMeth \"Zero\"\nSaturateOnIntegerOverflow off\n", "",
         70000, 1, 4464},
        {"DataTypeConversion|OutDataTypeMode \"Inherit via back propagation\"\n", "", 7, 2, 3.5L},
        {"Rounding|Operator \"fix\"\n", "", -7, 2, -3},
        {"Rounding|Operator \"floor\"\n", "", -7, 2, -4},
        {"Rounding|Operator \"ceil\"\n", "", -7, 2, -3},
        {"Rounding|Operator \"round\"\n", "", -5, 2, -3},
    };
    for (const Row& row : rows) {
        std::string tail = line("divide", 1, "out", "1"), extra;
        if (!row.after.empty()) {
            const size_t bar = row.after.find('|');
            extra = block(row.after.substr(0, bar), "typed", row.after.substr(bar + 1), "[40, 100, 50, 110]");
            tail = line("divide", 1, "typed", "1") + line("typed", 1, "out", "1");
        }
        const std::string text = model(
            start() + memory("a") + memory("b") + block("DataStoreRead", "a", "DataStoreName \"a\"\n") +
                block("DataStoreRead", "b", "DataStoreName \"b\"\n", "[0, 30, 10, 40]") +
                block("Product", "divide", "Inputs \"*/\"\n", "[20, 100, 30, 110]") + extra +
                block("Outport", "out", "Port \"1\"\n", "[60, 100, 70, 110]") + line("a", 1, "divide", "1") +
                line("b", 1, "divide", "2") + tail,
            "", row.defaults);
        const Evaluation run = evaluate(text, {{"a", row.a}, {"b", row.b}});
        ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason << "\n" << row.after;
        ASSERT_EQ(run.result.outputs.size(), 1u);
        EXPECT_EQ(run.result.outputs[0], row.expected) << row.after << " " << static_cast<double>(row.a);
    }
}

// Sums over one integer type stay in it (a typed Constant gives its type), and wrap or saturate as the
// block says; a double among the operands makes the sum a double.
TEST(ModelEvaluator, ASumOfOneIntegerTypeStaysInIt) {
    const std::pair<std::string, ModelValue> rows[] = {
        {"OutDataTypeStr \"int8\"\n", 127}, // 100 + 100 saturates (the default) in int8
        {"", 200},                            // doubles
    };
    for (const auto& [constantType, expected] : rows) {
        const std::string typed = block("DataTypeConversion", "to8",
                                        "OutDataTypeStr \"" + std::string(constantType.empty() ? "double" : "int8") +
                                            "\"\n");
        const std::string text =
            model(start() + memory("a") + block("DataStoreRead", "a", "DataStoreName \"a\"\n") + typed +
                  block("Constant", "c", "Value \"100\"\n" + constantType, "[0, 30, 10, 40]") +
                  block("Sum", "sum", "Inputs \"++\"\n", "[20, 0, 30, 10]") +
                  block("Outport", "out", "Port \"1\"\n", "[40, 0, 50, 10]") + line("a", 1, "to8", "1") +
                  line("to8", 1, "sum", "1") + line("c", 1, "sum", "2") + line("sum", 1, "out", "1"));
        const Evaluation run = evaluate(text, {{"a", 100}});
        ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason;
        EXPECT_EQ(run.result.outputs, std::vector<ModelValue>{expected}) << constantType;
    }
}

// A Bitwise Operator block computes on the stored integers of its inputs' shared integer type and gives
// that type; inputs that share none (a double) stop the evaluation as a simulator stops.
TEST(ModelEvaluator, ABitwiseOperatorComputesOnTheStoredIntegers) {
    struct Row {
        std::string type; // of both conversions in front of the block; "double" for none of an integer
        std::string logicop;
        ModelValue a, b;
        std::optional<ModelValue> expected; // none: the evaluation stops
    };
    const Row rows[] = {
        {"int32", "AND", 6, 3, 2},
        {"int32", "AND", -1, 2, 2},
        {"int32", "OR", -8, 3, -5},
        {"int32", "XOR", -1, 5, -6},
        {"int32", "NOT", 0, 0, -1},
        {"uint32", "NOT", 0, 0, 4294967295.0L},
        {"uint32", "AND", -1, 65535, 65535}, // -1 wraps to every bit set
        {"uint8", "XOR", 255, 15, 240},
        {"int8", "NOT", 127, 0, -128},
        {"int32", "NAND", 6, 3, -3},
        {"int32", "NOR", 6, 3, -8},
        {"double", "AND", 6, 3, std::nullopt},
    };
    for (const Row& row : rows) {
        const bool unary = row.logicop == "NOT";
        const std::string bitwise = block(
            "Reference", "bits",
            "SourceBlock \"simulink/Logic and Bit\\nOperations/Bitwise\\nOperator\"\nSourceType \"Bitwise "
            "Operator\"\nlogicop \"" + row.logicop + "\"\nUseBitMask off\nNumInputPorts \"" +
                (unary ? "1" : "2") + "\"\n",
            "[40, 0, 50, 10]");
        const std::string text = model(
            start() + memory("a") + memory("b") + block("DataStoreRead", "a", "DataStoreName \"a\"\n") +
            block("DataStoreRead", "b", "DataStoreName \"b\"\n", "[0, 30, 10, 40]") +
            block("DataTypeConversion", "ta", "OutDataTypeStr \"" + row.type + "\"\nSaturateOnIntegerOverflow off\n",
                  "[20, 0, 30, 10]") +
            block("DataTypeConversion", "tb", "OutDataTypeStr \"" + row.type + "\"\nSaturateOnIntegerOverflow off\n",
                  "[20, 30, 30, 40]") +
            bitwise + block("Outport", "out", "Port \"1\"\n", "[60, 0, 70, 10]") + line("a", 1, "ta", "1") +
            line("b", 1, "tb", "1") + line("ta", 1, "bits", "1") + (unary ? "" : line("tb", 1, "bits", "2")) +
            line("bits", 1, "out", "1"));
        const Evaluation run = evaluate(text, {{"a", row.a}, {"b", row.b}});
        const std::string what = row.type + " " + row.logicop;
        if (!row.expected) {
            EXPECT_EQ(run.result.status, EvaluationResult::Status::Fault) << what;
            EXPECT_NE(run.result.reason.find("share no integer type"), std::string::npos) << run.result.reason;
            continue;
        }
        ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason << "\n" << what;
        EXPECT_EQ(run.result.outputs, std::vector<ModelValue>{*row.expected}) << what;
    }
}

// A counter at the root: every step adds one to what the step before left, from its InitialValue; a new
// simulation starts over.
TEST(ModelEvaluator, StoresKeepTheirValuesFromStepToStep) {
    const std::string text =
        model(start() + block("DataStoreRead", "n", "DataStoreName \"n\"\n") +
                  block("Constant", "one", "Value \"1\"\n", "[0, 30, 10, 40]") +
                  block("Sum", "sum", "Inputs \"++\"\n", "[20, 0, 30, 10]") +
                  block("DataStoreWrite", "w", "DataStoreName \"n\"\n", "[40, 0, 50, 10]") +
                  block("DataStoreRead", "again", "DataStoreName \"n\"\n", "[0, 100, 10, 110]") +
                  block("Outport", "out", "Port \"1\"\n", "[40, 100, 50, 110]") + line("n", 1, "sum", "1") +
                  line("one", 1, "sum", "2") + line("sum", 1, "w", "1") + line("again", 1, "out", "1"),
              memory("n", "40"));
    Evaluation run = evaluate(text, {});
    EXPECT_EQ(run.result.outputs, std::vector<ModelValue>{41});
    EXPECT_EQ(run.step({}).outputs, std::vector<ModelValue>{42});
    EXPECT_EQ(run.step({}).outputs, std::vector<ModelValue>{43});
    EXPECT_EQ(run.evaluator->rootStores(*run.state).at("n"), std::vector<ModelValue>{43});
    EXPECT_FALSE(run.evaluator->setRootStore(*run.state, "m", {1}));
    ASSERT_TRUE(run.evaluator->setRootStore(*run.state, "n", {7}));
    EXPECT_EQ(run.step({}).outputs, std::vector<ModelValue>{8});
    run.state = run.evaluator->start();
    EXPECT_EQ(run.step({}).outputs, std::vector<ModelValue>{41});
}

// t[i] = t[i] + 1 and the result t[i] over a table at the root: a Selector and an Assignment, zero-based;
// an index outside the table stops the step as a simulator stops.
TEST(ModelEvaluator, ReadsAndWritesTheElementsOfATable) {
    const std::string index = "IndexMode \"Zero-based\"\n";
    const std::string text =
        model(start() + memory("i") + block("DataStoreRead", "t", "DataStoreName \"t\"\n") +
                  block("DataStoreRead", "i", "DataStoreName \"i\"\n", "[0, 20, 10, 30]") +
                  block("Selector", "select", index, "[20, 0, 30, 10]") +
                  block("Constant", "one", "Value \"1\"\n", "[20, 20, 30, 30]") +
                  block("Sum", "sum", "Inputs \"++\"\n", "[40, 0, 50, 10]") +
                  block("Assignment", "assign", index, "[60, 0, 70, 10]") +
                  block("DataStoreWrite", "w", "DataStoreName \"t\"\n", "[80, 0, 90, 10]") +
                  block("Outport", "out", "Port \"1\"\n", "[60, 40, 70, 50]") + line("t", 1, "select", "1") +
                  line("t", 1, "assign", "1") + line("i", 1, "select", "2") + line("i", 1, "assign", "3") +
                  line("select", 1, "sum", "1") + line("one", 1, "sum", "2") + line("sum", 1, "assign", "2") +
                  line("assign", 1, "w", "1") + line("sum", 1, "out", "1"),
              memory("t", "[4, 5, 6]"));
    Evaluation run = evaluate(text, {{"i", 1}});
    ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason;
    EXPECT_EQ(run.result.outputs, std::vector<ModelValue>{6});
    EXPECT_EQ(run.evaluator->rootStores(*run.state).at("t"), (std::vector<ModelValue>{4, 6, 6}));
    EXPECT_EQ(run.step({{"i", 3}}).status, EvaluationResult::Status::Fault);
    // A bench sets the table before a step, its values taken in turn; the table keeps its length.
    EXPECT_EQ(run.evaluator->setRootStore(*run.state, "t", {7, -2}), (std::vector<ModelValue>{7, -2, 7}));
    EXPECT_FALSE(run.evaluator->setRootStore(*run.state, "u", {1}));
    EXPECT_EQ(run.step({{"i", 2}}).outputs, std::vector<ModelValue>{8});
}

// c ? 1 : f() with f writing a variable of the file: the Switch sets aside a value whose call changed the
// store, which the C's ?: never computes; where it takes that value the model computed only what C does.
TEST(ModelEvaluator, MarksACallWhoseValueASwitchSetsAside) {
    const std::string callee =
        block("SubSystem", "g", "Ports [0, 1]\nSystem {\nName \"g\"\n" + start() +
                                    block("Constant", "five", "Value \"5\"\n") +
                                    block("DataStoreWrite", "w", "DataStoreName \"x\"\n") +
                                    block("Outport", "o", "Port \"1\"\n") + line("five", 1, "w", "1") +
                                    line("five", 1, "o", "1") + "}\n");
    const std::string text =
        model(start() + memory("c") + callee + block("Constant", "one", "Value \"1\"\n", "[0, 40, 10, 50]") +
                  block("DataStoreRead", "c", "DataStoreName \"c\"\n", "[0, 20, 10, 30]") +
                  block("Switch", "choose", "Criteria \"u2 ~= 0\"\n", "[20, 0, 30, 10]") +
                  block("Outport", "out", "Port \"1\"\n", "[40, 0, 50, 10]") + line("one", 1, "choose", "1") +
                  line("c", 1, "choose", "2") + line("g", 1, "choose", "3") + line("choose", 1, "out", "1"),
              memory("x"));
    for (const auto& [c, marked] : {std::pair{1.0L, true}, {0.0L, false}}) {
        const Evaluation run = evaluate(text, {{"c", c}});
        ASSERT_EQ(run.result.status, EvaluationResult::Status::Done) << run.result.reason;
        EXPECT_EQ(run.result.outputs, std::vector<ModelValue>{c != 0 ? 1.0L : 5.0L});
        EXPECT_EQ(!run.result.beyondC.empty(), marked) << static_cast<double>(c) << run.result.beyondC;
    }
}

// Cases of three calls. One int input compared with 20 walks the values around it, zero, negatives and at
// least 64 distinct values; it meets itself from one call to the next at every pair of its boundary values
// (a state machine's first byte, then its second), and a global it names at each of them.
TEST(InputCases, SequencesMeetEachInputsBoundariesWithEveryOthers) {
    const auto one = callSequences({CType::integer()}, {}, {20});
    std::set<CValue> values;
    for (const auto& c : one) {
        ASSERT_EQ(c.calls.size(), CALLS_PER_CASE);
        values.insert(c.calls[0][0]);
    }
    EXPECT_GE(values.size(), 64u);
    for (CValue v : {19.0L, 20.0L, 21.0L, 0.0L, -1.0L, -20.0L})
        EXPECT_TRUE(values.count(v)) << static_cast<double>(v);

    const auto met = [](const std::vector<CallSequence>& cases, auto predicate) {
        return std::any_of(cases.begin(), cases.end(), predicate);
    };
    const auto state = callSequences({CType::integer()}, {{CType::integer()}}, {0, 2, 170});
    for (CValue first : {170.0L, 0.0L, 169.0L})
        for (CValue second : {0.0L, 1.0L, 171.0L, 2.0L}) {
            EXPECT_TRUE(met(state, [&](const CallSequence& c) {
                return c.calls[0][0] == first && c.calls[1][0] == second;
            })) << static_cast<double>(first) << " then " << static_cast<double>(second);
            EXPECT_TRUE(met(state, [&](const CallSequence& c) {
                return c.globals[0] == std::vector<CValue>{first} && c.calls[0][0] == second;
            })) << static_cast<double>(first) << " with " << static_cast<double>(second);
        }
    EXPECT_TRUE(met(state, [](const CallSequence& c) { return !c.globals[0]; }));
    EXPECT_LE(state.size(), 2 * PAIR_CASE_BUDGET);

    const auto two = callSequences({CType::integer(), CType::integer()}, {}, {7});
    EXPECT_TRUE(met(two, [](const CallSequence& c) { return c.calls[0][0] == 7 && c.calls[0][1] == 7; }));

    for (const auto& c : callSequences({CType{false, true, 8}}, {}, {300}))
        for (const auto& call : c.calls)
            EXPECT_TRUE(call[0] >= 0 && call[0] <= 255) << static_cast<double>(call[0]);

    EXPECT_EQ(callSequences({}, {}, {}).size(), 1u);
}

// A function with static locals also runs long cases, from the program's start: its inputs at their boundary
// values, held over runs of calls (a timer running down needs the same input several calls in a row) and
// changing between them. A function without them runs none; one without parameters one long case.
TEST(InputCases, StaticLocalsAreReachedThroughLongSequences) {
    const auto plain = callSequences({CType::integer(), CType::integer()}, {{CType::integer()}}, {40});
    const auto kept = callSequences({CType::integer(), CType::integer()}, {{CType::integer()}}, {40}, true);
    ASSERT_EQ(kept.size(), plain.size() + LONG_CASES);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), kept.begin()));
    size_t held = 0, changed = 0;
    std::set<CValue> met;
    for (size_t k = plain.size(); k < kept.size(); ++k) {
        const CallSequence& c = kept[k];
        ASSERT_EQ(c.calls.size(), CALLS_PER_LONG_CASE);
        EXPECT_FALSE(c.globals[0]);
        for (size_t call = 0; call < c.calls.size(); ++call) {
            met.insert(c.calls[call][0]);
            if (call > 0)
                ++(c.calls[call] == c.calls[call - 1] ? held : changed);
        }
    }
    EXPECT_GT(held, changed);
    EXPECT_GT(changed, LONG_CASES);
    for (CValue v : {39.0L, 40.0L, 41.0L, 0.0L, 1.0L, -1.0L})
        EXPECT_TRUE(met.count(v)) << static_cast<double>(v);
    EXPECT_EQ(callSequences({}, {}, {}, true).size(), 2u);
}

// A table of the file is one input: a case leaves it as the program starts it or sets all its elements, in
// its element type, walking its values at different paces, so that a table of five elements rises, falls,
// holds equal neighbours, holds one value throughout and (where the type has negatives) a negative among
// positives. It counts as one input of the pairs: a function gets as many cases as with a scalar there.
TEST(InputCases, ATableIsSetAsOneInputOfUnequalElements) {
    struct Row {
        CType element;
        bool negatives;
    };
    const Row rows[] = {{CType::integer(), true}, {CType{false, true, 8}, false}, {CType::doubleType(), true},
                        {CType{false, false, 16}, true}};
    for (const auto& [element, negatives] : rows) {
        const std::string type = element.spelling();
        const auto cases = callSequences({}, {{element, true}}, {5, 300});
        EXPECT_EQ(cases, callSequences({}, {{element, true}}, {5, 300})) << type;
        std::set<std::vector<CValue>> starts;
        bool left = false, rising = false, falling = false, pairs = false, level = false, negative = false;
        for (const CallSequence& c : cases) {
            ASSERT_EQ(c.globals.size(), 1u);
            if (!c.globals[0]) {
                left = true;
                continue;
            }
            const std::vector<CValue>& values = *c.globals[0];
            ASSERT_EQ(values.size(), TABLE_START_VALUES) << type;
            for (CValue v : values)
                EXPECT_EQ(convert(v, element), v) << type << " " << static_cast<double>(v);
            std::vector<CValue> table; // as a table of five elements takes them
            for (size_t i = 0; i < 5; ++i)
                table.push_back(startElement(values, i));
            starts.insert(table);
            const auto all = [&](auto holds) {
                for (size_t i = 0; i + 1 < table.size(); ++i)
                    if (!holds(table[i], table[i + 1]))
                        return false;
                return true;
            };
            rising = rising || all([](CValue a, CValue b) { return a < b; });
            falling = falling || all([](CValue a, CValue b) { return a > b; });
            pairs = pairs || (table[0] == table[1] && table[1] < table[2] && table[2] == table[3]);
            level = level || all([](CValue a, CValue b) { return a == b; });
            const auto count = [&](auto holds) { return std::count_if(table.begin(), table.end(), holds); };
            negative = negative || (count([](CValue v) { return v < 0; }) == 1 &&
                                    count([](CValue v) { return v > 0; }) == 4);
        }
        EXPECT_TRUE(left && rising && falling && pairs && level) << type;
        EXPECT_EQ(negative, negatives) << type;
        EXPECT_GE(starts.size(), 32u) << type;
        EXPECT_EQ(callSequences({CType::integer()}, {{element, true}}, {5, 300}).size(),
                  callSequences({CType::integer()}, {{element, false}}, {5, 300}).size())
            << type;
    }
}

// The C harness sets every element of a table from its start before the first call, a table longer than the
// start taking its values in turn; a case that leaves a table sees it as the program starts it, and a const
// table is only read.
TEST(CHarness, SetsEveryElementOfATableFromItsStart) {
    const std::string source = "int history[5] = {1, 2, 3, 4, 5};\nunsigned char levels[20];\n"
                               "const int limits[2] = {7, 8};\n"
                               "int first(void) { return history[0] + levels[19] + limits[1]; }\n";
    const CSourceFacts facts = readCSourceFacts(source);
    const std::vector<HarnessGlobal> globals = {{"history", CType::integer(), true, true},
                                                {"levels", CType{false, true, 8}, true, true},
                                                {"limits", CType::integer(), false, true}};
    const std::vector<std::vector<CValue>> initial = {{1, 2, 3, 4, 5}, std::vector<CValue>(20, 0), {7, 8}};
    std::vector<CValue> rising, falling;
    for (size_t i = 0; i < TABLE_START_VALUES; ++i) {
        rising.push_back(static_cast<CValue>(i) * 10 - 20);
        falling.push_back(255 - static_cast<CValue>(i) * 7);
    }
    const std::vector<std::vector<GlobalStart>> starts = {
        {std::nullopt, std::nullopt}, {rising, std::nullopt}, {std::nullopt, falling}, {rising, falling}};
    HarnessFunction h;
    h.function = facts.function("first");
    ASSERT_TRUE(h.function);
    for (const std::vector<GlobalStart>& start : starts)
        h.cases.push_back({start, {{}, {}, {}}});
    const TestSupport::ScratchFolder scratch("table-harness");
    std::vector<std::vector<std::vector<CaseOutcome>>> outcomes;
    ASSERT_EQ(runCases(source, globals, {h}, scratch.path().string(), outcomes), "");
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(outcomes[0].size(), starts.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        ASSERT_EQ(outcomes[0][k].size(), CALLS_PER_CASE) << k;
        const CaseOutcome& after = outcomes[0][k][0];
        ASSERT_EQ(after.kind, CaseOutcome::Kind::Ended) << k << after.detail;
        for (size_t g = 0; g < globals.size(); ++g) {
            std::vector<CValue> expected = initial[g];
            if (g < starts[k].size() && starts[k][g])
                for (size_t e = 0; e < expected.size(); ++e)
                    expected[e] = startElement(*starts[k][g], e);
            EXPECT_EQ(after.globals[g], expected) << "case " << k << ", " << globals[g].name;
        }
        EXPECT_EQ(after.result, after.globals[0][0] + after.globals[1][19] + 8) << k;
    }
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

// A warning that the model computes more than C, where C's && || ?: skip it, excuses only the cases where
// it does so; any other warning says the function's model computes another result.
TEST(ModelCheck, TellsWarningsOfAnotherResultFromThoseOfMoreWork) {
    const std::string warnings =
        "warning: \"a.svg\" (function f): the call of \"g\" (line 3) on the right of && or ||, or in a value "
        "of ?:, runs in the model also where C does not run it, and that function changes variables not its own\n"
        "warning: \"b.svg\" (function h): a division or remainder (line 4) on the right of && or ||, or in a "
        "value of ?:, is computed in the model also where C does not compute it, and there its divisor may be 0\n"
        "warning: \"c.svg\" (function k): the bitwise operator \"And\" (line 5) is a Logic block\n"
        "warning: \"d.svg\" (function h): a call that contains itself is written empty\n";
    EXPECT_EQ(functionsWarnedOfAnotherResult(warnings), (std::set<std::string>{"h", "k"}));
}

#if defined(KELVANE_EXE) && defined(TOLVERN_EXE)

// Each function of the fixtures agrees with its C: a shift by a count a variable holds too, as the model
// computes C's value for every count C defines, and a write on the right of && or || or in a value of ?:,
// made only where C makes it.
TEST(ModelCheck, EveryFunctionOfTheFixturesAgreesWithItsC) {
    const std::string fixtures = std::string(FIXTURE_DIR) + "/modelcheck/";
    const TestSupport::RunResult run = TestSupport::runProgram(
        {MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE, fixtures + "returns.c",
         fixtures + "operands.c", fixtures + "loops.c", fixtures + "switches.c", fixtures + "exits.c",
         fixtures + "operators.c", fixtures + "reads.c", fixtures + "counted_conditions.c"});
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
        {"operators.c: bitwise_and: agree", ""},
        {"operators.c: complement: agree", ""},
        {"operators.c: shifted_by: agree", ""},
        {"returns.c: first_above: agree", ""},
        {"operands.c: enumerators: agree", ""},
        {"operands.c: enumerator_operands: agree", ""},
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
        // Writes on the right of && and ||, in a value of ?: and in a condition of ?: a value reads.
        {"counted_conditions.c: debounce: agree", ""},
        {"counted_conditions.c: release_or_count: agree", ""},
        {"counted_conditions.c: consume_budget: agree", ""},
        {"counted_conditions.c: advance: agree", ""},
        {"counted_conditions.c: chosen_steps: agree", ""},
        {"counted_conditions.c: nested_sides: agree", ""},
        {"counted_conditions.c: assigned_right: agree", ""},
        {"counted_conditions.c: read_after_write: agree", ""},
        {"counted_conditions.c: counted_loop: agree", ""},
        {"counted_conditions.c: retry_until: agree", ""},
        {"counted_conditions.c: flag_value: agree", ""},
        {"counted_conditions.c: counted_choice: agree", ""},
        {"counted_conditions.c: chosen_then_read: agree", ""},
        // Writes inside an operand's arithmetic, a call's argument and a ?: chosen by another.
        {"counted_conditions.c: argument_choice: agree", ""},
        {"counted_conditions.c: nested_choice: agree", ""},
        {"counted_conditions.c: stepped_sum: agree", ""},
        {"counted_conditions.c: assigned_in_choice: agree", ""},
        {"counted_conditions.c: stepped_operand: agree", ""},
        {"counted_conditions.c: left_write_in_argument: agree", ""},
        {"counted_conditions.c: condition_write_in_argument: agree", ""},
        // Assigned values and a switch drawn as nodes, an assignment node on the right of && among them.
        {"counted_conditions.c: nested_flag: agree", ""},
        {"counted_conditions.c: or_flag: agree", ""},
        {"counted_conditions.c: left_write_flag: agree", ""},
        {"counted_conditions.c: assign_flag: agree", ""},
        {"counted_conditions.c: switch_on: agree", ""},
        {"counted_conditions.c: returned: agree", ""},
    };
    for (const auto& [verdict, detail] : expected) {
        const size_t at = run.out.find(verdict);
        ASSERT_NE(at, std::string::npos) << verdict << "\n" << run.out;
        const std::string rest = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(rest.find(detail), std::string::npos) << rest;
    }
    EXPECT_NE(run.out.find(" 0 warned, 0 differ, 0 unchecked\n"), std::string::npos) << run.out;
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
    for (std::string line; std::getline(lines, line);) {
        if (line.find(".c: ") != std::string::npos) {
            EXPECT_NE(line.find(": agree ("), std::string::npos) << line;
        }
    }
    EXPECT_NE(run.out.find(" agree, 0 warned, 0 differ, 0 unchecked\n"), std::string::npos) << run.out;
}

// What C leaves undefined is found by the sanitizer and skipped, counted; the rest is compared.
TEST(ModelCheck, SkipsAndCountsWhatCLeavesUndefined) {
    const TestSupport::RunResult run =
        TestSupport::runProgram({MODEL_CHECK_EXE, "--kelvane", KELVANE_EXE, "--tolvern", TOLVERN_EXE,
                                 std::string(FIXTURE_DIR) + "/modelcheck/undefined.c"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::regex verdict(R"(doublings: agree \(([0-9]+) calls in [0-9]+ sequences, ([0-9]+) undefined in C skipped\))");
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
    // Fixtures whose functions leave loops, case bodies and functions early, small enough to run twice.
    std::vector<std::string> fixtures;
    for (const char* name : {"guarded_exits.c", "returns_in_bodies.c", "fallthrough_return.c",
                             "callee_loop_return.c", "void_return.c"})
        fixtures.push_back(std::string(FIXTURE_DIR) + "/modelcheck/" + name);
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

// scripts/model-check --tolvern runs another converter: the real one passes each fixture, and each broken
// wrapper around it is caught, with a non-zero exit status: a constant changed, a block type no evaluator
// knows, a store renamed, a line removed, a global's memory block dropped, a constant returned only in a
// later state changed, the one relational operator of a state machine's second state flipped, a cast
// rounding to nearest where it truncates, a bitwise exclusive or computed as an or, an element's decrement
// made an increment, an enumeration's object computed as an int, and a comparison of a table's elements
// flipped.
TEST(ModelCheck, CatchesBrokenConverters) {
    const TestSupport::ScratchFolder scratch("broken-converters");
    struct Row {
        const char* fixture;
        const char* edit;
        const char* expected;
    };
    const Row converters[] = {
        {"guarded.c", "true", "2 functions: 2 agree, 0 warned, 0 differ, 0 unchecked"},
        {"guarded.c", R"x(sed -i -E 's/(Value +)"20"/\1"60"/' "$2")x", "above: differ"},
        {"guarded.c", R"x(sed -i -E 's/(BlockType +)Sum$/\1Summer/' "$2")x", "add: unchecked"},
        {"guarded.c", R"x(sed -i -E 's/(DataStoreName +)"total"/\1"totals"/' "$2")x", "add: differ"},
        {"guarded.c", R"x(perl -0pi -e 's/^( *)Line \{\n *SrcBlock +"Sum"\n.*?^\1\}\n//ms' "$2")x", "add: differ"},
        {"guarded.c",
         R"x(perl -0pi -e 's/^( *)Block \{\n *BlockType +DataStoreMemory\n(?:(?!^\1\}).)*?DataStoreName +"total"\n.*?^\1\}\n//ms' "$2")x",
         "add: differ"},
        {"broken/blink.c", "true", "1 functions: 1 agree"},
        {"broken/blink.c", R"x(sed -i -E 's/^( *Value +)"20"$/\1"21"/' "$2")x", "blink: differ"},
        {"broken/frame.c", "true", "1 functions: 1 agree"},
        {"broken/frame.c", R"x(sed -i -E 's/^( *Operator +)">"$/\1">="/; s/u1 > 0/u1 >= 0/' "$2")x",
         "frame_feed: differ"},
        // The right side of || runs only where the left is 0: a Merge that takes only the branch of the
        // left's being true leaves the right side's value out.
        {"short_circuit.c", "true", "10 functions: 10 agree, 0 warned, 0 differ, 0 unchecked"},
        {"short_circuit.c", R"x(perl -0pi -e 's/(BlockType +Merge\n(?:(?!\}).)*?Inputs +)"2"/$1"1"/gs' "$2")x",
         "or_call: differ"},
        {"broken/rounding.c", "true", "1 functions: 1 agree"},
        {"broken/rounding.c", R"x(sed -i -E 's/^( *RndMeth +)"Zero"$/\1"Nearest"/; s/^( *Operator +)"fix"$/\1"round"/' "$2")x",
         "whole_part: differ"},
        // A table of the file that starts at 0 instead of its list, or is kept in one value.
        {"lookups.c", "true", "2 functions: 2 agree"},
        {"lookups.c", R"x(sed -i -E 's/^( *InitialValue +)"\[12 25 40 55\]"$/\1"zeros(1,4)"/' "$2")x", "ratio_of: differ"},
        {"lookups.c", R"x(sed -i -E 's/^( *InitialValue +)"zeros\(1,3\)"$/\1"0"/' "$2")x", "note_fault: differ"},
        // An int function's double result handed out unconverted.
        {"broken/result_type.c", "true", "1 functions: 1 agree"},
        {"broken/result_type.c", R"x(sed -i -E 's/^( *OutDataType(Mode|Str) +)"int32"$/\1"double"/' "$2")x",
         "scaled: differ"},
        {"broken/bitwise.c", "true", "1 functions: 1 agree"},
        {"broken/bitwise.c", R"x(sed -i -E 's/^( *logicop +)"XOR"$/\1"OR"/' "$2")x", "masked: differ"},
        // A decrement of an array element made an increment; an enumeration's object computed as an int.
        {"element_increments.c", "true", "3 functions: 3 agree"},
        {"element_increments.c", R"x(sed -i -E 's/^( *Inputs +)"\+-"$/\1"++"/' "$2")x", "take: differ"},
        {"enumeration_objects.c", "true", "3 functions: 3 agree"},
        {"enumeration_objects.c", R"x(sed -i -E 's/^( *OutDataType(Mode|Str) +)"uint32"$/\1"int32"/' "$2")x",
         "gears_to_drive: differ"},
        // A table only read, which starts all zeros: the largest element found as the smallest shows only
        // where a case sets its elements apart.
        {"broken/history.c", "true", "1 functions: 1 agree"},
        {"broken/history.c", R"x(sed -i -E 's/^( *Operator +)">"$/\1"<"/' "$2")x", "worst: differ"},
        // A product of promoted shorts that divides without saying it rounds toward zero: -1 / 5 is -1.
        {"narrow_sums.c", "true", "9 functions: 9 agree"},
        {"narrow_sums.c", R"x(perl -0pi -e 's/(Inputs +"[^"\n]*\/[^"\n]*"\n) *RndMeth +"Zero"\n/$1/g' "$2")x",
         "short_quotient: differ"},
    };
    int n = 0;
    for (const auto& [fixture, edit, expected] : converters) {
        const std::filesystem::path wrapper = scratch.path() / ("tolvern-" + std::to_string(n++));
        TestSupport::writeFile(wrapper, "#!/bin/sh\n\"" + std::string(TOLVERN_EXE) +
                                            "\" \"$@\" || exit $?\n" + edit + "\n");
        std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
        const TestSupport::RunResult run = TestSupport::runProgram(
            {std::string(SOURCE_DIR) + "/scripts/model-check", "--tolvern", wrapper.string(),
             std::string(FIXTURE_DIR) + "/modelcheck/" + fixture},
            {}, {"BUILD_DIR=" + std::string(BUILD_DIR)});
        EXPECT_NE(run.out.find(expected), std::string::npos) << fixture << ": " << edit << "\n" << run.out << run.err;
        EXPECT_EQ(run.exitCode == 0, std::string(edit) == "true") << fixture << ": " << edit << "\n" << run.out;
    }
}

#endif

} // namespace
