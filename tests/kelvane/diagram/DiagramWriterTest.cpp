// Diagrams handed to the background writer: each file is created and holds its whole text once the writer
// is waited for, a file that cannot be created or written is reported by the next wait only, and a writer
// that goes away writes what it holds.
#include "diagram/DiagramWriter.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "diagram/DiagramFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A text of `size` bytes that differs from file to file.
std::string diagramText(int n, size_t size) {
    std::string text = "<svg id=\"" + std::to_string(n) + "\">";
    text.resize(size, static_cast<char>('a' + n % 26));
    return text;
}

} // namespace

TEST(DiagramWriterTest, EveryFileHoldsItsWholeTextAfterTheWait) {
    TestSupport::ScratchFolder folder("diagram-writer");
    DiagramWriter writer;
    // Sizes around the write bound and one far beyond it, so the drawing side waits for the writer.
    const size_t sizes[] = {0, 1, 4096, 1u << 20, 33u << 20, 3};
    for (int n = 0; n < 60; ++n)
        EXPECT_TRUE(writeDiagramFile((folder / (std::to_string(n) + ".svg")).string(),
                                     diagramText(n, sizes[n % 6] / (n < 6 ? 1 : 64)), &writer));
    EXPECT_TRUE(writer.finish());
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(TestSupport::readFile(folder / (std::to_string(n) + ".svg")),
                  diagramText(n, sizes[n % 6] / (n < 6 ? 1 : 64)))
            << n;
}

TEST(DiagramWriterTest, AFileThatCannotBeCreatedIsReportedByTheNextWaitOnly) {
    TestSupport::ScratchFolder folder("diagram-writer");
    std::ofstream(folder / "earlier.svg") << "earlier run";
    DiagramWriter writer;
    EXPECT_TRUE(writeDiagramFile((folder / "no-such-folder" / "x.svg").string(), "<svg/>", &writer));
    EXPECT_TRUE(writeDiagramFile((folder / "earlier.svg").string(), "<svg>new</svg>", &writer));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(writer.firstFailure(), (folder / "no-such-folder" / "x.svg").string());
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
    // A file of an earlier run is emptied before it is written.
    EXPECT_EQ(TestSupport::readFile(folder / "earlier.svg"), "<svg>new</svg>");

    writeDiagramFile((folder / "next.svg").string(), "<svg/>", &writer);
    EXPECT_TRUE(writer.finish());
}

TEST(DiagramWriterTest, AWriterThatGoesAwayWritesWhatItHolds) {
    TestSupport::ScratchFolder folder("diagram-writer");
    {
        DiagramWriter writer;
        for (int n = 0; n < 20; ++n)
            writeDiagramFile((folder / (std::to_string(n) + ".svg")).string(), diagramText(n, 10000), &writer);
    }
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(TestSupport::readFile(folder / (std::to_string(n) + ".svg")), diagramText(n, 10000)) << n;
}

TEST(DiagramWriterTest, WithoutAWriterTheFileIsWrittenAtOnce) {
    TestSupport::ScratchFolder folder("diagram-writer");
    EXPECT_TRUE(writeDiagramFile((folder / "now.svg").string(), "<svg/>", nullptr));
    EXPECT_EQ(TestSupport::readFile(folder / "now.svg"), "<svg/>");
    EXPECT_FALSE(writeDiagramFile((folder / "no-such-folder" / "x.svg").string(), "<svg/>", nullptr));
}
