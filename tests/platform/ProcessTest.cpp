#include "Process.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Process, RunReportsExitCodeOutputFolderAndEnvironment) {
    fs::path folder = fs::temp_directory_path() / ("process-" + std::to_string(::getpid()));
    fs::create_directories(folder);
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
    fs::remove_all(folder);
}
