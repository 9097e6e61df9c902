#include "DriverTestSupport.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> arguments = argv;
    std::vector<char*> args;
    for (std::string& argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);

    std::vector<std::string> environment;
    if (!home.empty())
        environment.push_back("HOME=" + home);
    for (char** entry = environ; *entry; ++entry)
        if (home.empty() || !std::string_view(*entry).starts_with("HOME="))
            environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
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
