#include "FoundationTest.h"

#include "TimeStamp.h"

TEST(TimeStampTest, TextRoundTripOfALocalTime) {
    std::time_t value = 0;
    ASSERT_EQ(Time_make(&value, 2024, 2, 1, 9, 5, 3), 0);
    EXPECT_EQ(Time_toText(value), "2024/02/01-09:05:03");
    std::time_t back = 0;
    EXPECT_EQ(Time_fromText(&back, "2024/02/01-09:05:03"), 0);
    EXPECT_EQ(back, value);
    // Any single character separates, and the number reading of the string helpers applies.
    EXPECT_EQ(Time_fromText(&back, "+2024.2.1 9:5:3"), 0);
    EXPECT_EQ(back, value);
}

TEST(TimeStampTest, TextWithFewerThanSixNumbersStoresNothing) {
    for (const char* text : {"2024/02/01-09:05", "2024/02/01-09:05:", "", "2024"}) {
        std::time_t value = 42;
        EXPECT_EQ(Time_fromText(&value, text), 2) << text;
        EXPECT_EQ(value, 42) << text;
    }
}

TEST(TimeStampTest, MonthAbbreviationIsEnglishWhateverTheLocale) {
    std::time_t value = 0;
    ASSERT_EQ(Time_make(&value, 2024, 2, 1, 9, 5, 3), 0);
    EXPECT_EQ(Time_format(value, "%d %n %Y"), "01 Feb 2024");
    EXPECT_EQ(Time_format(value, "100%%n"), "100%n");
}

TEST(TimeStampTest, BuildStampFromTheCompilerDateAndTime) {
    EXPECT_EQ(Time_fromBuildDate("Aug 16 2013", "10:11:12", "%y.%m.%d"), "13.08.16");
    // An unknown month counts as 13 and carries into January of the next year.
    EXPECT_EQ(Time_fromBuildDate("Xyz 16 2013", "10:11:12", "%y.%m.%d"), "14.01.16");
}
