/*
 * Pins down the string class by example: parts clamp instead of failing, searches return a
 * zero-based index or -1, and edits change the string in place.
 */
#include "mfc/CString.h"

#include <gtest/gtest.h>

TEST(CString, PartsClampToTheString) {
    CString s("model.bm");
    EXPECT_EQ(s.Left(5), "model");
    EXPECT_EQ(s.Left(99), "model.bm");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(2), "bm");
    EXPECT_EQ(s.Right(99), "model.bm");
    EXPECT_EQ(s.Mid(6), "bm");
    EXPECT_EQ(s.Mid(2, 3), "del");
    // Nine characters are asked for at index 7 of an eight-character string, so one is left.
    EXPECT_EQ(s.Mid(7, 9), "m");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, SearchAndCompare) {
    CString s("a/b/c.svg");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find("c.s"), 4);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    // The earliest position of either character wins: 'c' is at 4, '.' at 5.
    EXPECT_EQ(s.FindOneOf(".c"), 4);
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
}

TEST(CString, EditingInPlace) {
    CString s("  on \t");
    EXPECT_EQ(s.Trim(), "on");
    CString t("a.b.c");
    EXPECT_EQ(t.Replace(".", "::"), 2);
    EXPECT_EQ(t, "a::b::c");
    // Returns the number removed, four colons here.
    EXPECT_EQ(t.Remove(':'), 4);
    EXPECT_EQ(t, "abc");
    t.MakeUpper();
    EXPECT_EQ(t, "ABC");
    // "ABC" becomes "AxBC", then loses its first character.
    t.Insert(1, "x");
    t.Delete(0, 1);
    EXPECT_EQ(t, "xBC");
    CString f;
    f.Format("%s_%d_%.1f", "k", 7, 2.5);
    EXPECT_EQ(f, "k_7_2.5");
    f.AppendFormat("|%c", 'z');
    EXPECT_EQ(f, "k_7_2.5|z");
    EXPECT_EQ(CString("a") + "b" + CString("c") + 'd', "abcd");
}
