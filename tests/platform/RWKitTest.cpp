/*
 * Pins the string and pointer list behaviour that callers rely on: editing through a substring,
 * and changing a list while an iterator walks it.
 */
#include "RWCString.h"
#include "RWTPtrDlist.h"

#include <gtest/gtest.h>

TEST(RWCString, EditsAndSearches) {
    RWCString s("  Hello world \n");
    EXPECT_EQ(s.strip(RWCString::both), "Hello world");
    EXPECT_EQ(s.strip(RWCString::leading), "Hello world \n");
    RWCString t("abcdef");
    // Replaces the two characters from position 1, "bc", by three, so the string grows from six to
    // seven.
    t(1, 2) = "XYZ";
    EXPECT_EQ(t, "aXYZdef");
    EXPECT_EQ(t.subString(4), "def");
    EXPECT_EQ(t.subString(99), "");
    EXPECT_EQ(t.index("Z"), 3u);
    // The two UTF-8 bytes of the accented capital stay as they are; only ASCII letters are
    // lowered.
    EXPECT_EQ(RWCString("\xC3\x89tat AbC").toLower(), "\xC3\x89tat abc");
}

TEST(RWTPtrDlist, IteratorRemovesAndInsertsWhileWalking) {
    int a = 1, b = 2, c = 3, d = 4;
    RWTPtrDlist<int> list;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    RWTPtrDlistIterator<int> it(list);
    std::vector<int> seen;
    while (int* p = it()) {
        seen.push_back(*p);
        if (p == &a) {
            EXPECT_EQ(it.remove(), &a);
        }
        if (p == &b) {
            // The walk then steps onto the inserted element before c, which gives 1, 2, 4, 3.
            it.insertAfterPoint(&d);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(list.entries(), 3u);
    EXPECT_EQ(list.first(), &b);
    EXPECT_EQ(list.at(1), &d);
    EXPECT_EQ(list.index(&c), 2u);
    EXPECT_EQ(list.remove(&a), nullptr);
    EXPECT_EQ(list.removeLast(), &c);
}
