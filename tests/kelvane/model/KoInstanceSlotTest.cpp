// Instance lists of classes that keep their own list position: creation order through removals and the
// closing of holes, walks that survive removals and appends, and copies that are new instances.
#include "model/KoInstanceList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Listed {
    explicit Listed(int v) : value(v) {}
    KoInstanceSlot<Listed> instanceSlot_;
    int value;
};

std::vector<int> values(const KoInstanceList<Listed>& list) {
    std::vector<int> listed;
    for (Listed* item : list)
        listed.push_back(item->value);
    return listed;
}

} // namespace

TEST(KoInstanceSlot, KeepsCreationOrderWhileHolesAreClosed) {
    std::vector<Listed> items;
    for (int i = 0; i < 100; ++i)
        items.emplace_back(i);
    KoInstanceList<Listed> list;
    for (Listed& item : items)
        list.append(&item);
    list.append(&items[5]); // listed once only
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (i % 4 == 3)
            expected.push_back(i);
        else
            EXPECT_EQ(list.remove(&items[i]), &items[i]);
    EXPECT_EQ(list.remove(&items[0]), nullptr);
    EXPECT_EQ(list.entries(), 25u);
    EXPECT_EQ(values(list), expected);
    EXPECT_EQ(list.first(), &items[3]);
    EXPECT_FALSE(list.contains(&items[4]));
    EXPECT_TRUE(list.contains(&items[99]));
    // Listed again after its removal, an object comes last.
    list.append(&items[0]);
    expected.push_back(0);
    EXPECT_EQ(values(list), expected);
    for (int value : expected)
        list.remove(&items[value]);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.first(), nullptr);
}

TEST(KoInstanceSlot, WalkSurvivesRemovalsAndReachesAppendedEntries) {
    std::vector<Listed> items;
    for (int i = 0; i < 10; ++i)
        items.emplace_back(i);
    Listed late(10);
    KoInstanceList<Listed> list;
    for (Listed& item : items)
        list.append(&item);
    std::vector<int> seen;
    for (Listed* item : list) {
        seen.push_back(item->value);
        if (item->value == 2) {
            // Most of the list goes during the walk: no entry may move under it.
            for (int i = 0; i < 9; ++i)
                if (i != 2 && i != 7)
                    list.remove(&items[i]);
            list.append(&late);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 7, 9, 10}));
    EXPECT_EQ(values(list), (std::vector<int>{2, 7, 9, 10}));
    // With no walk under way the holes are closed at the next removal.
    list.remove(&items[2]);
    EXPECT_EQ(values(list), (std::vector<int>{7, 9, 10}));
    std::vector<Listed*> copied(list.begin(), list.end());
    EXPECT_EQ(copied, (std::vector<Listed*>{&items[7], &items[9], &late}));
}

TEST(KoInstanceSlot, CopyOfAListedObjectIsNotListed) {
    Listed original(1);
    KoInstanceList<Listed> list;
    list.append(&original);
    Listed copy(original);
    EXPECT_FALSE(list.contains(&copy));
    list.append(&copy);
    EXPECT_EQ(values(list), (std::vector<int>{1, 1}));
    copy = original; // assignment keeps each object's own place
    EXPECT_EQ(list.remove(&copy), &copy);
    EXPECT_TRUE(list.contains(&original));
}
