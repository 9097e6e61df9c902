// Helpers of the driver tests: a scratch folder per test, fixture files, and runs of the real kelvane
// program in a folder of the test's choosing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& text);
// A file under tests/fixtures/kelvane/driver.
fs::path fixture(const std::string& name);
// The text of a fixture file.
std::string fixtureText(const std::string& name);
// The text as the ANSI code page writes it; the fixtures and the tests hold UTF-8.
std::string ansi(const std::string& utf8);

// A fresh empty folder, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

struct ProgramRun {
    // -1 when the program could not be started or did not exit.
    int exitCode = -1;
    std::string out;
    std::string err;
};
// For kelvane, standard error also holds the parser's trace once parsing has begun.
using KelvaneRun = ProgramRun;

// Runs argv[0] (looked up in PATH when it holds no '/') in `folder`, with standard input from /dev/null
// and HOME set to `home` when given.
ProgramRun runProgram(const std::vector<std::string>& argv, const fs::path& folder,
                      const std::string& home = std::string());

// Runs kelvane with the arguments in `folder` (its current folder), with HOME set to `home` when given.
KelvaneRun runKelvane(const fs::path& folder, const std::vector<std::string>& arguments,
                      const std::string& home = std::string());

// A model as the workbench lays it out: <root>/models/<name>/WORK holding copies of the fixture
// sources, <root>/models/<name>/SVG, and the settings file <root>/<name>.bm with the extra lines given.
struct ModelFolder {
    fs::path settings;
    fs::path model; // <root>/models/<name>
    fs::path work;
    fs::path svg;
};
ModelFolder makeModel(const fs::path& root, const std::string& name, const std::vector<std::string>& sources,
                      const std::string& extraSettings = std::string());
