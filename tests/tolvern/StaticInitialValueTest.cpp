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
    EXPECT_EQ(blocksOf(job.model, "DataStoreMemory", "n"),
              std::vector<std::string>{"BlockType                  DataStoreMemory\n"
                                       "          Name                       \"DataStore#2\"\n"
                                       "          Ports                      [0, 0]\n"
                                       "          Position                   [110, 553, 140, 573]\n"
                                       "          DataStoreName              \"n\"\n"
                                       "          ReadBeforeWriteMsg         \"warning\"\n"
                                       "          WriteAfterWriteMsg         \"warning\"\n"
                                       "          WriteAfterReadMsg          \"warning\"\n"
                                       "          InitialValue               \"-5\"\n"
                                       "          RTWStateStorageClass       \"Auto\"\n"
                                       "          VectorParams1D             on\n"
                                       "          ShowAdditionalParam        off\n"
                                       "        "});
    // The statement writes n; the initialiser does not. The initialiser of k, no static, stays a write.
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "n").size(), 1u);
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "k").size(), 1u);
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

} // namespace

#endif
