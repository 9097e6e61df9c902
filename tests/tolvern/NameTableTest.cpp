#include "conversion/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_NE(copy.find("b"), table.find("b"));
    table = copy;
    EXPECT_EQ(table.find("c")->second, 3);
    EXPECT_NE(table.find("c"), copy.find("c"));
}
