/*
 * Checks how CommandLine::parse turns arguments into a RunRequest or refuses them with a text on
 * one of the two streams. There are two forms: a letter form, which names a source file and its
 * pass letters, and a settings form, which reads the model, its folder and the switches from a
 * settings file. The tests write such files into a scratch folder, parse, and compare the files,
 * settings and passes of the request with the expected ones.
 */
#include "driver/CommandLine.h"
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// What one call gave: `request` is empty when the command line was refused, and the two strings
// hold what was written to standard output and standard error.
struct Parsed {
    std::optional<RunRequest> request;
    std::string out;
    std::string err;
};

// Puts the program name in front, as in argv, so tests list only the real arguments. The streams
// are new for each call, so texts of earlier calls never show up in the result.
Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "kelvane");
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed;
    parsed.request = CommandLine::parse(arguments, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

std::vector<std::string> files(const RunRequest& request) {
    std::vector<std::string> paths;
    for (const RWCString& file : request.files)
        paths.push_back(file.str());
    return paths;
}

const char* const usageText = "Usage : kelvane <filename>\n"
                              "\twhere <filename> contains the list of files to process,\n"
                              "\twith one file name per line.\n"
                              "\n";

// Every switch the settings file can hold, each on or off.
std::string switches(bool onlyConstant, bool exceptArray, bool all, bool ifs, bool fors, bool operation,
                     bool array, bool substitute) {
    // Several sections use the same key, permition, so only the section line above it tells the
    // switches apart. Section names and keys must stay spelled exactly as they are here.
    auto value = [](bool on) { return on ? std::string("on") : std::string("off"); };
    return "[deleteUnnecessaryVariable]\nOnly Constant=" + value(onlyConstant) +
           "\nExcept Array=" + value(exceptArray) + "\nAll=" + value(all) +
           "\n[combination of if statement]\npermition=" + value(ifs) +
           "\n[combination of for statement]\npermition=" + value(fors) +
           "\n[optimization of operation]\npermition=" + value(operation) +
           "\n[optimization of array]\npermition=" + value(array) +
           "\n[substitute of if statement]\npermition=" + value(substitute) + "\n";
}

} // namespace

// An option counts only in first place: {"x.c", "-f"} is treated like no option at all. Such a run
// is accepted but has nothing to do, which is why a request exists while its file list is empty
// and nothing is printed.
TEST(CommandLine, WithoutOptionsTheRunHasNoInput) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"x.c"}, {"x.c", "-f"}}) {
        Parsed parsed = parse(arguments);
        ASSERT_TRUE(parsed.request);
        EXPECT_TRUE(parsed.request->files.empty());
        EXPECT_TRUE(parsed.request->passes.passes().empty());
        EXPECT_TRUE(parsed.request->settings.modelName.isNull());
        EXPECT_EQ(parsed.out + parsed.err, "");
    }
}

// The letter form takes exactly three arguments, so two and four are both refused. The usage text
// goes to standard output and standard error stays empty.
TEST(CommandLine, WrongArgumentCountsGiveTheUsageText) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-b"}, {"-b", "m.bm"}, {"-f", "f.c"}, {"-f", "f.c", "w", "x"}, {"-"}}) {
        Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.request) << arguments[0];
        EXPECT_EQ(parsed.out, usageText);
        EXPECT_EQ(parsed.err, "");
    }
}

TEST(CommandLine, LetterFormChecksTheFileBeforeTheOption) {
    ScratchFolder scratch;
    std::string present = (scratch / "f.c").string();
    writeFile(present, "int x;\n");
    std::string absent = (scratch / "g.c").string();

    Parsed badOption = parse({"-x", present, "w"});
    EXPECT_FALSE(badOption.request);
    // The message contains a full-width space after "option"; replacing it with an ordinary one
    // would break the comparison.
    EXPECT_EQ(badOption.err, ansi("Bad option　") + "-x\n");

    // With the file absent a wrong and a right option give the same message, which shows that the
    // option was not looked at yet.
    for (const char* option : {"-x", "-f"}) {
        Parsed missing = parse({option, absent, "w"});
        EXPECT_FALSE(missing.request);
        EXPECT_EQ(missing.err, "Error : file " + absent + " can not be opened.\n");
    }
}

TEST(CommandLine, LetterFormTakesTheFileAsGivenAndAtMostEightLetters) {
    ScratchFolder scratch;
    std::string source = (scratch / "f.c").string();
    writeFile(source, "int x;\n");

    // Two letters select two passes, one for each count. The letter form reads no settings file,
    // so the model name and folder stay null.
    Parsed parsed = parse({"-f", source, "wc"});
    ASSERT_TRUE(parsed.request);
    EXPECT_EQ(files(*parsed.request), std::vector<std::string>{source});
    EXPECT_EQ(parsed.request->passes.count1(), 1);
    EXPECT_EQ(parsed.request->passes.count2(), 1);
    EXPECT_TRUE(parsed.request->settings.modelName.isNull());
    EXPECT_TRUE(parsed.request->settings.modelFolder.isNull());
    EXPECT_FALSE(parsed.request->settings.fSimulink);

    // The ninth letter, w, is not looked at, and standard error says so.
    Parsed long_ = parse({"-f", source, "qqqqqqqqw"});
    ASSERT_TRUE(long_.request);
    EXPECT_TRUE(long_.request->passes.passes().empty());
    EXPECT_EQ(long_.err, "kelvane: only the first 8 pass letters are read; \"w\" is ignored\n");
    // The boundary itself: exactly eight letters give no warning.
    EXPECT_EQ(parse({"-f", source, "qqqqqqqq"}).err, "");
}

TEST(CommandLine, SettingsFormReadsTheModelAndItsWorkFolder) {
    ScratchFolder scratch;
    std::string settings = (scratch / "car.bm").string();
    writeFile(settings, "[modelName]\nName=car\n[modelFolder]\nDir=" + (scratch / "m").string() +
                            "\n[Disp Format]\nFSimulink=on\n[branch off link]\npermition=on\n" +
                            switches(true, false, true, false, false, true, true, false));

    // The source path is built from the settings as folder, model name, WORK and file: m, car and
    // engine.c give m/car/WORK/engine.c. Neither the folder nor the file exists here, so the
    // settings form does not check them, unlike the letter form.
    Parsed parsed = parse({"-b", settings, "engine.c", "-p", "-n"});
    ASSERT_TRUE(parsed.request);
    const RunRequest& request = *parsed.request;
    EXPECT_EQ(request.settings.modelName, "car");
    EXPECT_EQ(request.settings.modelFolder, (scratch / "m").string());
    EXPECT_TRUE(request.settings.fSimulink);
    EXPECT_TRUE(request.settings.branchOffLink);
    EXPECT_EQ(files(request), std::vector<std::string>{(scratch / "m/car/WORK/engine.c").string()});
    // -n: the switches are not read.
    EXPECT_TRUE(request.passes.passes().empty());

    // The last argument decides whether the switches are read: -p here, -n above. Both "Only
    // Constant" and "All" are on in this file, and the mode expected below shows that "Only
    // Constant" wins.
    Parsed optimised = parse({"-b", settings, "engine.c", "-p", "-p"});
    ASSERT_TRUE(optimised.request);
    EXPECT_EQ(optimised.request->passes.count1(), 5);
    EXPECT_EQ(optimised.request->passes.count2(), 1);
    EXPECT_EQ(optimised.request->passes.unfoldMode(), UnfoldMode::OnlyConstant);

    // Without the optimise argument no pass is selected either.
    Parsed plain = parse({"-b", settings, "engine.c", "-p"});
    ASSERT_TRUE(plain.request);
    EXPECT_TRUE(plain.request->passes.passes().empty());
}

TEST(CommandLine, SettingsSwitchesGiveLettersInTheirFixedOrder) {
    ScratchFolder scratch;
    std::string settings = (scratch / "m.bm").string();
    // Four switches are on, Except Array and those for if, for and substitute, and four letters
    // come out. The section added at the end repeats one that is off, and its "ON" adds no fifth
    // letter.
    writeFile(settings, switches(false, true, false, true, true, false, false, true) +
                            "[optimization of operation]\npermition=ON\n");
    // z b a e; "ON" is not "on".
    EXPECT_EQ(ModelSettings::passLetters(settings), "zbae");
}

TEST(CommandLine, QuotesAroundSettingsPathAndFileAreDropped) {
    ScratchFolder scratch;
    std::string settings = (scratch / "car.bm").string();
    writeFile(settings, "[modelName]\nName=car\n[modelFolder]\nDir=/m\n");

    // The quotes are part of the arguments, as when a caller passes them on unstripped. Only the
    // quotes go; the blank inside the file name stays.
    Parsed parsed = parse({"-b", "\"" + settings + "\"", "\"my file.c\"", "-p", "-n"});
    ASSERT_TRUE(parsed.request);
    EXPECT_EQ(parsed.request->settings.modelName, "car");
    EXPECT_EQ(files(*parsed.request), std::vector<std::string>{"/m/car/WORK/my file.c"});

    // A lone quote leaves nothing: defaults for the settings, the work folder itself as the file.
    Parsed lone = parse({"-b", "\"", "\"", "-p", "-n"});
    ASSERT_TRUE(lone.request);
    EXPECT_EQ(lone.request->settings.modelName, "test");
}

TEST(CommandLine, MissingSettingsGiveTheDefaultModelInTheHomeFolder) {
    ScratchFolder scratch;
    const char* savedHome = std::getenv("HOME");
    // Copied at once because the setenv call below may invalidate the pointer from getenv. The
    // pointer itself is used later only to tell a variable that was not set from an empty one.
    std::string saved = savedHome ? savedHome : "";
    ::setenv("HOME", scratch.path().c_str(), 1);
    Parsed parsed = parse({"-b", (scratch / "absent.bm").string(), "f.c", "-p", "-n"});
    std::string windowsDefault = (scratch / "win.bm").string();
    writeFile(windowsDefault, "[modelFolder]\nDir=C:\\test\n");
    ModelSettings fromWindows = ModelSettings::read(windowsDefault);
    // HOME is put back before the first check, because a failing ASSERT leaves the test at once
    // and later tests in the process would then run with the scratch folder as their home.
    if (savedHome)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");

    ASSERT_TRUE(parsed.request);
    EXPECT_EQ(parsed.request->settings.modelName, "test");
    EXPECT_EQ(parsed.request->settings.modelFolder, (scratch / "test").string());
    EXPECT_FALSE(parsed.request->settings.fSimulink);
    EXPECT_FALSE(parsed.request->settings.branchOffLink);
    // The two "test" parts have different origins: the first is the default model folder inside
    // HOME, the second the default model name.
    EXPECT_EQ(files(*parsed.request), std::vector<std::string>{(scratch / "test/test/WORK/f.c").string()});
    // The Windows path C:\test is not taken literally but gives the same folder in HOME as missing
    // settings do.
    EXPECT_EQ(fromWindows.modelFolder, (scratch / "test").string());
}

TEST(CommandLine, BackslashesOfAWindowsModelFolderSeparateFolders) {
    ScratchFolder scratch;
    std::string settings = (scratch / "car.bm").string();
    // The file holds Dir="\srv\models" with its quotes. Both the quotes and the backslashes must
    // be dealt with to reach /srv/models.
    writeFile(settings, "[modelName]\nName=car\n[modelFolder]\nDir=\"\\srv\\models\"\n");
    Parsed parsed = parse({"-b", settings, "f.c", "-p", "-n"});
    ASSERT_TRUE(parsed.request);
    EXPECT_EQ(files(*parsed.request), std::vector<std::string>{"/srv/models/car/WORK/f.c"});
}

TEST(CommandLine, ModelNameMustBeOneFolderName) {
    ScratchFolder scratch;
    std::string settings = (scratch / "m.bm").string();
    // The name becomes one folder between the model folder and WORK. A separator of either kind
    // would add levels, and "." or ".." would point to the model folder itself or its parent, so
    // each of these is refused.
    for (const char* name : {"../evil", "a/b", "a\\b", "..", "."}) {
        writeFile(settings, std::string("[modelName]\nName=") + name + "\n[modelFolder]\nDir=/m\n");
        Parsed parsed = parse({"-b", settings, "f.c", "-p", "-n"});
        EXPECT_FALSE(parsed.request) << name;
        EXPECT_EQ(parsed.err,
                  std::string("Error : model name ") + name + " in " + settings + " is not a folder name.\n");
    }
    // An empty name is one the outputs can do without.
    writeFile(settings, "[modelName]\nName=\n[modelFolder]\nDir=/m\n");
    Parsed empty = parse({"-b", settings, "f.c", "-p", "-n"});
    ASSERT_TRUE(empty.request);
    // With an empty name that part of the path drops out, without leaving a doubled separator:
    // /m/WORK/f.c.
    EXPECT_EQ(files(*empty.request), std::vector<std::string>{"/m/WORK/f.c"});
}

TEST(CommandLine, AllListsTheWorkFolder) {
    ScratchFolder scratch;
    std::string settings = (scratch / "car.bm").string();
    writeFile(settings, "[modelName]\nName=car\n[modelFolder]\nDir=" + scratch.path().string() + "\n");
    fs::path work = scratch / "car" / "WORK";
    fs::create_directories(work);
    for (const char* name : {"a_local.c", "b_plain.c", "c_include_line10.c", "d_include_line11.c"})
        fs::copy_file(fixture(std::string("all/") + name), work / name);

    Parsed parsed = parse({"-b", settings, "ALL", "-p", "-n"});
    ASSERT_TRUE(parsed.request);
    // Of the four copied files only b_plain.c and d_include_line11.c are taken. The vectors are
    // compared element by element, so the order by name is checked as well.
    EXPECT_EQ(files(*parsed.request), (std::vector<std::string>{(work / "b_plain.c").string(),
                                                                (work / "d_include_line11.c").string()}));

    // "all" is a file name.
    Parsed lower = parse({"-b", settings, "all", "-p", "-n"});
    ASSERT_TRUE(lower.request);
    EXPECT_EQ(files(*lower.request), std::vector<std::string>{(work / "all").string()});

    // Without a work folder ALL is still accepted and gives an empty list, not a refusal.
    fs::remove_all(work);
    Parsed none = parse({"-b", settings, "ALL", "-p", "-n"});
    ASSERT_TRUE(none.request);
    EXPECT_TRUE(none.request->files.empty());
}
