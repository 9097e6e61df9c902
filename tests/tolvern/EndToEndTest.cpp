#include "run/Converter.h"
#include "MdlReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string FIXTURES = std::string(FIXTURE_DIR) + "/tolvern";

void expectSound(const std::string& model, const std::string& what) {
    std::string error;
    std::unique_ptr<MdlSection> tree = parseMdl(model, error);
    ASSERT_TRUE(tree) << what << ": " << error;
    for (const std::string& problem : checkMdl(*tree))
        ADD_FAILURE() << what << ": " << problem;
}

// One function's diagram: ten statements total = 3 + total - 3 and q = total (a branch of the same read),
// each followed by calls of the given functions with the argument total.
std::string largeModelDiagram(const std::vector<int>& callees) {
    const std::string rect = "<rect x=\"52\" y=\"101\" width=\"30\" height=\"21\" style=\"fill:white\"/>";
    std::string body = "<svg width=\"1\" height=\"1\">\n<!--declare,static,int,total-->\n";
    std::string links;
    int n = 0;
    auto node = [&n] { return std::to_string(++n); };
    for (int s = 0; s < 10; ++s) {
        const std::string id = "l0r0w1h1x0y0|big|" + std::to_string(s);
        const std::string total = node(), three = node(), sum = node(), r = node(), q = node();
        body += nodeGroup("P" + total + id, rect, {"total", "CallVar"});
        body += nodeGroup("S" + three + id, rect, {"3", "Cste"});
        body += nodeGroup("S" + sum + id, rect, {"+", "-", "SUM", "Sum"});
        body += nodeGroup("P" + r + id, rect, {"total", "CallVar"});
        body += nodeGroup("S" + q + id, rect, {"q", "CallVar"});
        const std::string trunk = node();
        links += linkGroup("L" + trunk + "P" + total + "a1p0S" + sum + "a0p0", {{82, 111, 97, 111}});
        links += linkGroup("L" + node() + "L" + trunk + "a1p1S" + q + "a0p0",
                           {{90, 111, 90, 150}, {90, 150, 97, 150}}, true);
        links += linkGroup("L" + node() + "S" + three + "a1p0S" + sum + "a0p1",
                           {{82, 140, 90, 140}, {90, 140, 90, 116}, {90, 116, 97, 116}});
        links += linkGroup("L" + node() + "S" + sum + "a1p0P" + r + "a0p0", {{172, 111, 187, 111}});
    }
    for (int callee : callees)
        body += nodeGroup(
            "S" + node() + "l0r0w3h2x0y0|big|10",
            "<rect x=\"52\" y=\"133\" width=\"120\" height=\"42\" style=\"fill:white\"/>\n"
            "<rect x=\"52\" y=\"133\" width=\"120\" height=\"21\" style=\"fill:yellow\"/>\n<text>f" +
                std::to_string(callee) +
                "</text>\n<line x1=\"1\" y1=\"1\" x2=\"1\" y2=\"2\"/>\n<line x1=\"2\" y1=\"1\" "
                "x2=\"2\" y2=\"2\"/>\n<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>\n<rect "
                "x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>\n<text>Param 1</text>\n<text>total</text>",
            {"CallFx"});
    return body + links + "</svg>\n";
}

class GoldenModel : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenModel, MatchesTheReviewedFileByteForByte) {
    const std::string fixture = FIXTURES + "/" + GetParam();
    TempDir dir;
    RunResult run = runTolvern({fixture + "/svg", dir / "model.mdl", fixture + "/input_files"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string model = readFile(dir / "model.mdl");
    EXPECT_EQ(model, readFile(fixture + "/expected.mdl"));
    expectSound(model, GetParam());
    EXPECT_NE(run.out.find("printing ... "), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 5), "done\n");
}

// "recursion": functions that call themselves and are called from main, one of them named "fibonacci_1"
// as if its diagram drew the body of a statement; their returns in bodies are joined into branches, or kept
// through a result store where one is nested in a loop.
// "conditional": a call that changes a variable of the file on the right of &&, and a division in a value
// of ?:, each in an action subsystem run only where C computes it and joined by a Merge; a break inside an
// if within a case, which clears the case's store that guards the rest of the case body.
// "else_if_effects": an else if whose condition calls a function that counts its calls, built as an else
// output of the first If that runs an action subsystem holding the If of the rest of the chain.
// "shared_subscript": `ring[i++ & 3u] += v >> (unsigned char)(v & 7)`, whose element read hands the place
// it computed, stepping i once, to the element write on a second port; the right shift divides by 2 to the
// power of a count cast to unsigned char.
// "float_literal": `a * 0.1f` and `f == 0.3f`, float literals that are the floats nearest their digits and
// constants of type single, so that the product is rounded to a float and the comparison compares floats.
// "unsigned_choice": `c ? 1u : -1`, whose -1 is converted to uint32 before the Switch, and `c ? bump() : -1`,
// whose -1 is converted inside its action subsystem, before the Merge.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenModel,
                         ::testing::Values("expressions", "calls", "branches", "if", "else_if_chain",
                                           "switch_default", "switch_no_default", "question", "while",
                                           "do_while", "for", "nested", "loop_exit", "recursion",
                                           "conditional", "else_if_effects", "shared_subscript",
                                           "float_literal", "unsigned_choice"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A call that holds itself is told once for each place the model holds it, in the order the model holds
// them, while the model is printed; the caller of a warned function is told after.
TEST(EndToEnd, RecursiveCallsAreToldWhileTheModelIsPrinted) {
    const std::string fixture = FIXTURES + "/recursion";
    TempDir dir;
    RunResult run = runTolvern({"--no-trace", fixture + "/svg", dir / "model.mdl", fixture + "/input_files"},
                               dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string told =
        "modifying ... done\nprinting ... \n"
        "warning: \"recursion_first_root_10.svg\" (function first_root): subsystem \"first_root\" contains "
        "itself (a recursive call); written empty\n"
        "warning: \"recursion_fibonacci_1.svg\" (function fibonacci): subsystem \"fibonacci_1\" contains "
        "itself (a recursive call); written empty\n"
        "warning: \"recursion_fibonacci_1.svg\" (function fibonacci): subsystem \"fibonacci_1#2\" contains "
        "itself (a recursive call); written empty\n"
        "done\n"
        "warning: \"recursion_main.svg\" (function main): the call of \"first_root\" (line 24) runs the model "
        "of a function warned about; this function's model may differ from its C as that one's does\n";
    EXPECT_TRUE(run.err.ends_with(told)) << run.err;
    EXPECT_TRUE(run.out.ends_with("modifying ... done\nprinting ... done\n")) << run.out;
}

TEST(EndToEnd, TheStopFileCancelsBeforeAnyDiagram) {
    const std::string fixture = FIXTURES + "/expressions";
    TempDir dir;
    writeFile(dir / "killtolvern", "");
    RunResult run = runTolvern({fixture + "/svg", dir / "model.mdl", fixture + "/input_files"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "[tolvern version 1.0.23]\n\"" + fixture + "/svg/calc_main.svg\" converting ... canceled\n");
    // The parser's trace is on the error stream too; the progress texts stand there in the same order.
    EXPECT_NE(run.err.find("[tolvern version 1.0.23]\n"), std::string::npos);
    EXPECT_NE(run.err.find("\"" + fixture + "/svg/calc_main.svg\" converting ... canceled\n"), std::string::npos);
    EXPECT_FALSE(fileExists(dir / "model.mdl"));
    EXPECT_FALSE(fileExists(dir / "progtolvern"));
}

TEST(EndToEnd, ControlStatementsConvertWithoutWarnings) {
    const std::string fixture = FIXTURES + "/branches";
    TempDir dir;
    RunResult run = runTolvern({fixture + "/svg", dir / "model.mdl", fixture + "/input_files"}, dir.path());
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    EXPECT_NE(readFile(dir / "model.mdl").find("BlockType                  WhileIterator"),
              std::string::npos);
    EXPECT_NE(run.err.find("Starting parse"), std::string::npos);
}

// With the trace on, each message keeps its place in it: a refused diagram's syntax error stands where the
// parser met the bad token, before the error recovery; a warning of the model comes from the action of a
// reduction, between the reduction's line and the stack line after it; each file's trace comes whole before
// its "done".
TEST(EndToEnd, TheTraceKeepsEachMessageInItsPlace) {
    const std::string fixture = FIXTURES + "/trace";
    TempDir dir;
    writeFile(dir / "input_files", "refused.svg\naccepted.svg\n");
    RunResult run = runTolvern({fixture, dir / "model.mdl", dir / "input_files"}, dir.path());
    const std::string refused = readFile(fixture + "/refused.trace");
    const std::string reading = "Reading a token: ";
    const size_t met = refused.find(reading + "Next token is 34 ('\"')\nError");
    ASSERT_NE(met, std::string::npos);
    const size_t split = met + reading.size();
    const std::string expected = "\"" + fixture + "/refused.svg\" converting ... " + refused.substr(0, split) +
                                 "\n YYERROR : \tBISON error\n\nparse error\n" + refused.substr(split) +
                                 "done\n\"" + fixture + "/accepted.svg\" converting ... " +
                                 readFile(fixture + "/accepted.trace") + "done\n";
    const size_t warning = run.err.find("\nwarning: \"accepted.svg\" (function accepted): ");
    ASSERT_NE(warning, std::string::npos) << run.err;
    const size_t afterWarning = run.err.find('\n', warning + 1) + 1;
    EXPECT_TRUE(run.err.substr(0, warning).ends_with("-> end_tag\n")) << run.err;
    EXPECT_TRUE(run.err.substr(afterWarning).starts_with("state stack now ")) << run.err;
    const std::string trace = run.err.substr(0, warning) + run.err.substr(afterWarning);
    EXPECT_NE(trace.find(expected), std::string::npos) << run.err;
}

// A caller that keeps standard error as a log of the messages leaves the parser's trace out; the model and
// the warnings stay the same.
TEST(EndToEnd, WithoutTraceStandardErrorHoldsTheWarningsAndTheProgressOnly) {
    const std::string fixture = FIXTURES + "/branches";
    TempDir traced, quiet;
    RunResult full =
        runTolvern({fixture + "/svg", traced / "model.mdl", fixture + "/input_files"}, traced.path());
    RunResult run = runTolvern(
        {"--no-trace", fixture + "/svg", quiet / "model.mdl", fixture + "/input_files"}, quiet.path());
    EXPECT_EQ(run.exitCode, full.exitCode);
    EXPECT_EQ(run.out, full.out);
    EXPECT_EQ(run.err.find("Starting parse"), std::string::npos);
    std::string warnings;
    std::istringstream lines(full.err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("warning: ", 0) == 0)
            warnings += line + "\n";
    std::string quietWarnings;
    std::istringstream quietLines(run.err);
    for (std::string line; std::getline(quietLines, line);)
        if (line.rfind("warning: ", 0) == 0)
            quietWarnings += line + "\n";
    EXPECT_EQ(quietWarnings, warnings);
    // Besides the warnings, standard error holds the progress texts.
    EXPECT_NE(run.err.find("modifying ... done\nprinting ... done\n"), std::string::npos) << run.err;
}

// Started with standard error closed, the converter traces nothing, as for the null device, and none of
// the files it opens takes the closed descriptor's place and the trace with it; a trace that cannot be
// written (a full device) is lost and the run goes on. Either way the progress file and the model are those
// of a run without the trace.
TEST(EndToEnd, AStandardErrorClosedOrFullTakesTheTraceNowhere) {
    const std::string fixture = FIXTURES + "/branches";
    TempDir quiet;
    RunResult reference = runTolvern({"--no-trace", fixture + "/svg", quiet / "model.mdl", fixture + "/input_files"},
                                     quiet.path());
    for (const std::string redirection : {"2>&-", "2>/dev/full"}) {
        TempDir dir;
        RunResult run = TestSupport::runProgram({"sh", "-c", "exec \"$0\" \"$@\" " + redirection, TOLVERN_EXE,
                                                 fixture + "/svg", dir / "model.mdl", fixture + "/input_files"},
                                                dir.path(), {"SOURCE_DATE_EPOCH=1700000000", "TZ=UTC"});
        EXPECT_EQ(run.exitCode, reference.exitCode) << redirection;
        EXPECT_EQ(run.out, reference.out) << redirection;
        EXPECT_EQ(readFile(dir / "progtolvern"), readFile(quiet / "progtolvern")) << redirection;
        EXPECT_EQ(readFile(dir / "model.mdl"), readFile(quiet / "model.mdl")) << redirection;
    }
}

// Every folder of diagrams that the analyser's own golden files hold converts into a sound model.
TEST(EndToEnd, TheAnalysersDiagramsGiveSoundModels) {
    const fs::path root = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<fs::path> folders;
    if (fs::exists(root))
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".svg" &&
                std::find(folders.begin(), folders.end(), entry.path().parent_path()) == folders.end())
                folders.push_back(entry.path().parent_path());
    ASSERT_FALSE(folders.empty()) << "no diagrams of the analyser under " << root;
    for (const fs::path& folder : folders) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".svg")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        TempDir dir;
        std::string list;
        for (const std::string& name : names)
            list += name + "\n";
        writeFile(dir / "input_files", list);
        RunResult run = runTolvern({folder.string(), dir / "model.mdl", dir / "input_files"}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << folder << "\n" << run.out;
        expectSound(readFile(dir / "model.mdl"), folder.string());
    }
}

// A model of 200 functions calling one another as a tree, with shared values drawn as branching connections.
TEST(EndToEnd, ALargeModelConvertsSoundly) {
    TempDir dir;
    fs::create_directory(dir / "svg");
    const int functions = 200;
    std::string list;
    for (int f = 0; f < functions; ++f) {
        const std::string name = "big_f" + std::to_string(f) + ".svg";
        list += name + "\n";
        std::vector<int> callees;
        for (int c : {2 * f + 1, 2 * f + 2})
            if (c < functions)
                callees.push_back(c);
        writeFile(dir / ("svg/" + name), largeModelDiagram(callees));
    }
    writeFile(dir / "input_files", list);
    // In process and without the parser's trace, which would write some hundred megabytes.
    ConverterOptions options;
    options.progressFile = dir / "progtolvern";
    options.stopFile = dir / "killtolvern";
    options.trace = false;
    std::ostringstream out;
    options.out = &out;
    options.err = &out;
    const auto start = std::chrono::steady_clock::now();
    const int code = runConverter({dir / "svg", dir / "model.mdl", dir / "input_files"}, options);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, 0) << out.str();
    RecordProperty("seconds", std::to_string(seconds));
    const std::string model = readFile(dir / "model.mdl");
    expectSound(model, "large model");
    EXPECT_NE(model.find("Name                       \"f199\""), std::string::npos);
}

} // namespace
