#include "workbench/ConverterRun.h"

#include "WorkbenchTestSupport.h"

#include <chrono>
#include <thread>

namespace {

ConverterRequest requestIn(const ScratchFolder& folder, const std::string& converter) {
    return ConverterRequest{folder / "work", converter, folder / "model/SVG", folder / "mdl/pump.mdl"};
}

} // namespace

TEST(ConverterRun, ListsTheDiagramFolderAndLeavesTheStopFile) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    writeFile(folder / "model/SVG/main_main.svg", "");
    writeFile(folder / "model/SVG/calc_scale.svg", "");
    writeFile(folder / "model/SVG/notes.txt", "");
    std::filesystem::create_directories(folder / "model/SVG/sub");
    writeFile(folder / "work/killtolvern", "");
    // The stand-in converter records its arguments and the list it was given.
    writeScript(folder / "fake-tolvern", "[ -e killtolvern ] && echo stale > stop-seen\n"
                                         "printf '%s|' \"$@\" > args\ncp input_files list\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    ASSERT_TRUE(run.run());
    EXPECT_TRUE(run.done());
    EXPECT_EQ(readFile(folder / "work/list"), "calc_scale.svg\nmain_main.svg\nnotes.txt\nsub\n");
    EXPECT_EQ(readFile(folder / "work/args"),
              "--no-trace|" + folder / "model/SVG" + "|" + folder / "mdl/pump.mdl" + "|input_files|");
    EXPECT_FALSE(fileExists(folder / "work/stop-seen"));
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
    EXPECT_FALSE(fileExists(folder / "work/input_files"));
}

TEST(ConverterRun, CancelStopsAConverterThatPollsTheStopFile) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    std::filesystem::create_directories(folder / "model/SVG");
    writeScript(folder / "fake-tolvern",
                "while [ ! -e killtolvern ]; do sleep 0.05; done\necho stopped > out\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    std::thread converter([&] { run.run(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(run.done());
    run.cancel();
    converter.join();
    EXPECT_TRUE(run.done());
    EXPECT_EQ(readFile(folder / "work/out"), "stopped\n");
}

TEST(ConverterRun, StopAskedForBeforeTheRunStartsStillReachesTheConverter) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    std::filesystem::create_directories(folder / "model/SVG");
    writeScript(folder / "fake-tolvern",
                "while [ ! -e killtolvern ]; do sleep 0.05; done\necho stopped > out\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    run.killGraceMs = 60000;
    run.cancel();
    auto started = std::chrono::steady_clock::now();
    run.run();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(readFile(folder / "work/out"), "stopped\n");
}

TEST(ConverterRun, ConverterIgnoringTheStopFileIsEndedAfterTheGrace) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    std::filesystem::create_directories(folder / "model/SVG");
    writeScript(folder / "fake-tolvern", "exec sleep 30\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    run.killGraceMs = 200;
    std::thread converter([&] { run.run(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto cancelled = std::chrono::steady_clock::now();
    run.cancel();
    converter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
}

TEST(ConverterRun, MissingConverterEndsAtOnce) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    ConverterRun run(requestIn(folder, folder / "no-tolvern"));
    EXPECT_FALSE(run.run());
    EXPECT_TRUE(run.done());
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
    EXPECT_FALSE(fileExists(folder / "work/input_files"));
}
