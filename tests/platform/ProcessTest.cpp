#include "Process.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Process, RunReportsExitCodeOutputFolderAndEnvironment) {
    TestSupport::ScratchFolder scratch("process");
    const fs::path& folder = scratch.path();
    std::string log = (folder / "log").string();

    // A fixed shell script stands in for a child program.
    EXPECT_EQ(Process::run({"/bin/sh", "-c", "pwd; echo $KELVANE_PROBE; echo oops >&2; exit 3"},
                           {.workingFolder = folder.string(),
                            .outputPath = log,
                            .errorPath = log,
                            .environment = {"KELVANE_PROBE=replaced"}}),
              3);
    EXPECT_EQ(*TextFile::read(log), fs::canonical(folder).string() + "\nreplaced\noops\n");

    EXPECT_EQ(Process::run({"true"}), 0);
    EXPECT_EQ(Process::run({(folder / "no-such-program").string()}), -1);
    EXPECT_EQ(Process::run({}), -1);
}
