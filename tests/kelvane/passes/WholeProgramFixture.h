// Whole programs through "kelvane -f <file> <letters>": the optimised sources must compile and print
// exactly what the sources print, compile as C89 where the sources do, and a second run of the same
// passes over them must read them back and change nothing.
// Each test suite picks its programs and pass letters and runs checkKeepsMeaning() for each pair.
#pragma once

#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct WholeProgram {
    std::string name;
    std::vector<std::filesystem::path> sources;
    std::vector<std::filesystem::path> includeFolders;
    bool prepared = false; // already preprocessed
};

struct PassRun {
    WholeProgram program;
    std::string letters;
};

void PrintTo(const PassRun& run, std::ostream* os);
// The test name of a run: "<program>_<letters>".
std::string passRunName(const ::testing::TestParamInfo<PassRun>& info);

// The C files of the folder, in name order; none when there is no such folder.
std::vector<std::filesystem::path> cFiles(const std::filesystem::path& folder);
// One program per C file of the folder, named after the file, `prefix` in front.
std::vector<WholeProgram> programsIn(const std::filesystem::path& folder, bool prepared,
                                     const std::string& prefix = std::string());
// The example project of three files.
WholeProgram pumpExample();
// Every program with every one of the letters.
std::vector<PassRun> passRuns(const std::vector<WholeProgram>& programs,
                              const std::vector<std::string>& letters);

// Runs each test in a scratch folder of its own as the current folder, kept when the test fails.
class WholeProgramFixture : public ::testing::TestWithParam<PassRun> {
protected:
    void SetUp() override;
    void TearDown() override;

    void checkKeepsMeaning();

private:
    // Runs kelvane with the letters on each file, adding its output to `trace`; false (with a failure)
    // when a run fails.
    bool optimise(const std::vector<std::string>& files, const std::string& letters, std::string& trace);

    std::filesystem::path previous_;
    TestSupport::ScratchFolder folder_{"kelvane-passes"};
};
