// The parser's trace in the front end's own format: a small source with a function, a syntax error that
// discards tokens and a stray character gives exactly the golden text.
#include "FrontEndFixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

class ParseTraceTest : public FrontEndFixture {};

const std::filesystem::path traceFixtures = std::filesystem::path(FIXTURE_DIR) / "kelvane" / "trace";

TEST_F(ParseTraceTest, SmallSourceGivesTheGoldenTrace) {
    options.trace = true;
    ::testing::internal::CaptureStderr();
    parse(readFile(traceFixtures / "recovery.c"));
    std::fflush(stderr);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(trace, readFile(traceFixtures / "recovery.trace"));
    // The run regenerating the golden file after a change of the grammar: KELVANE_WRITE_GOLDEN=1.
    if (std::getenv("KELVANE_WRITE_GOLDEN"))
        writeFile(traceFixtures / "recovery.trace", trace);
}

} // namespace
