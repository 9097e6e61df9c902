/*
 * Runs ConverterRun against small shell scripts that take the converter's place and checks what
 * passes between the two through files in the working folder. run() blocks until the converter has
 * ended, so the tests that cancel call it on a second thread. A stop is asked for by creating
 * killtolvern, which the converter is expected to poll; one that ignores it is ended once
 * killGraceMs has passed. Further tests check what happens to an earlier model and how long the
 * generation's lock and folder are held.
 */
#include "workbench/ConverterRun.h"

#include "WorkbenchTestSupport.h"

#include <chrono>
#include <thread>

namespace {

// Fills in paths but creates nothing: a test makes the working folder itself before it starts a
// run. The request's last member, the generation's hold, is left empty here.
ConverterRequest requestIn(const ScratchFolder& folder, const std::string& converter) {
    return ConverterRequest{folder / "work", converter, folder / "model/SVG", folder / "mdl/pump.mdl"};
}

} // namespace

// Covers the order of a whole run: an old stop file is removed, the list is written, the converter
// runs, the list is deleted and a stop file is left behind.
TEST(ConverterRun, ListsTheDiagramFolderAndLeavesTheStopFile) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    writeFile(folder / "model/SVG/main_main.svg", "");
    writeFile(folder / "model/SVG/calc_scale.svg", "");
    writeFile(folder / "model/SVG/notes.txt", "");
    std::filesystem::create_directories(folder / "model/SVG/sub");
    // A stop file left from before; a converter that found it would stop at once.
    writeFile(folder / "work/killtolvern", "");
    // The stand-in converter records its arguments and the list it was given.
    writeScript(folder / "fake-tolvern", "[ -e killtolvern ] && echo stale > stop-seen\n"
                                         "printf '%s|' \"$@\" > args\ncp input_files list\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    ASSERT_TRUE(run.run());
    EXPECT_TRUE(run.done());
    // The list holds every name in the folder, sorted, including the text file and the subfolder:
    // nothing is filtered by ending.
    EXPECT_EQ(readFile(folder / "work/list"), "calc_scale.svg\nmain_main.svg\nnotes.txt\nsub\n");
    // The script puts "|" after each argument. The list is passed by its bare name, which works
    // because the converter starts with the working folder as its current folder.
    EXPECT_EQ(readFile(folder / "work/args"),
              "--no-trace|" + folder / "model/SVG" + "|" + folder / "mdl/pump.mdl" + "|input_files|");
    // The script writes stop-seen if it finds a stop file at its start, so its absence shows that
    // the old one was removed first.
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
    // Gives the script time to start and enter its loop. Without a stop file it cannot leave that
    // loop, so the run cannot be done yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(run.done());
    run.cancel();
    // Joined before the output is read, since the script writes it after it has seen the stop
    // file.
    converter.join();
    EXPECT_TRUE(run.done());
    // The line is written behind the loop, so the script got to finish by itself and was not
    // killed in the middle.
    EXPECT_EQ(readFile(folder / "work/out"), "stopped\n");
}

// A run removes an old stop file at its start, so a stop asked for earlier must be remembered and
// not wiped out with it; otherwise this script would loop until the grace ended it.
TEST(ConverterRun, StopAskedForBeforeTheRunStartsStillReachesTheConverter) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "work");
    std::filesystem::create_directories(folder / "model/SVG");
    writeScript(folder / "fake-tolvern",
                "while [ ! -e killtolvern ]; do sleep 0.05; done\necho stopped > out\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    // The grace is far longer than the 30 s allowed below, so an end by force cannot be mistaken
    // for the script seeing the stop file.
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
    // With exec the shell becomes the sleep itself, so ending the process leaves no sleeping child
    // behind.
    writeScript(folder / "fake-tolvern", "exec sleep 30\n");
    ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
    // Short, so that the forced end comes soon: the 5 s allowed below lie well above this grace
    // and well below the 30 s the script would sleep.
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
    // False means that the converter could not be started. One that starts and then fails still
    // gives true, as the failing conversions below show.
    EXPECT_FALSE(run.run());
    EXPECT_TRUE(run.done());
    // The files are left as after a normal run: stop file present, list gone.
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
    EXPECT_FALSE(fileExists(folder / "work/input_files"));
}

// A conversion that fails or writes nothing replaces no file: the earlier model stays where it is (and is
// said to be the earlier one), and so does the user's own backup beside it.
TEST(ConverterRun, AFailedConversionLeavesTheModelAndTheUsersBackupAsTheyWere) {
    // The first script reports an error and exits with 2; the second exits with 0 but leaves its
    // model argument unwritten, so success cannot be judged by the exit status alone.
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"fails", "echo '\"pump.mdl\" write error' >&2\nexit 2\n"},
        {"writes nothing", "exit 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        std::filesystem::create_directories(folder / "work");
        std::filesystem::create_directories(folder / "model/SVG");
        writeFile(folder / "mdl/pump.mdl", "Model { Name \"earlier\" }\n");
        writeFile(folder / "mdl/pump.mdl.old", "the user's backup\n");
        writeScript(folder / "fake-tolvern", c.script);
        ConverterRun run(requestIn(folder, folder / "fake-tolvern"));
        // The converter did start, so run() gives true; whether a model came of it is asked
        // separately through modelWritten().
        EXPECT_TRUE(run.run());
        EXPECT_FALSE(run.modelWritten());
        EXPECT_TRUE(run.earlierModelKept());
        EXPECT_EQ(readFile(folder / "mdl/pump.mdl"), "Model { Name \"earlier\" }\n");
        EXPECT_EQ(readFile(folder / "mdl/pump.mdl.old"), "the user's backup\n");
        // The whole folder is compared, so a temporary file or an extra backup left beside the
        // model would fail too.
        EXPECT_EQ(TestSupport::namesIn(folder / "mdl"), (std::vector<std::string>{"pump.mdl", "pump.mdl.old"}));
    }
}

// The converter reads the diagrams under the generation's lock: no other generation of the model may
// empty them until the run is over. Its working folder goes with the run.
TEST(ConverterRun, TheGenerationsLockAndFolderAreHeldUntilTheRunIsGone) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "model/SVG");
    std::filesystem::create_directories(folder / "gui");
    auto hold = std::make_shared<GenerationHold>();
    // Bundles the lock on the model's folder and the generation's own working folder, so that both
    // are released together.
    hold->modelLock = std::make_unique<FolderLock>(folder / "model");
    hold->folder = std::make_unique<RunFolder>(folder / "gui", generationFolderPrefix);
    ASSERT_TRUE(hold->modelLock->held());
    ASSERT_TRUE(hold->folder->made());
    // Copied out now: the hold is moved into the request below, and the path is still needed after
    // the folder has gone.
    const std::string workingFolder = hold->workingFolder();
    // The script reports its start, waits for the file "go" and then writes its third argument,
    // the model path. That gives the test a moment when the converter is surely running.
    writeScript(folder / "fake-tolvern", "touch started\nwhile [ ! -e '" + folder / "go" +
                                             "' ]; do sleep 0.02; done\necho 'Model {' > \"$3\"\n");
    auto run = std::make_unique<ConverterRun>(ConverterRequest{workingFolder, folder / "fake-tolvern",
                                                               folder / "model/SVG", folder / "mdl/pump.mdl",
                                                               std::move(hold)});
    // The script's redirection does not create folders, so this one must exist before the run
    // starts.
    std::filesystem::create_directories(folder / "mdl");
    std::thread converter([&] { run->run(); });
    // Waits up to 3000 times 10 ms, about 30 s, for the script to report its start.
    for (int i = 0; i < 3000 && !fileExists(workingFolder + "/started"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fileExists(workingFolder + "/started"));
    // A second lock on the folder is refused even within the same process. The probe is a
    // temporary, gone at the end of the statement.
    EXPECT_EQ(FolderLock(folder / "model").state(), FolderLock::State::HeldElsewhere);
    writeFile(folder / "go", "");
    converter.join();
    EXPECT_TRUE(run->modelWritten());
    // run() has returned but the lock is still held: it belongs to the ConverterRun object, not to
    // the call.
    EXPECT_EQ(FolderLock(folder / "model").state(), FolderLock::State::HeldElsewhere);
    EXPECT_TRUE(std::filesystem::exists(workingFolder));
    // The hold was moved into the request, so the test keeps no share of it and destroying the run
    // releases lock and folder.
    run.reset();
    // Held means that this probe got the lock for itself.
    EXPECT_EQ(FolderLock(folder / "model").state(), FolderLock::State::Held);
    EXPECT_FALSE(std::filesystem::exists(workingFolder));
}
