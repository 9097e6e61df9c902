/*
 * Covers the string functions of StrX: bounded copies, edits at the ends, searches, number
 * reading, stream search, CSV fields and a string pool. Positions are byte offsets, with StrX_npos
 * for "not found". Functions that read a part of their input return where to go on, or an empty
 * optional when nothing follows. The stream search and the pool keep state between calls, held by
 * the caller in a counter or a StrX_Mem, so the order of those calls matters.
 */
#include "FoundationTest.h"

#include "CodePage.h"
#include "StrX.h"

#include <cstring>

namespace {

using StrXTest = FoundationTest;

// "表" is the multibyte character whose Shift-JIS trail byte is a backslash; in UTF-8 it is three bytes.
const std::string hyo = "表";

} // namespace

// For the copy the size counts the terminator: 4 leaves room for "abc". A size of 0 writes nothing
// at all, not even a terminator, which is why the q must survive.
TEST_F(StrXTest, BoundedCopyAndConcatenationCut) {
    char dst[8];
    EXPECT_STREQ(StrX_cpy(dst, "abcdef", 4), "abc");
    EXPECT_STREQ(StrX_cpy(dst, "ab", 4), "ab");
    dst[0] = 'q';
    StrX_cpy(dst, "abc", 0);
    EXPECT_EQ(dst[0], 'q');

    char cat[8] = "xy";
    // For concatenation the size is the length of the result without its terminator: "xyab" is 4
    // characters and takes 5 bytes. The destination must therefore be at least one byte larger
    // than the size passed.
    EXPECT_STREQ(StrX_cat(cat, "abc", 4), "xyab");
    char full[8] = "xyz";
    EXPECT_STREQ(StrX_cat(full, "abc", 6), "xyzabc");
}

// A character is added just when it is not already last, and an empty string stays empty, so an
// empty path does not turn into "/". Cutting removes the character once and then has no effect; on
// an empty string it must do nothing.
TEST_F(StrXTest, LastCharacterEdits) {
    struct Case {
        std::string input;
        std::string added;
    } cases[] = {
        {"/a/", "/a/"},
        {"/a", "/a/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.input;
        StrX_addLastChar(s, '/');
        EXPECT_EQ(s, c.added) << c.input;
    }
    std::string s = "/a/";
    EXPECT_EQ(StrX_cutLastChar(s, '/'), "/a");
    EXPECT_EQ(StrX_cutLastChar(s, '/'), "/a");
    std::string empty;
    EXPECT_EQ(StrX_cutLastChar(empty, '/'), "");
    StrX_cutLastByte(empty);
    EXPECT_EQ(StrX_getLastByte(""), '\0');
    EXPECT_EQ(StrX_getLastByte("ab"), 'b');
    std::string head = "abcdef";
    StrX_cutHead(head, 2);
    EXPECT_EQ(head, "cdef");
}

// The character hyo takes three bytes, so b stands at offset 1 + 3 = 4. Searches for one of
// several characters return the earliest place in the text, whatever the order of the set: "cb"
// finds the b of "abc" at 1.
TEST_F(StrXTest, MultibyteCharactersAreSteppedOverWhole) {
    std::string text = "a" + hyo + "b/";
    EXPECT_TRUE(StrX_hasMultiByte(text));
    EXPECT_FALSE(StrX_hasMultiByte("plain"));
    EXPECT_EQ(StrX_findChar(text, 'b'), 1 + hyo.size());
    EXPECT_EQ(StrX_findLastChar("a/b/c", '/'), 3u);
    EXPECT_EQ(StrX_findChar("abc", 'z'), StrX_npos);
    EXPECT_EQ(StrX_findCharOf(text, "/b"), 1 + hyo.size());
    EXPECT_EQ(StrX_findByteOf("abc", "cb"), 1u);
    EXPECT_EQ(StrX_skipCharsOf("  x", " "), 2u);
    EXPECT_EQ(StrX_skipCharsOf("  ", " "), StrX_npos);

    std::string lower;
    StrX_cpyLower(lower, "AbC" + hyo);
    EXPECT_EQ(lower, "abc" + hyo);
    std::string replaced = "a.b." + hyo;
    EXPECT_EQ(StrX_replaceChar(replaced, '.', '_'), "a_b_" + hyo);
}

TEST_F(StrXTest, TrimAndReplaceAll) {
    std::string padded = " \t\r\n\v\fx y\f\v\n\r\t ";
    EXPECT_EQ(StrX_trim(padded), "x y");
    std::string text = "a b  c";
    EXPECT_EQ(StrX_replaceAll(text, " ", "%20"), "a%20b%20%20c");
    std::string grow = "aa";
    // Inserted text is not searched again; otherwise replacing "a" by "aa" would never end.
    EXPECT_EQ(StrX_replaceAll(grow, "a", "aa"), "aaaa");
    EXPECT_TRUE(StrX_isSpace('\v'));
    // -32 is the byte 0xE0 as a signed char, such as a part of a multibyte character. It must not
    // count as a blank or index a table below its start.
    EXPECT_FALSE(StrX_isSpace(-32));
    EXPECT_TRUE(StrX_isAsciiAlpha('Q'));
    EXPECT_FALSE(StrX_isAsciiAlpha('1'));
}

// The return value is the offset after the number. Signs may repeat and each minus flips the
// result, so "--5" is 5. With no digits the value is set to 0, replacing the 99, and the offset is
// 0.
TEST_F(StrXTest, SignedIntegerReading) {
    struct Case {
        std::string text;
        int value;
        size_t end;
    } cases[] = {
        {"12/", 12, 2}, {"+7", 7, 2}, {"-5", -5, 2}, {"--5", 5, 3}, {"+-3x", -3, 3}, {"x", 0, 0},
    };
    for (const Case& c : cases) {
        int value = 99;
        EXPECT_EQ(StrX_scanSignedInt(c.text, value), c.end) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// The counter holds how many key bytes matched at the end of the last piece, and must be 0 when a
// new stream begins. Results count from the start of the current piece, so a key that began
// earlier gives a negative number: two bytes of "-->" in the first piece give -2.
TEST_F(StrXTest, StreamSearchCarriesAPartialMatchIntoTheNextPiece) {
    int partial = 0;
    EXPECT_EQ(StrX_searchStream("ab--", "-->", true, partial), std::nullopt);
    EXPECT_EQ(partial, 2);
    EXPECT_EQ(StrX_searchStream(">cd", "-->", true, partial), -2);

    partial = 0;
    EXPECT_EQ(StrX_searchStream("x--", "-->", true, partial), std::nullopt);
    // "x---" ends with "--" as well: the key began one byte before the second piece.
    EXPECT_EQ(StrX_searchStream("->", "-->", true, partial), -1);

    partial = 0;
    // With the flag false, case is ignored, so "end" is found at offset 2.
    EXPECT_EQ(StrX_searchStream("abEND", "end", false, partial), 2);
    EXPECT_EQ(StrX_searchStream("abEND", "end", true, partial), std::nullopt);
}

// Quotes are added for a comma, a quote or a blank at either end, since unquoted fields are
// trimmed on reading. Inner quotes are doubled. Each field is read back with ",next" behind it to
// show that reading stops at the right comma.
TEST_F(StrXTest, CsvFieldsRoundTrip) {
    struct Case {
        std::string text;
        std::string field;
    } cases[] = {
        {"plain", "plain"},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrX_toCsvField(c.text), c.field) << c.text;
        std::string back;
        std::string line = c.field + ",next";
        std::optional<std::string_view> rest = StrX_readCsvField(back, line);
        EXPECT_EQ(back, c.text) << c.field;
        // Stops the test here, because the next line reads the optional and must not do so when it
        // is empty.
        ASSERT_TRUE(rest) << c.field;
        EXPECT_EQ(*rest, "next");
    }
}

// An empty optional means that no further field follows, not that the field is empty: ",b" gives
// an empty field and the rest "b". A quote left open runs to the end, and text between a closing
// quote and the comma is dropped.
TEST_F(StrXTest, CsvFieldReading) {
    std::string field;
    EXPECT_EQ(StrX_readCsvField(field, ""), std::nullopt);
    EXPECT_EQ(field, "");
    EXPECT_EQ(StrX_readCsvField(field, ",b"), "b");
    EXPECT_EQ(field, "");
    EXPECT_EQ(StrX_readCsvField(field, "  a b  \r\n"), std::nullopt);
    EXPECT_EQ(field, "a b");
    EXPECT_EQ(StrX_readCsvField(field, "\"open"), std::nullopt);
    EXPECT_EQ(field, "open");
    EXPECT_EQ(StrX_readCsvField(field, "\"q\" junk, z"), " z");
    EXPECT_EQ(field, "q");

    // Fields are counted from 1, and an empty line has not even a first one.
    EXPECT_EQ(StrX_getCsvField("a, b ,c", 2), "b");
    EXPECT_EQ(StrX_getCsvField("a,b", 3), std::nullopt);
    EXPECT_EQ(StrX_getCsvField("", 1), std::nullopt);
}

// The caller writes a string at cur and then calls next, which moves behind its terminator. Of 8
// bytes one is reserved for the terminator, leaving 7; after "ab" the free size is 8 - 3 - 1 = 4.
// "cdef" fills the rest exactly, so there is no room for another string.
TEST_F(StrXTest, StringPoolHandsOutStringsBehindEachOther) {
    char memory[8];
    StrX_Mem pool;
    StrX_Mem_init(&pool, memory, sizeof memory);
    EXPECT_EQ(StrX_Mem_getFreeSize(&pool), 7u);
    std::strcpy(pool.cur, "ab");
    char* second = StrX_Mem_next(&pool);
    EXPECT_EQ(second, memory + 3);
    EXPECT_EQ(StrX_Mem_getFreeSize(&pool), 4u);
    std::strcpy(second, "cdef");
    Errors_Msg msg = reportedBy([&] { StrX_Mem_next(&pool); });
    EXPECT_EQ(msg.code, StrX_Err_MemEmpty);
    EXPECT_EQ(msg.message(), "アプリ内部のメモリ領域が足りません");
    StrX_Mem_clear(&pool);
    EXPECT_EQ(pool.cur, memory);
    EXPECT_STREQ(pool.cur, "");

    // A single byte holds just an empty string, so the first step already reports the pool as used
    // up.
    char one[1];
    StrX_Mem_init(&pool, one, sizeof one);
    EXPECT_EQ(reportedBy([&] { StrX_Mem_next(&pool); }).code, StrX_Err_MemEmpty);
}
