#include "driver/KoBaxMain.h"
#include "diagram/DiagramGeometry.h"
#include "driver/TextServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(KoBaxMain, SimulinkFormatMovesTheLeftMargin) {
    KoBaxMain& driver = KoBaxMain::instance();
    EXPECT_EQ(&driver, &KoBaxMain::instance());
    driver.setFSimulink(true);
    EXPECT_TRUE(driver.fSimulink());
    EXPECT_EQ(DiagramGeometry::leftMargin(), 45);
    driver.setFSimulink(false);
    EXPECT_FALSE(driver.fSimulink());
    EXPECT_EQ(DiagramGeometry::leftMargin(), 135);
}

TEST(TextServices, EscapeXml) {
    EXPECT_EQ(escapeXml("a<b && c>d"), "a&lt;b &amp;&amp; c&gt;d");
    EXPECT_EQ(escapeXml(""), "");
    EXPECT_EQ(escapeXml("\xe6\xad\xa3\"'"), "\xe6\xad\xa3\"'");
}

TEST(TextServices, AnsiToUtf8GivesNothingForAnEmptyText) {
    EXPECT_FALSE(ansiToUtf8("").has_value());
    EXPECT_EQ(ansiToUtf8("abc").value_or(""), "abc");
}

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in a fresh folder that becomes the current one, as the progress files are named relative to it.
class ProgressFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("kelvane-progress-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        saved = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path saved;
};

} // namespace

TEST_F(ProgressFiles, ProgressHoldsOnlyTheLatestMessage) {
    KoBaxMain::instance().writeProgress("first stage failed");
    KoBaxMain::instance().writeProgress("second stage failed");
    EXPECT_EQ(contents(folder / "progress_file.txt"), "second stage failed\n");
}

TEST_F(ProgressFiles, DebugProgressAccumulates) {
    KoBaxMain::instance().writeDebugProgress("one");
    KoBaxMain::instance().writeDebugProgress("two");
    EXPECT_EQ(contents(folder / "dprogress_file.txt"), "one\ntwo\n");
}

TEST_F(ProgressFiles, PlantedLinksAreNotFollowed) {
    std::ofstream(folder / "victim") << "kept";
    fs::create_symlink(folder / "victim", folder / "progress_file.txt");
    fs::create_symlink(folder / "victim", folder / "dprogress_file.txt");
    KoBaxMain::instance().writeProgress("stage");
    KoBaxMain::instance().writeDebugProgress("stage");
    EXPECT_EQ(contents(folder / "victim"), "kept");
}
