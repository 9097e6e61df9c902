// Splitting the harness's mailslot messages.
#include "simulation/MailslotMessage.h"

#include <gtest/gtest.h>

TEST(MailslotMessage, SplitsRecords) {
    struct Case {
        std::string message;
        std::vector<std::pair<std::string, double>> samples;
    } cases[] = {
        {std::string("a,1.500000", 11), {{"a", 1.5}}},
        {"a,1.500000;b,-2.000000", {{"a", 1.5}, {"b", -2.0}}},
        {"return,0.000000", {{"return", 0.0}}},
        {"a,x", {{"a", 0.0}}},                         // a value that is no number gives 0
        {"a,1;nocomma;b,2", {{"a", 1.0}, {"b", 2.0}}}, // a record without value is left out
        {"", {}},
        {std::string("a,1\0b,2", 7), {{"a", 1.0}}}, // the text ends at its NUL
    };
    for (const Case& c : cases) {
        std::vector<Sample> samples = SplitMessage(MessageText(c.message));
        ASSERT_EQ(samples.size(), c.samples.size()) << c.message;
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].name, c.samples[i].first) << c.message;
            EXPECT_EQ(samples[i].value, c.samples[i].second) << c.message;
        }
    }
}

TEST(MailslotMessage, EndEndsTheRun) {
    EXPECT_TRUE(IsEndMessage(std::string("end", 4)));
    EXPECT_TRUE(IsEndMessage("end"));
    EXPECT_FALSE(IsEndMessage("end;a,1"));
    EXPECT_FALSE(IsEndMessage("ended"));
    EXPECT_FALSE(IsEndMessage(""));
}
