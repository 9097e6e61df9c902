// Runs the real scanner and parser over small sources written into a fresh temporary folder, which is
// the current folder during the test (error_list.txt is written there), with the recording actions
// standing in for the program model.
#pragma once

#include "RecordingParseActions.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "parser/Parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class FrontEndFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes the source to input.c and parses it with fresh recording actions.
    Parser::Result parse(const std::string& source, const std::string& fileName = "input.c");
    // Parses several files in one run, one after the other, with the same actions.
    void parseFiles(const std::vector<std::pair<std::string, std::string>>& files);

    // Lines of error_list.txt after its header ("input.c(3):text"), empty when it does not exist.
    std::vector<std::string> errorList() const;
    // The 1-based line numbers of the reported errors.
    std::vector<int> errorLines() const;

    static std::string readFile(const std::filesystem::path& path);
    static void writeFile(const std::filesystem::path& path, const std::string& text);

    std::unique_ptr<RecordingParseActions> actions;
    // Whether a parse of this test reported a syntax error.
    bool syntaxErrorFlag = false;
    // No trace, and string literals read the same whatever the locale.
    ParseOptions options{false, false};
    std::filesystem::path folder;

private:
    TestSupport::CurrentScratchFolder scratch_{"kelvane-frontend"};
};
