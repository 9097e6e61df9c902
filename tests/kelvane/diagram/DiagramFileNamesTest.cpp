// The diagram names a run has taken: each folder is listed once, the run's own files are recorded, and
// outside a run the file system answers.
#include "diagram/DiagramFileNames.h"
#include "model/KoObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DiagramFileNamesTest : public testing::Test {
protected:
    void SetUp() override {
        saved = fs::current_path();
        folder = fs::temp_directory_path() / ("diagram-names-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "svg");
        fs::current_path(folder);
        std::ofstream(folder / "svg" / "prog_main.svg") << "x";
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path saved;
};

} // namespace

TEST_F(DiagramFileNamesTest, ARunSeesTheListingAndItsOwnFiles) {
    DiagramFileNames::Run run;
    EXPECT_TRUE(DiagramFileNames::exists("svg/prog_main.svg"));
    EXPECT_FALSE(DiagramFileNames::writtenInRun("svg/prog_main.svg"));
    EXPECT_FALSE(DiagramFileNames::exists("svg/prog_main_1.svg"));

    DiagramFileNames::recordWritten("svg/prog_main_1.svg");
    // The same folder spelled another way shares the record.
    EXPECT_TRUE(DiagramFileNames::exists("./svg/prog_main_1.svg"));
    EXPECT_TRUE(DiagramFileNames::writtenInRun((folder / "svg" / "prog_main_1.svg").string()));

    std::string path = "svg/prog_main.svg";
    EXPECT_EQ(KoObject::uniqueSvgPath(path), "svg/prog_main_2.svg");
}

TEST_F(DiagramFileNamesTest, OutsideARunTheFileSystemAnswers) {
    {
        DiagramFileNames::Run run;
        DiagramFileNames::recordWritten("svg/only_recorded.svg");
    }
    EXPECT_FALSE(DiagramFileNames::exists("svg/only_recorded.svg"));
    EXPECT_FALSE(DiagramFileNames::writtenInRun("svg/only_recorded.svg"));
    std::ofstream(folder / "svg" / "late.svg") << "x";
    EXPECT_TRUE(DiagramFileNames::exists("svg/late.svg"));
}
