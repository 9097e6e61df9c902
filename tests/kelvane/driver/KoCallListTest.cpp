/*
 * Checks how function headers and calls are numbered and linked. Each new entry takes the next
 * number; a header has parent 0, and a call's parent is the latest header still in the list.
 * Taking back the last entry frees its number, which is how a prototype, first recorded like a
 * definition, leaves no trace.
 */
#include "building/KoCallList.h"

#include <gtest/gtest.h>

namespace {

std::string record(const KoCallListEntry& entry) {
    return std::to_string(entry.id) + "," + entry.name.str() + "," + std::to_string(entry.parent) + "," +
           entry.file.str();
}

std::vector<std::string> records(const KoCallList& list) {
    std::vector<std::string> all;
    for (const KoCallListEntry& entry : list.entries())
        all.push_back(record(entry));
    return all;
}

} // namespace

// int g(int);  int f(int a) { ... g(a) ... }  int g(int b) { ... }
TEST(KoCallList, PrototypeGivesItsNumberBack) {
    KoCallList list;
    list.addFunction("g", "prog.c", 1);
    list.removeLast();
    list.addFunction("f", "prog.c", 1);
    list.addCall("g", 1);
    list.addFunction("g", "prog.c", 1);
    EXPECT_EQ(records(list), (std::vector<std::string>{"1,f,0,prog.c", "2,g,1,", "3,g,0,prog.c"}));
}

TEST(KoCallList, CallsAfterATakenBackHeaderBelongToTheCallerBefore) {
    KoCallList list;
    list.addFunction("f", "a.c", 1);
    list.addCall("g", 1);
    list.addFunction("h", "b.c", 1);
    // With h gone, f is the caller again, so k gets parent 1 and the freed number 3.
    list.removeLast();
    list.addCall("k", 1);
    list.addFunction("m", "a.c", 1);
    list.addCall("f", 1);
    EXPECT_EQ(records(list),
              (std::vector<std::string>{"1,f,0,a.c", "2,g,1,", "3,k,1,", "4,m,0,a.c", "5,f,4,"}));
}

TEST(KoCallList, TakingBackACallKeepsTheCaller) {
    KoCallList list;
    // Taking back from an empty list does nothing; the next entry is still number 1.
    list.removeLast();
    list.addFunction("f", "a.c", 1);
    list.addCall("g", 1);
    list.removeLast();
    list.addCall("h", 1);
    EXPECT_EQ(records(list), (std::vector<std::string>{"1,f,0,a.c", "2,h,1,"}));
}

TEST(KoCallList, TextNamesTheFileWithoutItsFolder) {
    KoCallList list;
    // Both backslash and slash count as folder separators.
    list.addFunction("main", "c:\\m\\WORK\\prog.c", 3);
    list.addCall("init", 5);
    list.addFunction("init", "/home/u/m/WORK/init.c", 8);
    list.addFunction("local", "local.c", 12);
    EXPECT_EQ(list.text(), "1,main,0,prog.c,3\n2,init,1,,5\n3,init,0,init.c,8\n4,local,0,local.c,12\n");
}

TEST(KoCallList, ListPathFollowsTheModel) {
    EXPECT_EQ(KoCallList::listPath("", ""), "temp.txt");
    EXPECT_EQ(KoCallList::listPath("", "/m"), "temp.txt");
    EXPECT_EQ(KoCallList::listPath("car", "/m"), "/m/car/car.txt");
}
