/*
 * Checks NumberTable, a map from 64-bit keys to values, for stable addresses, look-ups that add
 * nothing and copies that are independent. operator[] makes an entry when the key is new, while
 * find() gives null.
 */
#include "conversion/NumberTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(NumberTable, EntriesStayWhereTheyAreWhileTheTableGrows) {
    // Keys as the element index makes them: a system's number high, a kind and a node number low.
    NumberTable<int> table;
    std::vector<int*> made;
    std::vector<uint64_t> keys;
    // System 1 with number 2 gives 0x14E00000002. The low 32 bits repeat in all 50 systems, so
    // keys must be told apart by their high bits too.
    for (uint64_t system = 0; system < 50; ++system)
        for (uint64_t number = 0; number < 100; ++number)
            keys.push_back(system << 40 | uint64_t{'N'} << 32 | number);
    // The two extreme keys are ordinary ones: a table that used either to mark a free slot would
    // lose it.
    keys.push_back(0);
    keys.push_back(UINT64_MAX);
    for (size_t i = 0; i < keys.size(); ++i) {
        int& value = table[keys[i]];
        value = static_cast<int>(i);
        made.push_back(&value);
    }
    EXPECT_EQ(table.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_NE(table.find(keys[i]), nullptr) << keys[i];
        EXPECT_EQ(&table.find(keys[i])->second, made[i]) << keys[i];
        EXPECT_EQ(&table[keys[i]], made[i]) << keys[i];
        EXPECT_EQ(*made[i], static_cast<int>(i));
    }
    // Neither key was added: the systems end at 49, and 1 lacks the kind bits.
    EXPECT_EQ(table.find(uint64_t{50} << 40), nullptr);
    EXPECT_EQ(table.find(1), nullptr);
    EXPECT_EQ(table.size(), keys.size()) << "a look-up of a key that is there makes no entry";
}

TEST(NumberTable, AReservedTableAndACopyWorkAsAnyOther) {
    NumberTable<int> table;
    EXPECT_EQ(table.find(0), nullptr) << "nothing is found in a table that never held a key";
    table.reserve(1000);
    table[0] = 7;
    table[8] = 8;
    NumberTable<int> copy = table;
    copy[0] = 10;
    copy[3] = 3;
    EXPECT_EQ(table.find(0)->second, 7);
    EXPECT_EQ(table.find(3), nullptr);
    EXPECT_EQ(copy.find(0)->second, 10);
    EXPECT_EQ(copy.find(8)->second, 8);
    // The value 8 is equal in both tables, so the addresses must show that the copy has its own
    // entry.
    EXPECT_NE(copy.find(8), table.find(8));
    table = copy;
    EXPECT_EQ(table.find(3)->second, 3);
    EXPECT_NE(table.find(3), copy.find(3));
}
