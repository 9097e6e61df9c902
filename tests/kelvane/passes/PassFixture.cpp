#include "PassFixture.h"

#include "model/KoBlock.h"
#include "passes/KoProfiler.h"

#include <gtest/gtest.h>

int PassFixture::runOnce(KoProfiler& pass) {
    testing::internal::CaptureStdout();
    int result = pass.profile();
    trace = testing::internal::GetCapturedStdout();
    return result;
}

int PassFixture::runToFixpoint(KoProfiler& pass, int limit) {
    int changes = 0;
    while (changes < limit && runOnce(pass) == 1)
        ++changes;
    return changes;
}

std::string PassFixture::text(KoBlock* body) {
    return printed(body);
}
