// Inputs meant to break the analyser: files that never end, huge tokens, very long and very deeply nested
// expressions. Each run ends with a normal result or a clear error and the usual exit code, never with a
// crash. The inputs are generated here, not stored.
#include "DriverTestSupport.h"
#include "Process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A run whose standard output and error (the parser's trace) are not kept: some of these traces are
// hundreds of megabytes.
int runKelvaneQuietly(const fs::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{KELVANE_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Process::RunOptions options;
    options.workingFolder = folder.string();
    options.outputPath = "/dev/null";
    options.errorPath = "/dev/null";
    return Process::run(argv, options);
}

std::string sumOfTerms(int terms) {
    std::string text = "int f(int a)\n{\n    return a";
    for (int i = 1; i < terms; ++i)
        text += " + a";
    return text + ";\n}\n";
}

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace

struct RefusedInput {
    const char* name;
    std::vector<std::string> arguments; // "@" stands for the scratch folder
    const char* message;
};

// Inputs that are read whole must be ordinary files: a device or a pipe never ends.
TEST(HostileInput, InputsThatAreNoRegularFilesAreRefused) {
    ScratchFolder folder;
    fs::path pipe = folder / "pipe.c";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder / "dir.c");
    const RefusedInput cases[] = {
        {"device source", {"-f", "/dev/zero", ""}, "Error : file /dev/zero is not a regular file.\n"},
        {"pipe source", {"-f", "pipe.c", ""}, "Error : file pipe.c is not a regular file.\n"},
        {"folder source", {"-f", "dir.c", ""}, "Error : file dir.c is not a regular file.\n"},
        {"device settings",
         {"-b", "/dev/zero", "lib.c", "x", "-p", "-n"},
         "Error : settings file /dev/zero is not a regular file.\n"},
    };
    for (const RefusedInput& c : cases) {
        KelvaneRun run = runKelvane(folder.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, c.message) << c.name;
        EXPECT_FALSE(fs::exists(folder / "__vandor_return.txt")) << c.name;
    }
}

// A source that is named in the settings form but cannot be read is reported where syntax errors are.
TEST(HostileInput, SourceThatIsADeviceIsListedAsAnError) {
    ScratchFolder folder;
    fs::create_directories(folder / "models" / "m" / "WORK");
    fs::create_symlink("/dev/zero", folder / "models" / "m" / "WORK" / "zero.c");
    writeFile(folder / "m.bm",
              "[modelName]\nName=m\n[modelFolder]\nDir=" + (folder / "models").string() + "\n");
    KelvaneRun run = runKelvane(folder.path(), {"-b", (folder / "m.bm").string(), "zero.c", "x", "-p", "-n"});
    EXPECT_EQ(run.exitCode, 0);
    std::string source = (folder / "models" / "m" / "WORK" / "zero.c").string();
    EXPECT_NE(readFile(folder / "error_list.txt")
                  .find(source + "(0):Error : file " + source + " is not a regular file.\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "__vandor_return.txt"));
}

// The scanner reads a token longer than its buffer without scanning it again from its start for every
// refill.
TEST(HostileInput, IdentifierOfFourMebibytesIsRead) {
    ScratchFolder folder;
    std::string name(4 << 20, 'v');
    writeFile(folder / "long.c", "int " + name + ";\nint main(void)\n{\n    return 0;\n}\n");
    EXPECT_EQ(runKelvaneQuietly(folder.path(), {"-f", "long.c", ""}), 0);
    EXPECT_NE(readFile(folder / "long.cnew").find(" int " + name + " ;"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "__vandor_return.txt"));
}

// One long sum is laid out in time linear in the cells of its diagram; a longer one is refused with a
// clear error rather than exhausting the stack of every stage that walks it.
TEST(HostileInput, LongSumsAreAnalysedOrRefused) {
    {
        ScratchFolder folder;
        writeFile(folder / "sum.c", sumOfTerms(1000));
        EXPECT_EQ(runKelvaneQuietly(folder.path(), {"-f", "sum.c", ""}), 0);
        EXPECT_TRUE(fs::exists(folder / "__vandor_return.txt"));
        EXPECT_TRUE(fs::exists(folder / "sum_f.svg"));
    }
    for (int terms : {1002, 10000, 20000}) {
        ScratchFolder folder;
        writeFile(folder / "sum.c", sumOfTerms(terms));
        KelvaneRun run = runKelvane(folder.path(), {"-f", "sum.c", ""});
        EXPECT_EQ(run.exitCode, 0) << terms;
        EXPECT_NE(run.err.find("kelvane: sum.c(3): expression nested deeper than 1000 levels\n"),
                  std::string::npos)
            << terms;
        EXPECT_TRUE(readFile(folder / "error_list.txt")
                        .starts_with(ansi("以下の行でエラーが発生しました。\nsum.c(3):")))
            << terms;
        EXPECT_FALSE(fs::exists(folder / "__vandor_return.txt")) << terms;
    }
}

// The longest sums each statement takes, as the README lists them: an assignment is one level more than
// its value, a return, a condition or an initialiser none.
TEST(HostileInput, EachStatementTakesTheLongestSumListed) {
    struct Limit {
        const char* before;
        const char* after;
        int longest;
    };
    const Limit limits[] = {{"    return ", ";\n", 1000},
                            {"    int x;\n    x = ", ";\n    return x;\n", 999},
                            {"    int x = ", ";\n    return x;\n", 1000},
                            {"    if (", ")\n        return 1;\n    return 0;\n", 1000}};
    for (const Limit& limit : limits)
        for (int terms : {limit.longest, limit.longest + 1}) {
            std::string sum = "a";
            for (int i = 1; i < terms; ++i)
                sum += " + a";
            ScratchFolder folder;
            writeFile(folder / "sum.c", "int f(int a)\n{\n" + (limit.before + sum + limit.after) + "}\n");
            KelvaneRun run = runKelvane(folder.path(), {"-f", "sum.c", ""});
            bool refused = run.err.find("expression nested deeper than 1000 levels") != std::string::npos;
            EXPECT_EQ(refused, terms > limit.longest) << limit.before << terms;
        }
}

// Nesting deeper than the parser's stack is a syntax error, not a crash; the trace of every token, as
// deep as the parser's stack, is written through a buffer.
TEST(HostileInput, DeepNestingEnds) {
    const std::string sources[] = {
        "int f(void)\n{\n" + repeated("{", 5000) + repeated("}", 5000) + "\n}\n",
        "int f(int a)\n{\n    return " + repeated("(", 5000) + "a" + repeated(")", 5000) + ";\n}\n",
    };
    for (const std::string& source : sources) {
        ScratchFolder folder;
        writeFile(folder / "deep.c", source);
        EXPECT_EQ(runKelvaneQuietly(folder.path(), {"-f", "deep.c", ""}), 0);
        EXPECT_TRUE(fs::exists(folder / "deep.cnew"));
    }
}
