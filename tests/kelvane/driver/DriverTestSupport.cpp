#include "DriverTestSupport.h"

#include "CodePage.h"
#include "Process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

fs::path fixture(const std::string& name) {
    return fs::path(FIXTURE_DIR) / "kelvane" / "driver" / name;
}

std::string fixtureText(const std::string& name) {
    return readFile(fixture(name));
}

std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

ScratchFolder::ScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kelvane-driver-") + std::to_string(::getpid()) + "-" +
                       (test ? std::string(test->test_suite_name()) + "." + test->name() : "x");
    for (char& c : name)
        if (c == '/')
            c = '_';
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ProgramRun runProgram(const std::vector<std::string>& argv, const fs::path& folder, const std::string& home) {
    static int runs = 0;
    std::string stem = ".run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
    fs::path outPath = fs::temp_directory_path() / (stem + ".out");
    fs::path errPath = fs::temp_directory_path() / (stem + ".err");
    Process::RunOptions options;
    options.workingFolder = folder.string();
    options.outputPath = outPath.string();
    options.errorPath = errPath.string();
    if (!home.empty())
        options.environment.push_back("HOME=" + home);
    ProgramRun run;
    run.exitCode = Process::run(argv, options);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return run;
}

KelvaneRun runKelvane(const fs::path& folder, const std::vector<std::string>& arguments,
                      const std::string& home) {
    std::vector<std::string> argv{KELVANE_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProgram(argv, folder, home);
}

ModelFolder makeModel(const fs::path& root, const std::string& name, const std::vector<std::string>& sources,
                      const std::string& extraSettings) {
    ModelFolder model;
    model.model = root / "models" / name;
    model.work = model.model / "WORK";
    model.svg = model.model / "SVG";
    model.settings = root / (name + ".bm");
    fs::create_directories(model.work);
    fs::create_directories(model.svg);
    for (const std::string& source : sources)
        fs::copy_file(fixture(source), model.work / fs::path(source).filename());
    writeFile(model.settings, "[modelName]\nName=" + name + "\n[modelFolder]\nDir=" +
                                  (root / "models").string() + "\n" + extraSettings);
    return model;
}
