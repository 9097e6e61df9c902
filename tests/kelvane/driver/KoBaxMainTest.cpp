/*
 * Checks the driver's small parts without starting the program: settings applied to the driver
 * come out again as diagram options, texts are escaped and converted, and progress messages reach
 * their files. The progress tests share a fixture that moves into a fresh folder first. There a
 * stage replaces the one before it, while debug messages pile up.
 */
#include "driver/KoBaxMain.h"
#include "common/TextServices.h"
#include "driver/CommandLine.h"
#include "driver/ProgressFiles.h"

#include "TestSupport/CurrentScratchFolder.h"
#include "TestSupport/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

TEST(KoBaxMain, HandsTheRunsSettingsToTheWritersAsDiagramOptions) {
    RunRequest request;
    request.settings.modelName = "car";
    request.settings.modelFolder = "/m";
    request.settings.fSimulink = true;
    request.settings.branchOffLink = true;
    KoBaxMain driver;
    driver.apply(request);
    DiagramOptions options = driver.diagramOptions();
    EXPECT_EQ(options.modelName.str(), "car");
    EXPECT_EQ(options.modelFolder.str(), "/m");
    EXPECT_TRUE(options.fSimulink);
    EXPECT_TRUE(options.branchOffLink);
}

TEST(TextServices, EscapeXml) {
    EXPECT_EQ(escapeXml("a<b && c>d"), "a&lt;b &amp;&amp; c&gt;d");
    EXPECT_EQ(escapeXml(""), "");
    // The UTF-8 bytes of a Japanese character and both kinds of quote pass through unchanged.
    EXPECT_EQ(escapeXml("\xe6\xad\xa3\"'"), "\xe6\xad\xa3\"'");
}

TEST(TextServices, AnsiToUtf8GivesNothingForAnEmptyText) {
    // An empty input yields no value rather than an empty string, so callers need a fallback such
    // as value_or.
    EXPECT_FALSE(ansiToUtf8("").has_value());
    EXPECT_EQ(ansiToUtf8("abc").value_or(""), "abc");
}

namespace {

// Runs in a fresh folder that becomes the current one, as the progress files are named relative to it.
class ProgressFileTest : public ::testing::Test {
protected:
    // Declared first because members are built in order: the folder must be current before its
    // path is read and before the progress object exists.
    TestSupport::CurrentScratchFolder scratch{"kelvane-progress"};
    const fs::path folder = scratch.path();
    ProgressFiles progress;
};

} // namespace

TEST_F(ProgressFileTest, ProgressHoldsOnlyTheLatestMessage) {
    {
        // A run that stops (an exception unwinds its progress) leaves its last stage.
        ProgressFiles run;
        run.stage("first stage failed at a long message");
        // Shorter than the first message, 19 characters against 36, so a file overwritten without
        // being cut would show leftovers.
        run.stage("second stage failed");
        EXPECT_EQ(run.standingStage(), "second stage failed\n");
    }
    EXPECT_EQ(TestSupport::readFile(folder / "progress_file.txt"), "second stage failed\n");
    // Cleared at the end of a run, the file is made anew by the next stage.
    progress.stage("first");
    progress.clearStage();
    EXPECT_FALSE(fs::exists(folder / "progress_file.txt"));
    progress.stage("third");
    EXPECT_EQ(TestSupport::readFile(folder / "progress_file.txt"), "third\n");
}

TEST_F(ProgressFileTest, DebugProgressAccumulates) {
    progress.debug("one");
    progress.debug("two");
    EXPECT_EQ(TestSupport::readFile(folder / "dprogress_file.txt"), "one\ntwo\n");
}

TEST_F(ProgressFileTest, PlantedLinksAreNotFollowed) {
    std::ofstream(folder / "victim") << "kept";
    fs::create_symlink(folder / "victim", folder / "progress_file.txt");
    fs::create_symlink(folder / "victim", folder / "dprogress_file.txt");
    progress.stage("stage");
    progress.debug("stage");
    EXPECT_EQ(TestSupport::readFile(folder / "victim"), "kept");
}
