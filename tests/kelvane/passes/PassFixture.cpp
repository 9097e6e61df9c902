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

#include <initializer_list>

void PassFixture::SetUp() {
    ParsingFixture::SetUp();
    for (KoProfiler* pass : std::initializer_list<KoProfiler*>{
             &KoOxpProfiler::instance(), &KoOerProfiler::instance(), &KoOcsProfiler::instance(),
             &KoOiuIfProfiler::instance(), &KoOiuForProfiler::instance()})
        runToFixpoint(*pass);
    trace.clear();
}

int PassFixture::runOnce(KoProfiler& pass) {
    testing::internal::CaptureStdout();
    int result = pass.run(testProgram());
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
