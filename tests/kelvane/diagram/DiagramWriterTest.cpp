// Diagrams handed to the background writer: each file holds its whole text once the writer is waited
// for, a failed write is reported by the next wait only, and a writer that goes away writes what it holds.
#include "diagram/DiagramWriter.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "diagram/DiagramFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
    for (int n = 0; n < 60; ++n) {
        DiagramFile file((folder / (std::to_string(n) + ".svg")).string());
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.write(diagramText(n, sizes[n % 6] / (n < 6 ? 1 : 64)), &writer));
    }
    EXPECT_TRUE(writer.finish());
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(TestSupport::readFile(folder / (std::to_string(n) + ".svg")),
                  diagramText(n, sizes[n % 6] / (n < 6 ? 1 : 64)))
            << n;
}

TEST(DiagramWriterTest, AFailedWriteIsReportedByTheNextWaitOnly) {
    TestSupport::ScratchFolder folder("diagram-writer");
    std::ofstream(folder / "read-only.svg") << "kept";
    DiagramWriter writer;
    // A descriptor open for reading only: the write fails, and the file is named.
    writer.write(::open((folder / "read-only.svg").c_str(), O_RDONLY | O_CLOEXEC), "<svg/>",
                 (folder / "read-only.svg").string());
    DiagramFile written((folder / "written.svg").string());
    written.write("<svg>written</svg>", &writer);
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(writer.firstFailure(), (folder / "read-only.svg").string());
    EXPECT_EQ(TestSupport::readFile(folder / "read-only.svg"), "kept");
    EXPECT_EQ(TestSupport::readFile(folder / "written.svg"), "<svg>written</svg>");

    DiagramFile next((folder / "next.svg").string());
    next.write("<svg/>", &writer);
    EXPECT_TRUE(writer.finish());
}

TEST(DiagramWriterTest, AWriterThatGoesAwayWritesWhatItHolds) {
    TestSupport::ScratchFolder folder("diagram-writer");
    {
        DiagramWriter writer;
        for (int n = 0; n < 20; ++n) {
            DiagramFile file((folder / (std::to_string(n) + ".svg")).string());
            file.write(diagramText(n, 10000), &writer);
        }
    }
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(TestSupport::readFile(folder / (std::to_string(n) + ".svg")), diagramText(n, 10000)) << n;
}

TEST(DiagramWriterTest, WithoutAWriterTheFileIsWrittenAtOnce) {
    TestSupport::ScratchFolder folder("diagram-writer");
    DiagramFile file((folder / "now.svg").string());
    EXPECT_TRUE(file.write("<svg/>", nullptr));
    EXPECT_EQ(TestSupport::readFile(folder / "now.svg"), "<svg/>");

    DiagramFile missing((folder / "no-such-folder" / "x.svg").string());
    EXPECT_FALSE(missing.isOpen());
    DiagramWriter writer;
    EXPECT_FALSE(missing.write("<svg/>", &writer));
    EXPECT_TRUE(writer.finish());
}
