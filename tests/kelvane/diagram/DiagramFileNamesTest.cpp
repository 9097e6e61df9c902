// The diagram names a run has taken: each folder is listed once, the run's own files are recorded, and
// each run's record is its own.
#include "diagram/DiagramFileNames.h"
#include "TestSupport/CurrentScratchFolder.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeBox.h"
#include "diagram/SvgWriter.h"
#include "model/KoObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    DiagramFileNames names;
    EXPECT_TRUE(names.exists("svg/prog_main.svg"));
    EXPECT_FALSE(names.writtenInRun("svg/prog_main.svg"));
    EXPECT_FALSE(names.exists("svg/prog_main_1.svg"));

    names.recordWritten("svg/prog_main_1.svg");
    // The same folder spelled another way shares the record.
    EXPECT_TRUE(names.exists("./svg/prog_main_1.svg"));
    EXPECT_TRUE(names.writtenInRun((folder / "svg" / "prog_main_1.svg").string()));

    std::string path = "svg/prog_main.svg";
    EXPECT_EQ(NodeBox::uniqueSvgPath(path, names), "svg/prog_main_2.svg");
    // Without the record only the file system answers, and prog_main_1.svg was never created.
    path = "svg/prog_main.svg";
    EXPECT_EQ(NodeBox::uniqueSvgPath(path), "svg/prog_main_1.svg");
}

TEST_F(DiagramFileNamesTest, EachRunHasARecordOfItsOwn) {
    DiagramFileNames earlier;
    earlier.recordWritten("svg/only_recorded.svg");
    EXPECT_TRUE(earlier.exists("svg/prog_main.svg")) << "the folder is listed now";
    std::ofstream(folder / "svg" / "late.svg") << "x";
    EXPECT_FALSE(earlier.exists("svg/late.svg")) << "the listing is taken once";

    DiagramFileNames later;
    EXPECT_FALSE(later.exists("svg/only_recorded.svg"));
    EXPECT_FALSE(later.writtenInRun("svg/only_recorded.svg"));
    EXPECT_TRUE(later.exists("svg/late.svg"));
}

// Two drawing contexts, two runs: a body diagram name the first took is free again for the second (the
// file was never created), while the first keeps avoiding it.
TEST_F(DiagramFileNamesTest, ADrawingContextNamesBodyDiagramsAgainstItsOwnRecord) {
    DrawingContext first;
    first.setOutputPrefix("svg/prog");
    first.setFunctionName("main");
    first.fileNames().recordWritten("svg/prog_main_4.svg");
    EXPECT_EQ(first.bodyDiagramNames(4).filePath, "svg/prog_main_4_1.svg");

    DrawingContext second;
    second.setOutputPrefix("svg/prog");
    second.setFunctionName("main");
    DrawingContext::BodyDiagramNames names = second.bodyDiagramNames(4);
    EXPECT_EQ(names.filePath, "svg/prog_main_4.svg");
    EXPECT_EQ(names.linkTarget, "prog_main_4.svg");
}

// Bodies drawn from one line (the cases of a switch written on one line) take the stem's names in order,
// each search going on from where the last one stopped; a name taken meanwhile by other means is still
// passed over, and a name offered but never written is offered again.
TEST_F(DiagramFileNamesTest, BodiesOfOneLineTakeTheNextFreeNames) {
    std::ofstream(folder / "svg" / "prog_main_4_2.svg") << "x";
    DrawingContext context;
    context.setOutputPrefix("svg/prog");
    context.setFunctionName("main");
    std::vector<std::string> taken;
    for (int body = 0; body < 4; ++body) {
        std::string path = context.bodyDiagramNames(4).filePath;
        taken.push_back(path);
        context.fileNames().recordWritten(path);
        if (body == 1)
            context.fileNames().recordWritten("svg/prog_main_4_4.svg");
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"svg/prog_main_4.svg", "svg/prog_main_4_1.svg",
                                               "svg/prog_main_4_3.svg", "svg/prog_main_4_5.svg"}));
    EXPECT_EQ(context.bodyDiagramNames(4).filePath, "svg/prog_main_4_6.svg");
    EXPECT_EQ(context.bodyDiagramNames(4).filePath, "svg/prog_main_4_6.svg");
}
