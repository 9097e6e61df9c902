// A static variable of a function is initialised once, before the program runs: its constant initialiser
// is the initial value of its data store, and no block writes it at every call.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef KELVANE_EXE

namespace {

TEST(StaticInitialValue, AConstantInitialiserIsTheMemorysInitialValue) {
    TempDir dir;
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / "src/s.c",
              "int count(int a)\n{\n    static int n = -5;\n    int k = 3;\n    n = n + a + k;\n    return n;\n}\n");
    const ModelJob job = runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(job.tolvern.err.find("warning:"), std::string::npos) << job.tolvern.err;
    // The memory sits at the model's root, named after the function, so that every call shares it.
    EXPECT_EQ(blocksOf(job.model, "DataStoreMemory", "count_n"),
              std::vector<std::string>{"BlockType                  DataStoreMemory\n"
                                       "      Name                       \"DataStore#11\"\n"
                                       "      Ports                      [0, 0]\n"
                                       "      Position                   [50, 105, 80, 125]\n"
                                       "      Priority                   \"1\"\n"
                                       "      DataStoreName              \"count_n\"\n"
                                       "      ReadBeforeWriteMsg         \"warning\"\n"
                                       "      WriteAfterWriteMsg         \"warning\"\n"
                                       "      WriteAfterReadMsg          \"warning\"\n"
                                       "      InitialValue               \"-5\"\n"
                                       "      RTWStateStorageClass       \"Auto\"\n"
                                       "      VectorParams1D             on\n"
                                       "      ShowAdditionalParam        off\n"
                                       "    "});
    // The statement writes n; the initialiser does not. The initialiser of k, no static, stays a write.
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "count_n").size(), 1u);
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "k").size(), 1u);
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

} // namespace

#endif
