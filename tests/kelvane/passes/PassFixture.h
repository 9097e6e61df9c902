// Runs passes on small programs parsed with the real front end, in the scratch folder of the parsing
// fixture, and reads back the printed C. The passes walk every live node of the process: before a test
// parses its own code, they are run until they leave what earlier tests left alone, so that what a pass
// does and reports is about the test's own code, in whatever order the tests run.
#pragma once

#include "ParsingFixture.h"
#include "common/RunContext.h"

#include <string>
#include <vector>

class KoProfiler;

class PassFixture : public ParsingFixture {
protected:
    void SetUp() override;

    // Runs the pass once in the fixture's context with standard output captured into `trace`; its
    // result.
    int runOnce(KoProfiler& pass);
    int runOnce(KoProfiler&& pass) { return runOnce(pass); }
    // Runs the pass until it reports no change (at most `limit` times); how often it changed the model.
    int runToFixpoint(KoProfiler& pass, int limit = 20);
    int runToFixpoint(KoProfiler&& pass, int limit = 20) { return runToFixpoint(pass, limit); }
    // The body's statements as printed, one string each.
    std::vector<std::string> texts(KoBlock* body) { return statementTexts(body); }
    // The whole body as printed, blanks collapsed.
    static std::string text(KoBlock* body);

    RunContext context;
    std::string trace;
};
