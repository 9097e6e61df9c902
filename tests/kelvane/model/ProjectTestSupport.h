// Runs each test in a fresh temporary folder, since the project writes its outputs and the progress
// file relative to the current folder; the progress goes to the files there as in a run.
#pragma once

#include "TestSupport/CurrentScratchFolder.h"
#include "TestSupport/Files.h"
#include "XmlLint.h"
#include "driver/ProgressFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

using TestSupport::readFile;

inline bool wellFormedXml(const fs::path& file) {
    return xmllintAccepts(file);
}

class InTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = scratch_.path(); }

    // The progress line a run stopping now leaves.
    std::string progress() const { return std::string(progressFiles.standingStage()); }

    // The folder that was current before the test's own, where a test keeps what it wants reviewed.
    const fs::path startFolder = fs::current_path();
    fs::path folder;
    ProgressFiles progressFiles;

private:
    // Made after the progress files, as the folder became current only after they were, and gone
    // before them.
    TestSupport::CurrentScratchFolder scratch_{"kelvane-project"};
};
