// The project's C programs that print their results, drawn by the analyser and converted: whatever
// statements they hold, the model is sound and nothing is left unconverted.
#include "TestSupport.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "run/Converter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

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

// The records a model is held in at its peak: the parameters that only a few block types take are made for
// blocks of those types alone (a pass reading them through a block it may write would make them for every
// block), and the lines keep their points but not the pieces drawn, which only placed the branches.
TEST(CorpusModel, TheModelHeldKeepsNoRecordsItsBlocksAndLinesDoNotUse) {
    TempDir dir;
    const ModelJob job =
        runModelJob(KELVANE_EXE, std::string(FIXTURE_DIR) + "/kelvane/corpus", "corpus", dir.path());
    ASSERT_EQ(job.failure, "");
    ConverterOptions options;
    options.progressFile = dir / "progtolvern";
    options.stopFile = dir / "killtolvern";
    options.trace = false;
    options.out = &discardedText();
    std::ostringstream err;
    options.err = &err;
    Conversion* kept = nullptr;
    options.keptModel = &kept;
    ASSERT_EQ(runConverter({dir / "corpus/SVG", dir / "kept.mdl", dir / "input_files"}, options), EXIT_DONE)
        << err.str();
    ASSERT_NE(kept, nullptr);
    const std::unique_ptr<const Conversion> model(kept);

    const std::set<BlockType> takingTypeTexts = {BlockType::RelationalOperator, BlockType::Logic,
                                                 BlockType::Math, BlockType::Rounding, BlockType::Reference,
                                                 BlockType::DataTypeConversion, BlockType::ActionPort,
                                                 BlockType::Gain, BlockType::SwitchCase,
                                                 // A float's literal is a constant of its type.
                                                 BlockType::Constant,
                                                 // A sum's signs are kept as the gain of each input; an
                                                 // unsigned product computes in its type.
                                                 BlockType::Sum, BlockType::Product};
    std::set<BlockType> made;
    size_t points = 0;
    for (const Element& e : model->elements) {
        if (e.kind == BLOCK && e.block->typeTexts.present()) {
            made.insert(blockTypeOf(e.block->block_type));
            EXPECT_TRUE(takingTypeTexts.count(blockTypeOf(e.block->block_type))) << e.block->name;
        }
        if (e.kind == LINE) {
            EXPECT_TRUE(e.line->segments.empty()) << e.line->src_block << " -> " << e.line->dst_block;
            points += e.line->points.size();
        }
    }
    for (BlockType type : {BlockType::RelationalOperator, BlockType::DataTypeConversion,
                           BlockType::ActionPort, BlockType::SwitchCase})
        EXPECT_TRUE(made.count(type)) << "the corpus holds blocks of each kind that takes the parameters";
    EXPECT_GT(points, 0u);
}

} // namespace

#endif
