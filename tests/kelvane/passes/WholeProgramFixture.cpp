/*
 * Builds a program twice with gcc, from its prepared sources and from what kelvane makes of them,
 * and compares how the two run. The helpers in front turn folders into programs and programs into
 * test parameters. The fixture works in a scratch folder, against which relative names such as
 * source or control.c are resolved. checkKeepsMeaning prepares, builds, optimises, builds again
 * and compares, then optimises the results once more to see that they stay as they are. Its later
 * steps read files that earlier ones wrote, so their order is fixed.
 */
#include "WholeProgramFixture.h"

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include <algorithm>
#include <regex>

namespace fs = std::filesystem;
using namespace TestSupport;

// GoogleTest finds this function by its name and argument type and describes a failing parameter
// with it; without it the bytes of the structure would be printed.
void PrintTo(const PassRun& run, std::ostream* os) {
    *os << run.program.name << " " << run.letters;
}

// The pump program with the letters ev gives pump_ev. GoogleTest takes letters, digits and
// underscores alone, so the stem of a source file must keep to them.
std::string passRunName(const ::testing::TestParamInfo<PassRun>& info) {
    return info.param.program.name + "_" + info.param.letters;
}

std::vector<fs::path> cFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // directory_iterator throws on a folder that does not exist.
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".c")
                files.push_back(entry.path());
    // directory_iterator promises no order; sorting gives the tests the same order on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<WholeProgram> programsIn(const fs::path& folder, bool prepared, const std::string& prefix) {
    std::vector<WholeProgram> programs;
    for (const fs::path& source : cFiles(folder))
        programs.push_back({prefix + source.stem().string(), {source}, {}, prepared});
    return programs;
}

WholeProgram pumpExample() {
    const fs::path pump = fs::path(EXAMPLES_DIR) / "pump";
    return {"pump", {pump / "control.c", pump / "sensors.c", pump / "station.c"}, {pump}, false};
}

std::vector<PassRun> passRuns(const std::vector<WholeProgram>& programs,
                              const std::vector<std::string>& letters) {
    // The letters vary fastest: two programs with three letter strings give six runs, the first
    // program's three in front.
    std::vector<PassRun> all;
    for (const WholeProgram& program : programs)
        for (const std::string& each : letters)
            all.push_back({program, each});
    return all;
}

namespace {

// Whether no pass reported a change: each sweep ran each registered pass exactly once.
::testing::AssertionResult nothingChanged(const std::string& trace) {
    static const std::regex maxDepth("MaxDepth = ([0-9]+)");
    // Both counts run over the whole trace, which may hold several files and sweeps: two sweeps
    // that announce 3 passes expect 6 runs. A pass that runs again after a change lifts the count
    // above that.
    size_t expected = 0;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), maxDepth); it != std::sregex_iterator();
         ++it)
        expected += std::stoul((*it)[1]);
    size_t ran = 0;
    for (size_t at = trace.find("CurDepth("); at != std::string::npos; at = trace.find("CurDepth(", at + 1))
        ++ran;
    if (ran == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ran << " pass runs for " << expected << " passes";
}

std::vector<std::string> c89Check(const std::string& file) {
    // The option -x c is needed for the optimised files: they end in .cnew, which gcc would not
    // take for C source.
    return {"gcc", "-std=c89", "-pedantic-errors", "-fsyntax-only", "-x", "c", file};
}

bool compilesAsC89(const std::string& file) {
    return runProgram(c89Check(file)).exitCode == 0;
}

} // namespace

void WholeProgramFixture::SetUp() {
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
}

void WholeProgramFixture::TearDown() {
    // The scratch folder is left here, before the fixture's destructor gets to folder_.
    fs::current_path(previous_);
    if (HasFailure())
        folder_.keep();
}

bool WholeProgramFixture::optimise(const std::vector<std::string>& files, const std::string& letters,
                                   std::string& trace) {
    for (const std::string& file : files) {
        // The first file that fails ends the loop, and an error_list.txt counts as failure even
        // when the exit code is 0. The checks are EXPECT because ASSERT cannot leave a function
        // that returns a bool.
        RunResult run = runProgram({KELVANE_EXE, "-f", file, letters});
        EXPECT_EQ(run.exitCode, 0) << file;
        EXPECT_FALSE(fs::exists("error_list.txt")) << file << ": " << readFile("error_list.txt");
        if (run.exitCode != 0 || fs::exists("error_list.txt"))
            return false;
        trace += run.out;
    }
    return true;
}

void WholeProgramFixture::checkKeepsMeaning() {
    const WholeProgram& program = GetParam().program;
    const std::string& letters = GetParam().letters;
    std::vector<std::string> prepared;
    for (const fs::path& source : program.sources) {
        // The folder of the source is dropped from the name, so the sources of one program need
        // different stems.
        std::string name = source.stem().string() + ".c";
        if (program.prepared) {
            fs::copy_file(source, name);
        } else {
            // As the workbench prepares sources: preprocessed, comments kept.
            std::vector<std::string> argv = {"gcc", "-E", "-C", "-P"};
            for (const fs::path& folder : program.includeFolders)
                argv.push_back("-I" + folder.string());
            // For the pump example this gives gcc -E -C -P -I<pump> <pump>/control.c -o control.c.
            argv.insert(argv.end(), {source.string(), "-o", name});
            RunResult run = runProgram(argv);
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        prepared.push_back(name);
    }
    std::vector<std::string> build = {"gcc", "-w", "-o", "source"};
    build.insert(build.end(), prepared.begin(), prepared.end());
    RunResult built = runProgram(build);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    RunResult expected = runProgram({"./source"});
    ASSERT_EQ(expected.exitCode, 0);

    std::string trace;
    ASSERT_TRUE(optimise(prepared, letters, trace));
    std::vector<std::string> optimised;
    std::string optimisedText;
    for (const std::string& name : prepared) {
        // The optimised text of control.c is read from control.cnew.
        optimised.push_back(name + "new");
        optimisedText += "--- " + name + "new\n" + readFile(name + "new");
    }
    // The option -x c holds for the files that follow it, so it must stand before them.
    std::vector<std::string> buildOptimised = {"gcc", "-w", "-o", "optimised", "-x", "c"};
    buildOptimised.insert(buildOptimised.end(), optimised.begin(), optimised.end());
    built = runProgram(buildOptimised);
    ASSERT_EQ(built.exitCode, 0) << built.err << optimisedText;
    RunResult actual = runProgram({"./optimised"});
    EXPECT_EQ(actual.exitCode, expected.exitCode);
    EXPECT_EQ(actual.out, expected.out) << optimisedText;

    // What C89 takes in the sources it takes in the optimised sources.
    for (const std::string& name : prepared)
        if (compilesAsC89(name)) {
            RunResult strict = runProgram(c89Check(name + "new"));
            EXPECT_EQ(strict.exitCode, 0) << name << "new:\n" << strict.err;
        }

    // The analyser reads its optimised sources back, and the same passes over them find nothing more
    // to do: they print again as they are.
    std::vector<std::string> second;
    for (const std::string& name : prepared) {
        // The second run gets copies under new names: it writes again_control.cnew and leaves
        // control.cnew as it was for the comparison at the end.
        fs::copy_file(name + "new", "again_" + name);
        second.push_back("again_" + name);
    }
    std::string secondTrace;
    ASSERT_TRUE(optimise(second, letters, secondTrace));
    EXPECT_TRUE(nothingChanged(secondTrace)) << optimisedText;
    for (const std::string& name : prepared)
        EXPECT_EQ(readFile("again_" + name + "new"), readFile(name + "new")) << name;
}
