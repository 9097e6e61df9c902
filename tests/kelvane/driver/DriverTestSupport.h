// Helpers of the driver tests: a scratch folder per test, fixture files, and runs of the real kelvane
// program in a folder of the test's choosing.
#pragma once

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using TestSupport::readFile;
using TestSupport::runProgram;
using TestSupport::RunResult;
using TestSupport::ScratchFolder;
using TestSupport::writeFile;

// A file under tests/fixtures/kelvane/driver.
fs::path fixture(const std::string& name);
// The text of a fixture file.
std::string fixtureText(const std::string& name);
// The text as the ANSI code page writes it; the fixtures and the tests hold UTF-8.
std::string ansi(const std::string& utf8);

// For kelvane, standard error also holds the parser's trace once parsing has begun.
using KelvaneRun = RunResult;

// Runs kelvane with the arguments in `folder` (its current folder), with HOME set to `home` when given.
KelvaneRun runKelvane(const fs::path& folder, const std::vector<std::string>& arguments,
                      const std::string& home = std::string());

// What the program gcc builds from the C file (as <folder>/<name>) prints; when the build fails, gcc's run
// with its complaint.
RunResult buildAndRun(const fs::path& source, const fs::path& folder, const std::string& name);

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
