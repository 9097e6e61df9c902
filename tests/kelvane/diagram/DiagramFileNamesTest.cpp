// The diagram names a run has taken: each folder is listed once, the run's own files are recorded, and
// outside a run the file system answers.
#include "diagram/DiagramFileNames.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "model/KoObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DiagramFileNamesTest : public testing::Test {
protected:
    DiagramFileNamesTest() {
        fs::create_directories(folder / "svg");
        std::ofstream(folder / "svg" / "prog_main.svg") << "x";
    }

    TestSupport::CurrentScratchFolder scratch{"diagram-names"};
    const fs::path folder = scratch.path();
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
