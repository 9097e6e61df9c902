// Parses small C sources with the real scanner and grammar and the model-building actions, each into a
// file of the model of its own, in a fresh scratch folder that is the current folder during the test
// (error_list.txt and the progress file are written there).
#pragma once

#include "TestProgram.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "building/KoCallList.h"
#include "building/ModelParseActions.h"
#include "parser/Parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class KoBlock;
class KoDefFx;
class KoDefVar;
class KoFile;
class KoInstruction;

class ParsingFixture : public ::testing::Test {
public:
    // The statement's C text as the model prints it, with every run of blank space made one blank.
    static std::string printed(KoInstruction* statement);
    // The C text of each statement of the block, as printed.
    static std::vector<std::string> statementTexts(KoBlock* block);
    static KoDefFx* function(KoBlock* block, std::string_view name);
    static KoDefVar* variable(KoBlock* block, std::string_view name);
    static std::string collapseBlanks(std::string_view text);

protected:
    void SetUp() override;

    // Writes the source to `name` in the scratch folder and parses it into a new file of the test's
    // program, which stays alive until the test ends. The parser's result is kept in `result`.
    KoFile* parse(const std::string& source, const std::string& name = "input.c");
    // Parses the source as the body of "void f(void)" and returns that body.
    KoBlock* parseBody(const std::string& statements);

    // The 1-based lines of the syntax errors reported in error_list.txt.
    std::vector<int> errorLines() const;

    // What the test's parses recorded: function headers and calls.
    KoCallList callList;
    ModelParseActions actions{testProgram(), callList};
    Parser::Result result = Parser::Accepted;
    // Whether a parse of this test reported a syntax error.
    bool syntaxErrorFlag = false;
    std::filesystem::path folder;

private:
    TestSupport::CurrentScratchFolder scratch_{"kelvane-parsing"};
};
