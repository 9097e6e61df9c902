// Reading the analyser's prototype list.
#include "simulation/FuncProto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// One expected parameter. The depth counts stars and array brackets together, so "double *b[]" is
// type "double" with depth 2 and "int t[10][20]" is "int" with depth 2.
struct Param {
    const char* name;
    const char* type;
    int depth;
};

// One prototype line with what the parser must report for it. Where matches is false, the other
// expectations are the empty state: no return type, depth 0 and no parameters.
struct LineCase {
    const char* line;
    const char* function;
    bool matches;
    const char* returnType;
    int returnDepth;
    std::vector<Param> params;
};

} // namespace

TEST(FuncProto, ParsesOneLine) {
    // The odd rows fix exact behaviour. "void" and an empty list each give one parameter, not
    // none. A tab is not trimmed, so it stays in the type "int\t". Commas inside the parentheses
    // of a function pointer do not split, and that whole parameter becomes the type with an empty
    // name. "ad" must not match "add".
    const LineCase cases[] = {
        {"int  add ( int a , int b )", "add", true, "int", 0, {{"a", "int", 0}, {"b", "int", 0}}},
        {"double *scale(double v[], int n)",
         "scale",
         true,
         "double",
         1,
         {{"v", "double", 1}, {"n", "int", 0}}},
        {"int main(int argc, char **argv)",
         "main",
         true,
         "int",
         0,
         {{"argc", "int", 0}, {"argv", "char", 2}}},
        {"void f(void)", "f", true, "void", 0, {{"void", "", 0}}},
        {"void f()", "f", true, "void", 0, {{"", "", 0}}},
        {"int f(int a, double *b[]) ignored after",
         "f",
         true,
         "int",
         0,
         {{"a", "int", 0}, {"b", "double", 2}}},
        {"int g(int\tx)", "g", true, "int", 0, {{"x", "int\t", 0}}},
        {"unsigned long  * * h(const char *s)", "h", true, "unsigned long", 2, {{"s", "const char", 1}}},
        {"int m(int t[10][20])", "m", true, "int", 0, {{"t", "int", 2}}},
        {"int apply(int (*cb)(int, int), int x)",
         "apply",
         true,
         "int",
         0,
         {{"", "int (*cb)(int, int)", 0}, {"x", "int", 0}}},
        {"int add(int a, int b)", "ad", false, "", 0, {}},
        {"int add int a", "add", false, "", 0, {}},
        {"", "add", false, "", 0, {}},
    };
    for (const LineCase& c : cases) {
        // The list does not exist, so the object starts empty and its results come from ParseLine
        // alone.
        FuncProto proto(c.function, "/nonexistent/list.func");
        EXPECT_EQ(proto.ParseLine(c.line), c.matches) << c.line;
        EXPECT_EQ(*proto.GetReturnType(), c.returnType) << c.line;
        EXPECT_EQ(proto.GetReturnDepth(), c.returnDepth) << c.line;
        // This has to stop the test: the loop below dereferences a pointer for each expected
        // parameter.
        ASSERT_EQ(proto.GetParamCount(), int(c.params.size())) << c.line;
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(*proto.GetParamName(int(i)), c.params[i].name) << c.line;
            EXPECT_EQ(*proto.GetParamType(int(i)), c.params[i].type) << c.line;
            EXPECT_EQ(proto.GetParamDepth(int(i)), c.params[i].depth) << c.line;
        }
        // An index past the end gives a null pointer, and a negative one gives depth 0.
        EXPECT_EQ(proto.GetParamName(int(c.params.size())), nullptr);
        EXPECT_EQ(proto.GetParamDepth(-1), 0);
    }
}

TEST(FuncProto, TakesTheFirstMatchingLineOfTheList) {
    // The process id keeps test programs running at the same time from sharing the file.
    std::string path = testing::TempDir() + "proto-" + std::to_string(::getpid()) + ".func";
    {
        // Binary mode keeps the mixed line ends as written. The inner block closes the stream, so
        // the whole list is on disk before it is read.
        std::ofstream list(path, std::ios::binary);
        list << "int other(int x)\r\n"
                "double f(double a)\r\n"
                "int f(int b, int c)\n"
                "int last(void)";
    }
    // Two lines declare f. The result must be the first, with type double and parameter a, not the
    // int version with b and c.
    FuncProto f("f", path);
    EXPECT_TRUE(f.Found());
    EXPECT_EQ(*f.GetReturnType(), "double");
    ASSERT_EQ(f.GetParamCount(), 1);
    EXPECT_EQ(*f.GetParamName(0), "a");
    // The line end "\r\n" comes back as a plain "\n".
    EXPECT_EQ(f.GetPrototypeLine(), "double f(double a)\n");

    FuncProto last("last", path);
    EXPECT_EQ(last.GetPrototypeLine(), "int last(void)"); // the last line has no line end of its own

    // A name that is not in the list leaves the object usable: the return type is an empty string
    // and not a null pointer, so callers may dereference it.
    FuncProto absent("absent", path);
    EXPECT_FALSE(absent.Found());
    EXPECT_EQ(absent.GetParamCount(), 0);
    EXPECT_EQ(*absent.GetReturnType(), "");
    EXPECT_EQ(absent.GetPrototypeLine(), "");

    // A list that cannot be opened counts as not found, without an exception.
    FuncProto missing("f", path + ".missing");
    EXPECT_FALSE(missing.Found());
    std::filesystem::remove(path);
}
