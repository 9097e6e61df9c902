// Parses small C functions with the real scanner, grammar and model-building actions, for the tests of
// the assignment passes and their analyses. Each test works in a scratch folder (the passes write their
// progress files there). The models stay alive, as in a run; before a test parses its own code the
// passes are run until they leave the earlier models alone, so that what a pass reports is about the
// test's own code.
#pragma once

#include "TestProgram.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "building/KoCallList.h"
#include "building/ModelParseActions.h"
#include "common/RunContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class KoBlock;
class KoDefVar;
class KoExpression;
class KoFile;
class KoInstruction;
class KoProfiler;

class AssignmentPassFixture : public ::testing::Test {
public:
    // The text as the model prints it, every run of blank space made one blank, trimmed.
    static std::string printed(KoInstruction* statement);
    static std::string printed(KoExpression* expression);
    // The printed statements of a block, separated by " | ".
    static std::string statements(KoBlock* block);
    static KoDefVar* variable(KoBlock* block, const std::string& name);
    // The expression of an expression statement.
    static KoExpression* expressionOf(KoInstruction* statement);
    // Runs the pass in the fixture's context until it reports no change; the number of runs that changed
    // something.
    int settle(KoProfiler& pass);
    int settle(KoProfiler&& pass) { return settle(pass); }

protected:
    void SetUp() override;

    // Parses the source as a file of its own and returns the body of its function "f".
    KoBlock* parseFunction(const std::string& source);
    // The body of "void f(int k, int m, unsigned int u, int *p, int *q)" declaring the locals and holding
    // the statements; the file declares "int g;", "int h(void);", "int w(int);", "void v(int *);".
    KoBlock* parseBody(const std::string& locals, const std::string& statements);
    KoFile* parse(const std::string& source);

    RunContext context;
    KoCallList callList;
    ModelParseActions actions{testProgram(), callList};
    std::filesystem::path folder;

private:
    TestSupport::CurrentScratchFolder scratch_{"kelvane-passes2"};
};
