// The background writer: items reach the write function in the order handed over, whether the thread is
// woken for each or for a batch, a failure is reported by the next wait only, the handing side waits at the
// bound, and dropped items are never written.
#include "BackgroundWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Woken for every item, for a batch of a few, and for batches larger than the bound lets wait: the
// handing side that reaches the bound, and the wait, wake the writer all the same.
class BackgroundWriterBatches : public ::testing::TestWithParam<size_t> {};

TEST_P(BackgroundWriterBatches, ItemsAreWrittenInOrderAndAFailureIsReportedOnce) {
    std::vector<std::string> written; // touched by the writing thread only until the wait
    BackgroundWriter<std::string> writer(
        [&](std::string& item) {
            written.push_back(item);
            return item != "bad";
        },
        // A bound of a few items, so the handing side waits for the writer now and then.
        64, GetParam());
    std::vector<std::string> expected;
    for (int n = 0; n < 500; ++n) {
        std::string item = n == 250 ? "bad" : std::to_string(n);
        expected.push_back(item);
        writer.hand(item, item.size() * 8);
    }
    EXPECT_FALSE(writer.waitAllWritten());
    EXPECT_EQ(written, expected);

    writer.hand("good", 4);
    EXPECT_TRUE(writer.waitAllWritten());
    EXPECT_EQ(written.back(), "good");
}

INSTANTIATE_TEST_SUITE_P(EachItemOrBatches, BackgroundWriterBatches, ::testing::Values(1, 7, 1000));

// A writer woken for 32 numbers at a time that notes each number it writes in `written`.
BackgroundWriter<int> batchWriter(std::vector<int>& written) {
    return BackgroundWriter<int>(
        [&written](int& item) {
            written.push_back(item);
            return true;
        },
        1000, 32);
}

// Items fewer than a batch are written when the writer goes away, without a wait.
TEST(BackgroundWriterTest, ItemsShortOfABatchAreWrittenAtTheEnd) {
    std::vector<int> written;
    {
        BackgroundWriter<int> writer = batchWriter(written);
        for (int n = 0; n < 5; ++n)
            writer.hand(n, 1);
    }
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(BackgroundWriterTest, DroppedItemsAreNeverWritten) {
    std::mutex mutex;
    std::condition_variable changed;
    bool firstTaken = false;
    bool released = false;
    std::vector<int> written;
    {
        BackgroundWriter<int> writer(
            [&](int& item) {
                std::unique_lock<std::mutex> lock(mutex);
                firstTaken = true;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
                written.push_back(item);
                return true;
            },
            1000);
        writer.hand(1, 1);
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return firstTaken; });
        }
        writer.hand(2, 1);
        writer.hand(3, 1);
        writer.dropWaiting();
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
    EXPECT_EQ(written, std::vector<int>{1});
}

// Items of a batch not yet due are dropped unwritten, and the items handed afterwards are written.
TEST(BackgroundWriterTest, AfterADropTheNextItemsAreWritten) {
    std::vector<int> written;
    BackgroundWriter<int> writer = batchWriter(written);
    for (int n = 0; n < 3; ++n)
        writer.hand(n, 1);
    writer.dropWaiting();
    writer.hand(7, 1);
    writer.hand(8, 1);
    EXPECT_TRUE(writer.waitAllWritten());
    EXPECT_EQ(written, (std::vector<int>{7, 8}));
}

} // namespace
