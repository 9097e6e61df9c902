// The variables a source defines outside its functions are handed to the converter beside the diagrams,
// with their array dimensions and their initialisers as C text, and its enumerators with their values: no
// diagram draws them.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

TEST(FileScopeVariables, EachDefinedVariableIsListedWithItsInitialiser) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"file_scope.c"});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "file_scope.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    // The extern declaration without initialiser defines nothing; the static local is no variable of the
    // file.
    EXPECT_EQ(readFile(model.svg / "file_scope.globals"), "k_gain\t\t5\n"
                                                          "limit\t\t100\n"
                                                          "plain\t\t\n"
                                                          "half\t\t-0.5\n"
                                                          "given\t\t3\n"
                                                          "table\t[3]\t{4,5,6}\n"
                                                          "grid\t[2][3]\t\n"
                                                          "scalar\t\t{7}\n"
                                                          "where\t\t&plain\n");
}

TEST(FileScopeVariables, ASourceWithoutVariablesGetsAnEmptyList) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"calls.c"});
    // A list left by an earlier run of a source that had variables must not speak for it now.
    writeFile(model.svg / "calls.globals", "stale\t\t9\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "calls.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(model.svg / "calls.globals"), "");
}

// The enumerators of the file, with the values the parser counted, go beside the variables: the diagrams
// name an enumerator, never its value. Those of enumerations declared by structure and union members are
// the file's too.
TEST(FileScopeVariables, EachEnumeratorIsListedWithItsValue) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"enum_member.c", "calls.c"});
    writeFile(model.svg / "calls.enumerators", "STALE\t9\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "ALL", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(model.svg / "enum_member.enumerators"), "LOW\t0\nHIGH\t1\nOFF\t4\nON\t5\n");
    EXPECT_EQ(readFile(model.svg / "calls.enumerators"), "");
}
