// The project's C programs that print their results, drawn by the analyser and converted: whatever
// statements they hold, the model is sound and nothing is left unconverted.
#include "TestSupport.h"

#include <gtest/gtest.h>

#ifdef KELVANE_EXE

namespace {

TEST(CorpusModel, EveryProgramConvertsIntoASoundModel) {
    TempDir dir;
    const ModelJob job =
        runModelJob(KELVANE_EXE, std::string(FIXTURE_DIR) + "/kelvane/corpus", "corpus", dir.path());
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0) << job.tolvern.out;
    EXPECT_GT(job.diagrams.size(), 50u);
    EXPECT_EQ(job.tolvern.out.find("not converted"), std::string::npos) << job.tolvern.out;
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
    for (const char* type : {"If", "SwitchCase", "Switch", "WhileIterator"})
        EXPECT_NE(job.model.find(std::string("BlockType                  ") + type + "\n"), std::string::npos)
            << type;
    // Every loop is built whole, popcount's `v &= v - 1` step too.
    EXPECT_EQ(job.tolvern.err.find("for loop "), std::string::npos) << job.tolvern.err;
}

} // namespace

#endif
