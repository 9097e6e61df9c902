#include "writing/ModelFileBuffer.h"
#include "writing/MdlOutput.h"
#include "ReplacingFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Writes a model file through a ModelFileBuffer with `write`, which returns the text it wrote, and expects
// the committed file to hold exactly that text.
void expectFileHoldsWhatWasWritten(const std::function<std::string(std::ostream&)>& write) {
    TempDir dir;
    ReplacingFile file(dir / "model.mdl");
    ASSERT_TRUE(file.open());
    std::string expected;
    {
        ModelFileBuffer buffer(file);
        std::ostream out(&buffer);
        expected = write(out);
        EXPECT_TRUE(buffer.flushAll());
    }
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFile(dir / "model.mdl"), expected);
}

TEST(ModelFileBuffer, TheFileHoldsEveryPieceInOrder) {
    // Small writes, single characters and writes larger than a piece, several pieces in all.
    expectFileHoldsWhatWasWritten([](std::ostream& out) {
        std::string expected;
        for (int i = 0; i < 200000; ++i) {
            const std::string line = "  Line " + std::to_string(i) + "\n";
            out << line << (i % 7 == 0 ? '#' : '-');
            expected += line;
            expected += i % 7 == 0 ? '#' : '-';
            if (i % 50000 == 0) {
                const std::string large(3 << 20, static_cast<char>('a' + i % 26));
                out << large;
                expected += large;
            }
        }
        return expected;
    });
}

TEST(ModelFileBuffer, TextPutInPlaceKeepsItsPlaceAmongStreamWrites) {
    // Lines put in place over several pieces, a value longer than a piece, and stream writes between.
    expectFileHoldsWhatWasWritten([](std::ostream& out) {
        std::string expected;
        for (int round = 0; round < 3; ++round) {
            out << "Model {\n";
            expected += "Model {\n";
            MdlOutput text(out);
            for (int i = 0; i < 100000; ++i) {
                const std::string line = "  Line " + std::to_string(round) + " " + std::to_string(i) + "\n";
                text << line;
                expected += line;
                if (i == 40000) {
                    const std::string large((3 << 20) + round, static_cast<char>('a' + round));
                    text << large << '\n';
                    expected += large + '\n';
                }
            }
            text.flush();
            out << "}\n";
            expected += "}\n";
        }
        return expected;
    });
}

TEST(ModelFileBuffer, LeftUnflushedItStopsAndWritesNothingMore) {
    // A run that stops half-way (cancelled, too large) drops the buffer; the file is never committed.
    TempDir dir;
    ReplacingFile file(dir / "model.mdl");
    ASSERT_TRUE(file.open());
    {
        ModelFileBuffer buffer(file);
        std::ostream out(&buffer);
        out << std::string(5 << 20, 'x');
    }
    file.abandon();
    EXPECT_FALSE(fileExists(dir / "model.mdl"));
}

} // namespace
