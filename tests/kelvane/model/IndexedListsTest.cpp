// The model's lists that look up without walking: instance lists that remove in constant time and the
// index by name over a block's lists, which must answer as a walk from the front would.
#include "RWTPtrDlist.h"
#include "model/KoInstanceList.h"
#include "model/KoNameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct Named {
    std::string name;
};

struct NameOf {
    std::string_view operator()(const Named* item) const { return item->name; }
};

std::vector<int> values(const KoInstanceList<int>& list) {
    std::vector<int> listed;
    for (int* item : list)
        listed.push_back(*item);
    return listed;
}

} // namespace

TEST(KoInstanceList, KeepsCreationOrderAndRemovesAnyEntry) {
    int a = 1, b = 2, c = 3;
    KoInstanceList<int> list;
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.append(&b); // listed once only
    EXPECT_EQ(list.entries(), 3u);
    EXPECT_EQ(list.remove(&b), &b);
    EXPECT_EQ(list.remove(&b), nullptr);
    EXPECT_FALSE(list.contains(&b));
    EXPECT_TRUE(list.contains(&c));
    EXPECT_EQ(values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.first(), &a);
    list.remove(&a);
    list.remove(&c);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.first(), nullptr);
}

TEST(KoNameIndex, AnswersAsAWalkFromTheFront) {
    std::vector<Named> items(40);
    RWTPtrDlist<Named> list;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].name = "n" + std::to_string(i % 30); // n0..n9 twice
        list.append(&items[i]);
    }
    KoNameIndex<Named, NameOf> index;
    EXPECT_EQ(index.find(list, "n5"), &items[5]);
    EXPECT_EQ(index.find(list, "missing"), nullptr);

    // Appended items are taken in; an earlier item of the same name still wins.
    Named late{"late"};
    Named again{"n5"};
    list.append(&late);
    list.append(&again);
    EXPECT_EQ(index.find(list, "late"), &late);
    EXPECT_EQ(index.find(list, "n5"), &items[5]);

    // Any other change makes the index look at the whole list again.
    list.remove(&items[5]);
    EXPECT_EQ(index.find(list, "n5"), &items[35]);
    list.prepend(&again);
    EXPECT_EQ(index.find(list, "n5"), &again);
    list.clear();
    EXPECT_EQ(index.find(list, "n5"), nullptr);
}

// A list assigned from another must not pass for the list the index last saw, even when both grew to the
// same length by appending.
TEST(KoNameIndex, AnAssignedListIsANewList) {
    std::vector<Named> items(20);
    RWTPtrDlist<Named> first;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].name = "n" + std::to_string(i);
        first.append(&items[i]);
    }
    RWTPtrDlist<Named> second(first);
    Named onlyInSecond{"y"};
    second.append(&onlyInSecond);
    KoNameIndex<Named, NameOf> index;
    EXPECT_EQ(index.find(second, "y"), &onlyInSecond);
    Named onlyInFirst{"z"};
    first.append(&onlyInFirst);
    second = first;
    EXPECT_EQ(index.find(second, "z"), &onlyInFirst);
    EXPECT_EQ(index.find(second, "y"), nullptr);
}
