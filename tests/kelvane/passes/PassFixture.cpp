/*
 * runOnce captures a pass's standard output, so trace holds the latest run only. runToFixpoint
 * repeats it while the result is 1. SetUp drains the passes this way, then empties trace for the
 * test.
 */
#include "PassFixture.h"
#include "TestProgram.h"

#include "model/KoBlock.h"
#include "passes/KoOcsProfiler.h"
#include "passes/KoOerProfiler.h"
#include "passes/KoOiuForProfiler.h"
#include "passes/KoOiuIfProfiler.h"
#include "passes/KoOxpProfiler.h"
#include "passes/KoProfiler.h"

#include <gtest/gtest.h>

void PassFixture::SetUp() {
    ParsingFixture::SetUp();
    runToFixpoint(KoOxpProfiler());
    runToFixpoint(KoOerProfiler());
    runToFixpoint(KoOcsProfiler());
    runToFixpoint(KoOiuIfProfiler());
    runToFixpoint(KoOiuForProfiler());
    trace.clear();
}

int PassFixture::runOnce(KoProfiler& pass) {
    testing::internal::CaptureStdout();
    int result = pass.run(testProgram(), context);
    trace = testing::internal::GetCapturedStdout();
    return result;
}

int PassFixture::runToFixpoint(KoProfiler& pass, int limit) {
    int changes = 0;
    // The limit is tested first, so a pass that kept reporting changes would still stop.
    while (changes < limit && runOnce(pass) == 1)
        ++changes;
    return changes;
}

std::string PassFixture::text(KoBlock* body) {
    return printed(body);
}
