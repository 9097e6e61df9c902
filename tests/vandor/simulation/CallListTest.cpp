// The call list as the simulation build reads it.
#include "simulation/CallList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(CallList, SplitsTheFiveFields) {
    struct Case {
        const char* line;
        int id;
        const char* name;
        int parentId;
        const char* file;
        int lineNumber;
    } cases[] = {
        {"1,main,0,pump.c,12\r\n", 1, "main", 0, "pump.c", 12},
        {"2,read_level,1,,", 2, "read_level", 1, "", 0},
        {"3,f", 3, "f", 7, "keep.c", 9}, // missing fields keep what they held
        {"4,g,0,a.c,5,extra", 4, "g", 0, "a.c", 5},
    };
    for (const Case& c : cases) {
        // Filled before the split so that a kept value can be told from a cleared one.
        CallListFields fields;
        fields.parentId = 7;
        fields.file = "keep.c";
        fields.line = 9;
        SplitFuncListLine(c.line, fields);
        EXPECT_EQ(fields.id, c.id) << c.line;
        EXPECT_EQ(fields.name, c.name) << c.line;
        EXPECT_EQ(fields.parentId, c.parentId) << c.line;
        EXPECT_EQ(fields.file, c.file) << c.line;
        EXPECT_EQ(fields.line, c.lineNumber) << c.line;
    }
}

TEST(CallList, FindsCalleesDepthFirstOnceAndTheirFiles) {
    // The process id keeps test runs at the same time from sharing one file.
    std::string path = testing::TempDir() + "calls-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream list(path, std::ios::binary);
        // Parent 0 marks a definition with its file; other rows are calls, and their parent is the
        // id of the calling definition. So main calls f and h, f calls g, and g calls f again,
        // which makes a loop.
        list << "1,main,0,main.c,3\n"
                "2,f,1,,\n"
                "3,h,1,,\n"
                "4,f,0,f.c,1\n"
                "5,g,4,,\n"
                "6,g,0,g.c,1\n"
                "7,f,6,,\n"
                "8,h,0,f.c,9\n";
    }
    std::vector<CallListEntry> entries = ReadCallList(path);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[1].parent, "main");
    EXPECT_EQ(entries[1].file, "main.c");

    // The start name is put in by the caller. The search then goes from f down to g before h, and
    // names already found end the loop.
    std::vector<std::string> found{"main"};
    CollectCallees("main", found, entries);
    EXPECT_EQ(found, (std::vector<std::string>{"main", "f", "g", "h"}));

    std::vector<std::string> files;
    for (const std::string& name : found)
        AddDefinitionFile(name, entries, files);
    // h is defined in f.c as well, but the file is listed once.
    EXPECT_EQ(files, (std::vector<std::string>{"main.c", "f.c", "g.c"}));

    std::string mainFile;
    EXPECT_TRUE(FindMainFile(entries, mainFile));
    EXPECT_EQ(mainFile, "main.c");

    std::vector<std::string> fromF{"f"};
    CollectCallees("f", fromF, entries);
    // h is called only by main, so it is not reached from f.
    EXPECT_EQ(fromF, (std::vector<std::string>{"f", "g"}));

    EXPECT_TRUE(ReadCallList(path + ".missing").empty());
    std::string none;
    EXPECT_FALSE(FindMainFile({}, none));
    std::filesystem::remove(path);
}
