// The diagrams draw an enumerator by its name; the analyser hands each source's enumerators over beside
// them, and the model compares and computes with their values: in case labels, constant boxes and the
// operands of conditions and calls.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef KELVANE_EXE

namespace {

const char* const SOURCE = "enum colour { RED, GREEN = 5, BLUE };\n"
                           "int h(int x)\n{\n    return x + 1;\n}\n"
                           "int pick(int c)\n{\n    int r;\n    r = GREEN;\n    if (c == BLUE)\n"
                           "        r = r + h(RED);\n    switch (c) {\n    case RED:\n    case BLUE:\n"
                           "        r = 1;\n        break;\n    case 'x':\n        r = 2;\n    }\n    return r;\n}\n";

TEST(EnumeratorValues, EveryEnumeratorTheDiagramsNameIsItsValue) {
    TempDir dir;
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / "src/s.c", SOURCE);
    const ModelJob job = runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(readFile(dir / "out/m/SVG/s.enumerators"), "RED\t0\nGREEN\t5\nBLUE\t6\n");
    EXPECT_EQ(warningLines(job.tolvern.err), std::vector<std::string>());
    EXPECT_NE(job.model.find("CaseConditions             \"{[0,6],120}\"\n"), std::string::npos) << job.model;
    EXPECT_NE(job.model.find("Value                      \"5\"\n"), std::string::npos);
    // No store stands for an enumerator: nothing would write it.
    for (const char* name : {"RED", "GREEN", "BLUE"}) {
        EXPECT_TRUE(blocksOf(job.model, "DataStoreRead", name).empty()) << name;
        EXPECT_TRUE(blocksOf(job.model, "DataStoreMemory", name).empty()) << name;
        EXPECT_EQ(job.model.find("\"" + std::string(name) + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());

    // Diagrams drawn before the analyser handed enumerators over still convert: the labels stay text, and
    // are warned of.
    std::filesystem::remove(dir / "out/m/SVG/s.enumerators");
    const RunResult older =
        runTolvern({dir / "out/m/SVG", dir / "out/m.mdl", "input_files"}, dir / "out");
    EXPECT_EQ(older.exitCode, 0);
    EXPECT_EQ(warningLines(older.err),
              (std::vector<std::string>{
                  "warning: \"s_pick.svg\" (function pick): the case label \"RED\" of the switch is no number; the "
                  "SwitchCase block holds it as text, which matches nothing",
                  "warning: \"s_pick.svg\" (function pick): the case label \"BLUE\" of the switch is no number; the "
                  "SwitchCase block holds it as text, which matches nothing"}));
}

} // namespace

#endif
