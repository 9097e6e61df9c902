/*
 * Checks NameTable, a map from strings to values whose entries keep their addresses as it grows.
 * entry() finds or makes an entry, while find() makes none and gives null for an unknown name.
 * Copies must own separate entries and keep the order in which they were made.
 */
#include "conversion/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Pointers taken at each insertion are compared only after all 5000, so any growth that moved
// entries would show up here.
TEST(NameTable, EntriesStayWhereTheyAreWhileTheTableGrows) {
    NameTable<int> table;
    std::vector<NameTable<int>::Entry*> made;
    for (int i = 0; i < 5000; ++i) {
        NameTable<int>::Entry& entry = table.entry("X#" + std::to_string(i));
        entry.second = i;
        made.push_back(&entry);
    }
    EXPECT_EQ(table.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "X#" + std::to_string(i);
        EXPECT_EQ(table.find(name), made[static_cast<size_t>(i)]) << name;
        EXPECT_EQ(&table.entry(name), made[static_cast<size_t>(i)]) << name;
        EXPECT_EQ(made[static_cast<size_t>(i)]->second, i);
    }
    EXPECT_EQ(table.find("X#5000"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(table.size(), 5000u) << "a look-up of a name that is there makes no entry";
}

// The empty string is a key like any other, found once entry("") has made it; reserve() must
// change neither look-ups nor the size, which counts entries and not room.
TEST(NameTable, TheEmptyNameAndAReservedTableWorkAsAnyOther) {
    NameTable<int> table;
    EXPECT_EQ(table.find("a"), nullptr) << "nothing is found in a table that never held a name";
    table.reserve(1000);
    table.entry("").second = 7;
    table.entry("a").second = 8;
    ASSERT_NE(table.find(""), nullptr);
    EXPECT_EQ(table.find("")->second, 7);
    EXPECT_EQ(table.find("a")->second, 8);
    EXPECT_EQ(table.size(), 2u);
}

TEST(NameTable, ACopyHoldsEntriesOfItsOwn) {
    NameTable<int> table;
    table.entry("a").second = 1;
    table.entry("b").second = 2;
    NameTable<int> copy = table;
    copy.entry("a").second = 10;
    copy.entry("c").second = 3;
    EXPECT_EQ(table.find("a")->second, 1);
    EXPECT_EQ(table.find("c"), nullptr);
    EXPECT_EQ(copy.find("a")->second, 10);
    EXPECT_EQ(copy.find("b")->second, 2);
    // b has the same value in both tables, so only the addresses can tell a shared entry from a
    // copied one.
    EXPECT_NE(copy.find("b"), table.find("b"));
    // Assignment over a filled table must bring c across, again as an entry of its own.
    table = copy;
    EXPECT_EQ(table.find("c")->second, 3);
    EXPECT_NE(table.find("c"), copy.find("c"));
}

// The copy grows from 1000 to 3000 entries after its pointers were taken, so stable addresses must
// hold for copied entries as well as for those made by entry().
TEST(NameTable, ACopyOfManyEntriesKeepsThemWhereTheyAreWhileItGrows) {
    NameTable<int> table;
    for (int i = 0; i < 1000; ++i)
        table.entry("X#" + std::to_string(i)).second = i;
    NameTable<int> copy = table;
    std::vector<NameTable<int>::Entry*> copied;
    for (int i = 0; i < 1000; ++i)
        copied.push_back(copy.find("X#" + std::to_string(i)));
    for (int i = 1000; i < 3000; ++i)
        copy.entry("X#" + std::to_string(i)).second = i;
    std::vector<int> visited;
    copy.forEach([&visited](NameTable<int>::Entry& entry) { visited.push_back(entry.second); });
    ASSERT_EQ(visited.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "X#" + std::to_string(i);
        ASSERT_NE(copy.find(name), nullptr) << name;
        EXPECT_EQ(copy.find(name)->second, i) << name;
        EXPECT_EQ(visited[static_cast<size_t>(i)], i) << "entries are visited in the order they were made";
        // Only the first 1000 names were in the table when it was copied; later ones have no
        // earlier pointer to compare with.
        if (i < 1000) {
            EXPECT_EQ(copy.find(name), copied[static_cast<size_t>(i)]) << name;
            EXPECT_NE(copy.find(name), table.find(name)) << name;
        }
    }
    EXPECT_EQ(table.size(), 1000u);
}
