#include "TestProgram.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<KoProgram> program;

// Runs around the fixture: the program is there before the fixture is made and goes after it went.
class FreshProgramPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { program = std::make_unique<KoProgram>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { program.reset(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramPerTest);
    return true;
}();

} // namespace

KoProgram& testProgram() {
    return *program;
}
