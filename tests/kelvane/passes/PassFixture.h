// Runs passes on small programs parsed with the real front end, in the scratch folder of the parsing
// fixture, and reads back the printed C.
#pragma once

#include "ParsingFixture.h"

#include <string>
#include <vector>

class KoProfiler;

class PassFixture : public ParsingFixture {
protected:
    // Runs the pass once with standard output captured into `trace`; its result.
    int runOnce(KoProfiler& pass);
    // Runs the pass until it reports no change (at most `limit` times); how often it changed the model.
    int runToFixpoint(KoProfiler& pass, int limit = 20);
    // The body's statements as printed, one string each.
    std::vector<std::string> texts(KoBlock* body) { return statementTexts(body); }
    // The whole body as printed, blanks collapsed.
    static std::string text(KoBlock* body);

    std::string trace;
};
