/*
 * Checks that conversion is exact both ways and gives nullopt for undecodable input, and that
 * sanitizing replaces only invalid bytes.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ConvertsShiftJisAndRejectsBrokenInput) {
    // "日本" in Shift-JIS and in UTF-8.
    const std::string sjis = "\x93\xfa\x96\x7b";
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC";
    EXPECT_EQ(CodePage::convert(sjis, "CP932", "UTF-8"), utf8);
    EXPECT_EQ(CodePage::convert(utf8, "UTF-8", "CP932"), sjis);
    // A Shift-JIS lead byte with no second byte.
    EXPECT_EQ(CodePage::convert("\x93", "CP932", "UTF-8"), std::nullopt);
    EXPECT_EQ(CodePage::convert("\xFF", "UTF-8", "UTF-16LE"), std::nullopt);
}

TEST(CodePage, SanitizesInvalidUtf8) {
    EXPECT_EQ(CodePage::sanitizeUtf8("ok \xE6\x97\xA5"), "ok \xE6\x97\xA5");
    // The literals are split because a hex escape would otherwise take in the "b".
    EXPECT_EQ(CodePage::sanitizeUtf8("a\xFF"
                                     "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A cut-off character gives one U+FFFD per byte.
    EXPECT_EQ(CodePage::sanitizeUtf8("\xE6\x97"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(CodePage::sanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
