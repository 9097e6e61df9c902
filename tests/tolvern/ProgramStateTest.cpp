// C's state that outlives a call: a static variable of a function is one store for the whole program,
// shared by every call of the function, and every variable of the file a function uses has its store at
// the model's root, starting at the value C gives it.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef KELVANE_EXE

namespace {

// The model job on one source file.
ModelJob convertSource(const TempDir& dir, const std::string& source) {
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / "src/s.c", source);
    return runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
}

// A root memory as the writer puts it: only its name, place and priority differ from one to the next.
std::string rootMemory(const std::string& name, const std::string& position, int priority,
                       const std::string& store, const std::string& initialValue) {
    return "BlockType                  DataStoreMemory\n"
           "      Name                       \"" + name + "\"\n"
           "      Ports                      [0, 0]\n"
           "      Position                   " + position + "\n"
           "      Priority                   \"" + std::to_string(priority) + "\"\n"
           "      DataStoreName              \"" + store + "\"\n"
           "      ReadBeforeWriteMsg         \"warning\"\n"
           "      WriteAfterWriteMsg         \"warning\"\n"
           "      WriteAfterReadMsg          \"warning\"\n"
           "      InitialValue               \"" + initialValue + "\"\n"
           "      RTWStateStorageClass       \"Auto\"\n"
           "      VectorParams1D             on\n"
           "      ShowAdditionalParam        off\n"
           "    ";
}

// The InitialValue of each memory of the store.
std::vector<std::string> initialValuesOf(const std::string& model, const std::string& store) {
    std::vector<std::string> values;
    for (const std::string& block : blocksOf(model, "DataStoreMemory", store)) {
        const std::string key = "InitialValue               \"";
        const size_t at = block.find(key) + key.size();
        values.push_back(block.substr(at, block.find('"', at) - at));
    }
    return values;
}

// tick() called twice in one call of twice() counts to 3 in C: the model must not give each call
// subsystem a counter of its own. A variable of the file already named like the shared store keeps its
// name.
TEST(ProgramState, AStaticVariableIsOneStoreThatEveryCallShares) {
    TempDir dir;
    const ModelJob job = convertSource(dir, "int tick_n = 7;\n"
                                            "int tick(void)\n{\n    static int n = 2;\n    n = n + 1;\n"
                                            "    return n + tick_n;\n}\n"
                                            "int twice(void)\n{\n    return tick() + tick();\n}\n");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(warningLines(job.tolvern.err), std::vector<std::string>());
    EXPECT_EQ(blocksOf(job.model, "DataStoreMemory", "tick_n_2"),
              std::vector<std::string>{rootMemory("DataStore#8", "[125, 105, 155, 125]", 2, "tick_n_2", "2")});
    EXPECT_EQ(initialValuesOf(job.model, "tick_n"), std::vector<std::string>{"7"});
    EXPECT_TRUE(blocksOf(job.model, "DataStoreMemory", "n").empty());
    // twice() holds two calls of tick(), each reading and writing the one store.
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "tick_n_2").size(), 2u);
    EXPECT_TRUE(blocksOf(job.model, "DataStoreRead", "n").empty());
    EXPECT_TRUE(blocksOf(job.model, "DataStoreWrite", "n").empty());
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

// Each variable of the file starts where C starts it; one only read inside a condition has its store too.
TEST(ProgramState, VariablesOfTheFileStartAtCsInitialValue) {
    TempDir dir;
    const ModelJob job = convertSource(dir, "const int k_gain = 5;\n"
                                            "int limit = 100, spare;\n"
                                            "static int below = -3;\n"
                                            "char letter = 'A';\n"
                                            "int braced = {9};\n"
                                            "double half = 0.5;\n"
                                            "int mode = 1;\n"
                                            "enum { LOW = -2, HIGH = 3 };\n"
                                            "int level = LOW, steps[3] = {-HIGH, (LOW)};\n"
                                            "int scale(int x)\n{\n    spare = x;\n"
                                            "    return x * k_gain + limit + below + letter + braced;\n}\n"
                                            "double halve(double x)\n{\n    return x * half;\n}\n"
                                            "int pick(int u)\n{\n    if (mode == 1)\n        return u;\n"
                                            "    return -u;\n}\n"
                                            "int step(int i)\n{\n    return steps[i] + level;\n}\n");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(warningLines(job.tolvern.err), std::vector<std::string>());
    const std::pair<const char*, const char*> cases[] = {
        {"k_gain", "5"}, {"limit", "100"}, {"spare", "0"},  {"below", "-3"},
        {"letter", "65"}, {"braced", "9"}, {"half", "0.5"}, {"mode", "1"},
        {"level", "-2"},  {"steps", "[-3 -2 0]"},
    };
    for (const auto& [store, value] : cases)
        EXPECT_EQ(initialValuesOf(job.model, store), std::vector<std::string>{value}) << store;
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

TEST(ProgramState, AVariableOfTheFileWithoutConstantInitialValueIsReported) {
    TempDir dir;
    // The table is read inside the Selector the converter makes; the warning still names the C function.
    const ModelJob job = convertSource(dir, "int base = 4;\nint *where = &base;\nint table[2] = {sizeof(int), 2};\n"
                                            "int unset(void)\n{\n    return where == 0;\n}\n"
                                            "int pick(int i)\n{\n    return table[i];\n}\n");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(warningLines(job.tolvern.err),
              (std::vector<std::string>{"warning: \"s_pick.svg\" (function pick): the variable \"table\" of the "
                                        "file starts at 0 in the model: C's initial value is no constant the "
                                        "converter can read",
                                        "warning: \"s_unset.svg\" (function unset): the variable \"where\" of the "
                                        "file starts at 0 in the model: C's initial value is no constant the "
                                        "converter can read"}));
    EXPECT_EQ(initialValuesOf(job.model, "where"), std::vector<std::string>{"0"});
    EXPECT_EQ(initialValuesOf(job.model, "table"), std::vector<std::string>{"zeros(1,2)"});
}

// A list in braces gives its values: a scalar's one value, an array's elements (those it leaves out 0),
// stored where C initialises an automatic variable and the initial value of a static one. The
// initialisers share their line with the statements after them: only the comment that closes an
// initialiser tells its boxes apart, so a static's write on that line stays a write.
TEST(ProgramState, AnInitialiserListGivesItsValues) {
    TempDir dir;
    const ModelJob job = convertSource(
        dir, "int lut(int i) { int t[3] = {4, 5, 6}; return t[1] + i; }\n"
             "int scal(int i) { int x = {7}; return x + i; }\n"
             "int st(int i) { static int u = {9}; static int v[3] = {4, 5}; return u + v[1] + i; }\n"
             "int later(int i) { static int n; n = 5; return n + i; }\n"
             "int open(int i) { int w[] = {3, 4}; return w[1] + i; }\n");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    EXPECT_EQ(warningLines(job.tolvern.err), std::vector<std::string>());
    EXPECT_EQ(initialValuesOf(job.model, "t"), std::vector<std::string>{"[0 0 0]"});
    EXPECT_EQ(initialValuesOf(job.model, "x"), std::vector<std::string>{"0"});
    EXPECT_EQ(initialValuesOf(job.model, "st_u"), std::vector<std::string>{"9"});
    EXPECT_EQ(initialValuesOf(job.model, "st_v"), std::vector<std::string>{"[4 5 0]"});
    EXPECT_EQ(initialValuesOf(job.model, "later_n"), std::vector<std::string>{"0"});
    EXPECT_EQ(initialValuesOf(job.model, "w"), std::vector<std::string>{"[0 0]"});
    EXPECT_EQ(blocksOf(job.model, "DataStoreWrite", "later_n").size(), 1u);
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

// A list whose values the analyser does not draw (a structure's, a list of lists, an array's list of
// more than numbers, an array of more elements than it draws one by one) is a write fed by nothing: it is
// reported and no such block may stay.
TEST(ProgramState, AnInitialiserListNotDrawnIsReportedAndLeavesNoBlockWithoutType) {
    TempDir dir;
    const ModelJob job =
        convertSource(dir, "struct pair { int a; int b; };\n"
                           "int sp(int i) { struct pair q = {1, 2}; return i; }\n"
                           "int grid(int i) { static int m[2][2] = {{1, 2}, {3, 4}}; return i; }\n"
                           "int read(int i) { int r[2] = {i, 2}; return r[1]; }\n"
                           "int wide(int i) { int b[300] = {1}; return b[0] + i; }\n");
    ASSERT_EQ(job.failure, "");
    ASSERT_EQ(job.tolvern.exitCode, 0);
    const std::string list = "is a list in braces, whose values the diagram does not show: the model does not "
                             "give them to the variable";
    EXPECT_EQ(warningLines(job.tolvern.err),
              (std::vector<std::string>{
                  "warning: \"s_grid.svg\" (function grid): the array \"m\" has more than one dimension: the "
                  "model keeps it in a memory that holds one value starting at 0, not its elements",
                  "warning: \"s_grid.svg\" (function grid): the initialiser of the variable \"m\" " + list,
                  "warning: \"s_read.svg\" (function read): the initialiser of the variable \"r\" " + list,
                  "warning: \"s_sp.svg\" (function sp): the initialiser of the variable \"q\" " + list,
                  "warning: \"s_wide.svg\" (function wide): the initialiser of the variable \"b\" " + list}));
    EXPECT_EQ(job.model.find("BlockType                  DataStore\n"), std::string::npos);
    EXPECT_EQ(initialValuesOf(job.model, "grid_m"), std::vector<std::string>{"0"});
    EXPECT_EQ(modelProblems(job.model), std::vector<std::string>());
}

} // namespace

#endif
