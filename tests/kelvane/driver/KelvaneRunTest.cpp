// Whole runs of the kelvane program, in a scratch folder that is its current folder, as the workbench
// starts it.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Present at the end only when the run finished and met no syntax error or unreadable source. The
// exit code does not tell these apart: it stays 0 when a source fails, is 1 when the command line
// or settings are refused and 2 when a file cannot be written, so the tests check both.
const std::string returnFile = "__vandor_return.txt";
const std::string progressFile = "progress_file.txt";
const std::string errorList = "error_list.txt";

// The program writes the path it was started by into this text, so the expected text is built from
// the same path that the tests launch.
std::string usageText() {
    return std::string("Usage : ") + KELVANE_EXE +
           " <filename>\n"
           "\twhere <filename> contains the list of files to process,\n"
           "\twith one file name per line.\n\n";
}

std::string returnText() {
    return ansi("正常に終了しました。\n");
}

std::string errorListHeader() {
    return ansi("以下の行でエラーが発生しました。\n");
}

// The "Compiling <path> ... " lines of standard output, one path per parsed file.
std::vector<std::string> compiledFiles(const std::string& out) {
    std::vector<std::string> paths;
    const std::string start = "Compiling ";
    // In "Compiling a.c ... " the start text is found at 0 and " ... " at 13, so the path is the
    // 13 - 0 - 10 = 3 characters from position 10. The next search begins one character further
    // on, which keeps the loop moving to the following report.
    for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
        size_t end = out.find(" ... ", at);
        paths.push_back(out.substr(at + start.size(), end - at - start.size()));
    }
    return paths;
}

// The outputs of the model-building parse actions; without them a source's optimised copy is empty.
bool modelIsBuilt(const fs::path& optimisedSource) {
    return !readFile(optimisedSource).empty();
}

} // namespace

TEST(KelvaneRun, WithoutArgumentsAnEmptyRunSucceeds) {
    ScratchFolder scratch;
    KelvaneRun run = runKelvane(scratch.path(), {});
    EXPECT_EQ(run.exitCode, 0);
    // The count includes the program itself, hence 1 for no arguments. Only the leading slash of
    // its path is compared, because the rest depends on where it was built.
    EXPECT_TRUE(run.out.starts_with("argc:1\nargv:/\n")) << run.out;
    EXPECT_EQ(readFile(scratch / returnFile), returnText());
    EXPECT_FALSE(fs::exists(scratch / progressFile));
    EXPECT_FALSE(fs::exists(scratch / errorList));
    // The call list and the prototype list of a run without model go to the current folder, empty.
    ASSERT_TRUE(fs::exists(scratch / "temp.txt"));
    EXPECT_EQ(readFile(scratch / "temp.txt"), "");
    ASSERT_TRUE(fs::exists(scratch / "temp.func"));
    EXPECT_EQ(readFile(scratch / "temp.func"), "");
}

TEST(KelvaneRun, CommandLineFailuresEndWithExitCodeOneAndNoResult) {
    ScratchFolder scratch;
    // f.c has to exist, so that the cases naming it fail for their arguments and not for an
    // unreadable file.
    writeFile(scratch / "f.c", "int x;\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
    };
    // The two -x cases fix the order of the checks: with the existing f.c the option is refused,
    // while with the absent g.c the file is reported and the bad option is not mentioned. One
    // argument too few or too many after -f gives the usage text instead.
    const std::vector<Case> cases = {
        {{"-b"}, usageText(), ""},
        // The settings form needs its file argument.
        {{"-b", "m.bm"}, usageText(), ""},
        {{"-f", "f.c"}, usageText(), ""},
        {{"-f", "f.c", "w", "c"}, usageText(), ""},
        {{"-x", "f.c", "w"}, "", ansi("Bad option　") + "-x\n"},
        {{"-x", "g.c", "w"}, "", "Error : file g.c can not be opened.\n"},
        {{"-f", "g.c", "w"}, "", "Error : file g.c can not be opened.\n"},
    };
    for (const Case& c : cases) {
        // A result from an earlier run must be gone even when the command line is refused, or
        // whoever started the program would take the old success for the new one.
        writeFile(scratch / returnFile, "left by an earlier run\n");
        KelvaneRun run = runKelvane(scratch.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments[0];
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(scratch / returnFile));
        EXPECT_FALSE(fs::exists(scratch / progressFile));
        EXPECT_FALSE(fs::exists(scratch / "temp.txt"));
    }
}

TEST(KelvaneRun, SettingsFormAnalysesOneFileOfTheWorkFolder) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"calls.c"});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "calls.c", "-p", "-n"});
    EXPECT_EQ(run.exitCode, 0);
    // Five arguments and the program itself make 6.
    EXPECT_TRUE(run.out.starts_with("argc:6\nargv:/\n")) << run.out;
    // The settings form takes a bare file name and looks it up in the model's work folder, so the
    // reported path is the joined one.
    EXPECT_EQ(compiledFiles(run.out), std::vector<std::string>{(model.work / "calls.c").string()});
    EXPECT_EQ(readFile(scratch / returnFile), returnText());
    EXPECT_FALSE(fs::exists(scratch / progressFile));
    EXPECT_FALSE(fs::exists(scratch / errorList));
    EXPECT_EQ(readFile(model.model / "car.txt"), fixtureText("calls.txt"));
    EXPECT_TRUE(fs::exists(model.model / "car.func"));
    EXPECT_TRUE(fs::exists(model.work / "calls.cnew"));
    EXPECT_FALSE(fs::exists(scratch / "temp.txt"));
}

TEST(KelvaneRun, AllModeParsesEveryListedFileAndReportsSyntaxErrors) {
    ScratchFolder scratch;
    // Six sources go into the work folder and four are parsed: a_local.c and c_include_line10.c
    // are passed over, while d_include_line11.c is read. The "all/" part belongs to the fixture
    // folder only; the copies lie directly in the work folder.
    ModelFolder model = makeModel(scratch.path(), "car",
                                  {"all/a_local.c", "all/b_plain.c", "broken.c", "calls.c",
                                   "all/c_include_line10.c", "all/d_include_line11.c"});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "ALL", "-p", "-n"});
    // A syntax error in one listed file does not change the exit code; it shows in the error list
    // and in the missing return file.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(compiledFiles(run.out),
              (std::vector<std::string>{(model.work / "b_plain.c").string(),
                                        (model.work / "broken.c").string(), (model.work / "calls.c").string(),
                                        (model.work / "d_include_line11.c").string()}));
    EXPECT_NE(run.out.find("error in line 6\n"), std::string::npos);
    // Parsing went on after the error: every file's records are there.
    EXPECT_EQ(readFile(model.model / "car.txt"), fixtureText("all_calls.txt"));
    // An entry is the path, the line number in brackets, a colon and the source line with its
    // indentation kept.
    EXPECT_EQ(readFile(scratch / errorList),
              errorListHeader() + (model.work / "broken.c").string() + "(6):    total = ;\n");
    EXPECT_FALSE(fs::exists(scratch / returnFile));
    EXPECT_FALSE(fs::exists(scratch / progressFile));
}

TEST(KelvaneRun, ListsAccumulateOverTheRunsOfOneGeneration) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"calls.c", "broken.c"});
    // The file with the error runs first and last, so the lists must keep what earlier runs wrote
    // both after a failed run and after a good one.
    for (const char* file : {"broken.c", "calls.c", "broken.c"})
        EXPECT_EQ(runKelvane(scratch.path(), {"-b", model.settings.string(), file, "-p", "-n"}).exitCode, 0);

    // Each run numbers its records from 1 again.
    std::string broken = "1,count,0,broken.c,3\n";
    // The records stand in the order of the runs. In "1,count,0,broken.c,3" the fields are the
    // number, the name, the caller's number (0 for a function header), the file and the line.
    EXPECT_EQ(readFile(model.model / "car.txt"), broken + fixtureText("calls.txt") + broken);
    std::string errorLine = (model.work / "broken.c").string() + "(6):    total = ;\n";
    // The header is written once, when the list begins; the second failing run adds just its own
    // line.
    EXPECT_EQ(readFile(scratch / errorList), errorListHeader() + errorLine + errorLine);
    // The last run had a syntax error.
    EXPECT_FALSE(fs::exists(scratch / returnFile));
}

TEST(KelvaneRun, UnreadableSourceIsReportedAndWithholdsTheResult) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "missing.c", "-p", "-n"});
    std::string path = (model.work / "missing.c").string();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("Error : file " + path + " can not be opened.\n"), std::string::npos) << run.err;
    EXPECT_TRUE(compiledFiles(run.out).empty());
    EXPECT_EQ(readFile(scratch / errorList),
              errorListHeader() + path + "(0):Error : file " + path + " can not be opened.\n");
    EXPECT_FALSE(fs::exists(scratch / returnFile));
    EXPECT_FALSE(fs::exists(model.work / "missing.cnew"));
    // No record comes from a source that could not be opened, so the model's call list has no
    // text.
    EXPECT_EQ(readFile(model.model / "car.txt"), "");
}

TEST(KelvaneRun, ModelNameThatIsNoFolderNameIsRefused) {
    ScratchFolder scratch;
    // Joined to the model folder, this name would lead from models up past the scratch folder to a
    // sibling called evil, outside the place the settings give for models.
    writeFile(scratch / "evil.bm",
              "[modelName]\nName=../../evil\n[modelFolder]\nDir=" + (scratch / "models").string() + "\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", "evil.bm", "f.c", "-p", "-n"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Error : model name ../../evil in evil.bm is not a folder name.\n");
    EXPECT_FALSE(fs::exists(scratch / returnFile));
    // The refusal comes before any folder is created, so not even the model folder named in the
    // settings appears.
    EXPECT_FALSE(fs::exists(scratch / "models"));
}

TEST(KelvaneRun, MissingSettingsFileGivesTheDefaultModelUnderHome) {
    ScratchFolder scratch;
    // The default model is called test and lies in a folder test under home. Its lists follow the
    // usual pattern of folder, name and name again, which gives test/test/test.txt below.
    fs::path work = scratch / "test" / "test" / "WORK";
    fs::create_directories(work);
    fs::copy_file(fixture("calls.c"), work / "calls.c");
    // The last argument makes the scratch folder the home folder of this run, so the default model
    // is looked for there.
    KelvaneRun run =
        runKelvane(scratch.path(), {"-b", "absent.bm", "calls.c", "-p", "-n"}, scratch.path().string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(compiledFiles(run.out), std::vector<std::string>{(work / "calls.c").string()});
    EXPECT_EQ(readFile(scratch / "test" / "test" / "test.txt"), fixtureText("calls.txt"));
    EXPECT_EQ(readFile(scratch / returnFile), returnText());
}

// The stage is kept in memory while the run goes on: a run that an exception ends still leaves it.
TEST(KelvaneRun, ARunStoppedByAFileItCannotWriteLeavesTheStageItReached) {
    ScratchFolder scratch;
    fs::copy_file(fixture("calls.c"), scratch / "calls.c");
    // A folder where the optimised source goes.
    fs::create_directory(scratch / "calls.cnew");
    KelvaneRun run = runKelvane(scratch.path(), {"-f", "calls.c", ""});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.ends_with("\"calls.cnew\" write error\n"));
    // A finished run removes its progress file. This one ended early, so the file remains and
    // holds the latest stage.
    EXPECT_EQ(readFile(scratch / progressFile), ansi("ファイル(calls.c)の最適化ソース作成完了しました。⇒７？\n"));
    EXPECT_FALSE(fs::exists(scratch / returnFile));
}

TEST(KelvaneRun, LetterFormWritesItsListsToTheCurrentFolder) {
    ScratchFolder scratch;
    fs::copy_file(fixture("calls.c"), scratch / "calls.c");
    KelvaneRun run = runKelvane(scratch.path(), {"-f", "calls.c", "wc"});
    EXPECT_EQ(run.exitCode, 0);
    // Without a settings file no work folder is put before the name: the path is printed as it was
    // given, and the optimised source lands beside the source.
    EXPECT_EQ(compiledFiles(run.out), std::vector<std::string>{"calls.c"});
    EXPECT_EQ(readFile(scratch / "temp.txt"), fixtureText("calls.txt"));
    EXPECT_TRUE(fs::exists(scratch / "temp.func"));
    EXPECT_TRUE(fs::exists(scratch / "calls.cnew"));
    EXPECT_EQ(readFile(scratch / returnFile), returnText());
}

TEST(KelvaneRun, LinksPlantedInPlaceOfTheHandOffFilesAreNotFollowed) {
    ScratchFolder scratch;
    fs::copy_file(fixture("broken.c"), scratch / "broken.c");
    writeFile(scratch / "victim", "kept");
    // Every name the program may write in its current folder becomes a link to one file, so a
    // write through whichever link would change the text "kept".
    for (const std::string& name : {returnFile, progressFile, errorList, std::string("temp.txt"),
                                    std::string("temp.func"), std::string("dprogress_file.txt")})
        fs::create_symlink(scratch / "victim", scratch / name);

    KelvaneRun run = runKelvane(scratch.path(), {"-f", "broken.c", ""});
    // The call list cannot be written where the link stands: the run ends naming it.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.ends_with("\"temp.txt\" write error\n")) << run.err.substr(run.err.size() - 200);
    EXPECT_NE(run.out.find("error in line 6\n"), std::string::npos);
    EXPECT_EQ(readFile(scratch / "victim"), "kept");

    // The result file of a clean run takes the place of the link; the victim stays as it was.
    for (const std::string& name : {errorList, std::string("temp.txt"), std::string("temp.func")})
        fs::remove(scratch / name);
    fs::copy_file(fixture("calls.c"), scratch / "calls.c");
    // The first run has already removed the link of this name along with the stale result;
    // creating it again would throw if the name were still taken.
    fs::create_symlink(scratch / "victim", scratch / returnFile);
    EXPECT_EQ(runKelvane(scratch.path(), {"-f", "calls.c", ""}).exitCode, 0);
    EXPECT_EQ(readFile(scratch / "victim"), "kept");
    EXPECT_EQ(readFile(scratch / returnFile), returnText());
}

TEST(KelvaneRun, ModelOutputsOfARun) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "car", {"calls.c"});
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "calls.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    // Stops here when the optimised source is empty, since the outputs compared below come from
    // the same model.
    ASSERT_TRUE(modelIsBuilt(model.work / "calls.cnew")) << "the run wrote no optimised source";
    EXPECT_EQ(readFile(model.model / "car.func"), fixtureText("calls.func"));
    // A diagram is named after the source without its extension, an underscore and the function,
    // one for f and one for g.
    EXPECT_TRUE(fs::exists(model.svg / "calls_f.svg"));
    EXPECT_TRUE(fs::exists(model.svg / "calls_g.svg"));
}

// A full disk, here a limit on the size of every file the run writes: the run names the first file it
// could not write, ends with status 2 and leaves no return file. Only the analyser is limited; its last
// words go through a pipe, which no limit cuts.
TEST(KelvaneRun, AFileThatCannotBeWrittenEndsTheRunNamingIt) {
    // With a limit of 0 no byte can be written, and the optimised source is the first to fail.
    // With 1 KiB that file still fits and a diagram is the first to outgrow the limit.
    const struct {
        const char* limitKiB;
        bool diagram; // the file named is a diagram, else the optimised source
    } cases[] = {{"0", false}, {"1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limitKiB);
        ScratchFolder scratch;
        ModelFolder model = makeModel(scratch.path(), "car", {"calls.c"});
        // The subshell keeps the limit off tail. Ignoring XFSZ, which exec passes on, turns an
        // oversized write into an error the program can report instead of a signal that kills it.
        // The pipefail option hands on the analyser's status 2, which tail's 0 would otherwise
        // hide. The argument after the script becomes $0, the program to start, and the rest
        // become "$@".
        RunResult run = runProgram({"bash", "-c",
                                    "set -o pipefail; trap '' XFSZ; (ulimit -f " + std::string(c.limitKiB) +
                                        "; exec \"$0\" \"$@\") 2>&1 | tail -n 1",
                                    KELVANE_EXE, "-b", model.settings.string(), "calls.c", "-p", "-n"},
                                   scratch.path());
        EXPECT_EQ(run.exitCode, 2) << run.out;
        EXPECT_FALSE(fs::exists(scratch / returnFile));
        if (c.diagram) {
            // Which diagram fails first is left open, so only the folder and the ending of the
            // message are compared.
            const std::string start = "\"" + model.svg.string() + "/";
            EXPECT_EQ(run.out.substr(0, start.size()), start) << run.out;
            EXPECT_TRUE(run.out.ends_with(".svg\" write error\n")) << run.out;
        } else {
            EXPECT_EQ(run.out, "\"" + (model.work / "calls.cnew").string() + "\" write error\n");
        }
    }
}
