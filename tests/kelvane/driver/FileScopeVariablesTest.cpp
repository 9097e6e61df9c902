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
    // A pointer has no arithmetic type; a table's is its elements'.
    EXPECT_EQ(readFile(model.svg / "file_scope.globals"), "k_gain\t\t5\tint\n"
                                                          "limit\t\t100\tint\n"
                                                          "plain\t\t\tint\n"
                                                          "half\t\t-0.5\tdouble\n"
                                                          "given\t\t3\tint\n"
                                                          "table\t[3]\t{4,5,6}\tint\n"
                                                          "grid\t[2][3]\t\tint\n"
                                                          "scalar\t\t{7}\tint\n"
                                                          "where\t\t&plain\t\n"
                                                          "\tresult\tf\tint\n");
}

// The diagrams name basic types only: the analyser resolves qualifiers, typedef names (through one another)
// and enumerations to the arithmetic type C computes in (an enumeration with no negative value is stored
// as an unsigned int), for the variables of the file, the typedef names,
// the functions' results (those only declared too) and the functions' own variables the diagrams declare
// "void"; a structure has none.
TEST(FileScopeVariables, TypesAreHandedOverResolved) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"file_scope_types.c"});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "file_scope_types.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(model.svg / "file_scope_types.globals"), "mask\t\t15\tunsigned char\n"
                                                                "buffer\t[4]\t{1,2}\tunsigned char\n"
                                                                "current\t\tON\tunsigned int\n"
                                                                "origin\t\t\t\n"
                                                                "\ttypedef\tbyte\tunsigned char\n"
                                                                "\ttypedef\toctet\tunsigned char\n"
                                                                "\ttypedef\tpoint\t\n"
                                                                "\tresult\tscale\tdouble\n"
                                                                "\tresult\tcount\tunsigned long\n"
                                                                "\tresult\treset\tvoid\n"
                                                                "\tlocal\tscale\tb\tunsigned char\n"
                                                                "\tlocal\tscale\traw\tunsigned char\n");
}

TEST(FileScopeVariables, ASourceWithoutVariablesListsItsFunctionsOnly) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"calls.c"});
    // A list left by an earlier run of a source that had variables must not speak for it now.
    writeFile(model.svg / "calls.globals", "stale\t\t9\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "calls.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    // A function declared before its definition is listed once.
    EXPECT_EQ(readFile(model.svg / "calls.globals"), "\tresult\tg\tint\n\tresult\tf\tint\n");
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
