// Whole programs through "kelvane -f <file> <letters>" with the assignment, if-to-conditional and
// definition passes on, alone and with every other pass (the settings form's order with all eight
// switches, and the letter forms with v, y or z): every optimised source must compile and print what
// its source prints, and a second run over it must change nothing. The programs are the corpus, the
// example, the csmith programs kept as fixtures and programs written for these passes.
#include "GccRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Program {
    std::string name;
    std::vector<fs::path> sources;
    std::vector<fs::path> includeFolders;
    bool prepared = false; // already preprocessed
};

struct LetterRun {
    Program program;
    std::string letters;
};

void PrintTo(const LetterRun& run, std::ostream* os) {
    *os << run.program.name << " " << run.letters;
}

std::vector<fs::path> cFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".c")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<LetterRun> runs() {
    const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<Program> programs;
    for (const fs::path& source : cFiles(fixtures / "corpus"))
        programs.push_back({source.stem().string(), {source}, {}, false});
    for (const fs::path& source : cFiles(fixtures / "passes2"))
        programs.push_back({source.stem().string(), {source}, {}, false});
    const fs::path pump = fs::path(EXAMPLES_DIR) / "pump";
    programs.push_back({"pump", {pump / "control.c", pump / "sensors.c", pump / "station.c"}, {pump}, false});
    for (const fs::path& source : cFiles(fixtures / "passes" / "csmith"))
        programs.push_back({"csmith_" + source.stem().string(), {source}, {}, true});
    std::vector<LetterRun> all;
    for (const Program& program : programs)
        for (const char* letters : {"v", "e", "d", "yzvbacde", "wxvbaecd", "wxybaecd", "wxzbaecd"})
            all.push_back({program, letters});
    return all;
}

// The printed sources open each block with empty statements in front of its declarations, which the
// analyser's C89 grammar does not take back; an empty statement means nothing, so those are left out.
std::string withoutEmptyStatementLines(const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    bool afterOpening = false;
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t");
        const bool emptyStatement = first != std::string::npos && line[first] == ';' &&
                                    line.find_first_not_of(" \t", first + 1) == std::string::npos;
        if (emptyStatement && afterOpening)
            continue;
        const size_t last = line.find_last_not_of(" \t");
        afterOpening = last != std::string::npos && line[last] == '{';
        kept += line + "\n";
    }
    return kept;
}

// Whether no pass reported a change: each sweep ran each registered pass exactly once.
::testing::AssertionResult nothingChanged(const std::string& trace) {
    static const std::regex maxDepth("MaxDepth = ([0-9]+)");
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

class AssignmentPassesKeepMeaning : public ::testing::TestWithParam<LetterRun> {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "kelvane-passes2-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        if (!HasFailure())
            fs::remove_all(folder_);
    }

    bool optimise(const std::vector<std::string>& files, const std::string& letters, std::string& trace) {
        for (const std::string& file : files) {
            RunResult run = runProgram({KELVANE_EXE, "-f", file, letters});
            EXPECT_EQ(run.exitCode, 0) << file;
            EXPECT_FALSE(fs::exists("error_list.txt")) << file << ": " << readText("error_list.txt");
            if (run.exitCode != 0 || fs::exists("error_list.txt"))
                return false;
            trace += run.output;
        }
        return true;
    }

private:
    fs::path previous_;
    fs::path folder_;
};

TEST_P(AssignmentPassesKeepMeaning, OptimisedProgramPrintsWhatItsSourcePrints) {
    const Program& program = GetParam().program;
    const std::string& letters = GetParam().letters;
    std::vector<std::string> prepared;
    for (const fs::path& source : program.sources) {
        std::string name = source.stem().string() + ".c";
        if (program.prepared) {
            fs::copy_file(source, name);
        } else {
            std::vector<std::string> argv = {"gcc", "-E", "-C", "-P"};
            for (const fs::path& folder : program.includeFolders)
                argv.push_back("-I" + folder.string());
            argv.insert(argv.end(), {source.string(), "-o", name});
            RunResult run = runProgram(argv);
            ASSERT_EQ(run.exitCode, 0) << run.errors;
        }
        prepared.push_back(name);
    }
    std::vector<std::string> build = {"gcc", "-w", "-o", "source"};
    build.insert(build.end(), prepared.begin(), prepared.end());
    RunResult built = runProgram(build);
    ASSERT_EQ(built.exitCode, 0) << built.errors;
    RunResult expected = runProgram({"./source"});
    ASSERT_EQ(expected.exitCode, 0);

    std::string trace;
    ASSERT_TRUE(optimise(prepared, letters, trace));
    std::vector<std::string> optimised;
    std::string optimisedText;
    for (const std::string& name : prepared) {
        optimised.push_back(name + "new");
        optimisedText += "--- " + name + "new\n" + readText(name + "new");
    }
    std::vector<std::string> buildOptimised = {"gcc", "-w", "-o", "optimised", "-x", "c"};
    buildOptimised.insert(buildOptimised.end(), optimised.begin(), optimised.end());
    built = runProgram(buildOptimised);
    ASSERT_EQ(built.exitCode, 0) << built.errors << optimisedText;
    RunResult actual = runProgram({"./optimised"});
    EXPECT_EQ(actual.exitCode, expected.exitCode);
    EXPECT_EQ(actual.output, expected.output) << optimisedText;

    std::vector<std::string> second;
    for (const std::string& name : prepared) {
        writeText("again_" + name, withoutEmptyStatementLines(readText(name + "new")));
        second.push_back("again_" + name);
    }
    std::string secondTrace;
    ASSERT_TRUE(optimise(second, letters, secondTrace));
    EXPECT_TRUE(nothingChanged(secondTrace)) << optimisedText;
}

INSTANTIATE_TEST_SUITE_P(Programs, AssignmentPassesKeepMeaning, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<LetterRun>& info) {
                             return info.param.program.name + "_" + info.param.letters;
                         });

} // namespace
