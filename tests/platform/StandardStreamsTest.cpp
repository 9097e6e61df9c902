// The standard streams at the level of their descriptors: a text written around a stream's buffer keeps its
// place among the stream's own texts, a failed write is given up, and a process started without one of its
// standard descriptors gets the null device there, so that no file it opens takes the descriptor's place.
#include "FileProbe.h"
#include "StandardStreams.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

TEST(StandardStreams, TextWrittenAroundTheBufferKeepsItsPlace) {
    TestSupport::ScratchFolder scratch("standard-streams");
    const std::string path = (scratch.path() / "log").string();
    std::FILE* stream = std::fopen(path.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    static char buffer[1 << 10];
    std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    std::fputs("held in the buffer, ", stream);
    const std::string piece(3 * sizeof buffer, 'p');
    StandardStreams::writeAround(stream, piece);
    std::fputs(", after", stream);
    std::fclose(stream);
    EXPECT_EQ(TestSupport::readFile(path), "held in the buffer, " + piece + ", after");
}

TEST(StandardStreams, AFailedWriteIsGivenUp) {
    std::FILE* stream = std::fopen("/dev/full", "w");
    ASSERT_NE(stream, nullptr);
    StandardStreams::writeAround(stream, std::string(1 << 20, 't'));
    std::fclose(stream);
}

TEST(StandardStreams, AMissingDescriptorGetsTheNullDevice) {
    // The child runs the test again from the start: threads of other tests do not come into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int missing = 0; missing <= 2; ++missing) {
        EXPECT_EXIT(
            {
                ::close(missing);
                StandardStreams::openMissing();
                const int next = ::open("/dev/zero", O_RDONLY);
                std::_Exit(FileProbe::isNullDevice(missing) && next > 2 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "descriptor " << missing;
    }
}
