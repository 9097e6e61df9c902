// The pass register's two-tier fixpoint, with passes that change the model on scripted calls.
#include "TestProgram.h"
#include "common/RunContext.h"
#include "passes/KoBaxProfilerRegister.h"
#include "passes/KoProfiler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns the scripted results in turn, then 0; records each call in the shared log.
class ScriptedPass : public KoProfiler {
public:
    ScriptedPass(std::string name, std::vector<int> results, std::string& log)
        : name_(std::move(name)), results_(std::move(results)), log_(log) {}

    int run(KoProgram&, RunContext&) override {
        log_ += name_;
        int result = calls_ < results_.size() ? results_[calls_] : 0;
        ++calls_;
        return result;
    }

private:
    std::string name_;
    std::vector<int> results_;
    std::string& log_;
    size_t calls_ = 0;
};

struct Case {
    const char* title;
    std::vector<std::vector<int>> scripts; // one per pass, named A, B, C ...
    int count1;
    const char* calls;           // the passes in the order they ran
    std::vector<int> depths;     // the positions of the depth lines, in order
    std::vector<bool> firstTier; // whether each depth line is of the first tier
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.title;
}

class RegisterRun : public ::testing::TestWithParam<Case> {};

TEST_P(RegisterRun, RepeatsTheTiersUntilASweepChangesNothing) {
    const Case& c = GetParam();
    std::string log;
    std::vector<std::unique_ptr<ScriptedPass>> passes;
    KoBaxProfilerRegister passRegister;
    for (size_t i = 0; i < c.scripts.size(); ++i) {
        passes.push_back(std::make_unique<ScriptedPass>(std::string(1, char('A' + i)), c.scripts[i], log));
        passRegister.add(passes.back().get());
    }
    passRegister.setCount1(c.count1);
    passRegister.setCount2(static_cast<int>(c.scripts.size()) - c.count1);
    std::ostringstream trace;
    NoProgress noProgress;
    RunContext context(trace, noProgress);
    EXPECT_EQ(passRegister.run(testProgram(), context), 0);

    EXPECT_EQ(log, c.calls);
    std::ostringstream expected;
    expected << "MaxDepth = " << c.scripts.size() << "\ncount_1(register) = " << c.count1
             << "\ncount_2(register) = " << c.scripts.size() - c.count1 << "\n";
    for (size_t i = 0; i < c.depths.size(); ++i)
        expected << (c.firstTier[i] ? "CurDepth(a) = " : "CurDepth(b) = ") << c.depths[i] << "\n";
    expected << "while文END\n";
    EXPECT_EQ(trace.str(), expected.str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterRun,
    ::testing::Values(
        Case{"Empty", {}, 0, "", {}, {}},
        Case{"FirstTierChangesOnce", {{1}, {}}, 1, "AAB", {0, 0, 1}, {true, true, false}},
        Case{"SecondTierChangesOnce", {{}, {1}}, 1, "ABAB", {0, 1, 0, 1}, {true, false, true, false}},
        Case{"AllFirstTier",
             {{1, 1}, {0, 1}},
             2,
             "ABABAB",
             {0, 1, 0, 1, 0, 1},
             {true, true, true, true, true, true}},
        Case{"AllSecondTier", {{}, {1}}, 0, "ABAB", {0, 1, 0, 1}, {false, false, false, false}},
        // Only 1 counts as a change.
        Case{"TwoIsNoChange", {{2}, {2}}, 1, "AB", {0, 1}, {true, false}},
        // The second tier waits for a first tier that changed nothing.
        Case{"SecondTierRestartsTheFirst",
             {{1, 0, 1}, {1}},
             1,
             "AABAAB",
             {0, 0, 1, 0, 0, 1},
             {true, true, false, true, true, false}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.title); });

TEST(Register, KeepsPassesItDoesNotOwnInOrder) {
    std::string log;
    ScriptedPass a("A", {}, log);
    ScriptedPass b("B", {}, log);
    KoBaxProfilerRegister passRegister;
    passRegister.add(&a);
    passRegister.add(&b);
    passRegister.add(&a);
    passRegister.remove(&a);
    ASSERT_EQ(passRegister.profilers().entries(), 2u);
    EXPECT_EQ(passRegister.profilers().at(0), &b);
    EXPECT_EQ(passRegister.profilers().at(1), &a);
    passRegister.clear();
    EXPECT_TRUE(passRegister.profilers().isEmpty());
}

} // namespace
