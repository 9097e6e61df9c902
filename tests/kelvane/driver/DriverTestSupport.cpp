/*
 * Prepares the folders and settings file kelvane reads, starts kelvane in a chosen folder, and
 * builds and runs C files with gcc. A test typically calls makeModel first, passes the returned
 * settings path to runKelvane, then reads the results from the returned folders. Nothing is kept
 * between calls.
 */
#include "DriverTestSupport.h"

#include "CodePage.h"

fs::path fixture(const std::string& name) {
    return fs::path(FIXTURE_DIR) / "kelvane" / "driver" / name;
}

std::string fixtureText(const std::string& name) {
    return readFile(fixture(name));
}

std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

KelvaneRun runKelvane(const fs::path& folder, const std::vector<std::string>& arguments,
                      const std::string& home) {
    std::vector<std::string> argv{KELVANE_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    if (!home.empty())
        environment.push_back("HOME=" + home);
    return runProgram(argv, folder, environment);
}

RunResult buildAndRun(const fs::path& source, const fs::path& folder, const std::string& name) {
    fs::path program = folder / name;
    // gcc tells the language from the extension and would not take a ".cnew" file for C, so -x c
    // states it.
    RunResult build = runProgram({"gcc", "-w", "-x", "c", source.string(), "-o", program.string()}, folder);
    if (build.exitCode != 0)
        return build;
    return runProgram({program.string()}, folder);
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
    // Only the file name is kept, so two fixtures of the same name from different folders would
    // collide and copy_file would throw.
    for (const std::string& source : sources)
        fs::copy_file(fixture(source), model.work / fs::path(source).filename());
    writeFile(model.settings, "[modelName]\nName=" + name + "\n[modelFolder]\nDir=" +
                                  (root / "models").string() + "\n" + extraSettings);
    return model;
}
