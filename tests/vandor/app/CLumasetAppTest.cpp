/*
 * Builds the application on scratch folders and checks what it leaves on disk and in memory: the
 * folder, its settings files, the start-up arguments and the diagram path passed between threads.
 * Constructing CLumasetApp creates the working folder, makes it the current folder of the whole
 * process and reads setup.ini, so a test that needs other tool settings writes that file first and
 * then makes a new application. View options and recent files are saved through calls on app.view.
 */
#include "app/CLumasetApp.h"

#include "AppTestSupport.h"

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Settings files name the folder; the expectations are written for it.
std::string withFolder(std::string text, const std::string& folder) {
    // Each search starts again from the beginning, so the folder must not contain the marker
    // itself, or the loop would never end.
    for (size_t at; (at = text.find("<W>")) != std::string::npos;)
        text.replace(at, 3, folder);
    return text;
}

} // namespace

TEST(CLumasetApp, WorkingFolderIsPrivateAndCurrent) {
    AppScratch scratch;
    std::string folder = scratch / "state/vandor";
    {
        CLumasetApp app(folder);
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder));
        EXPECT_EQ(app.tools.programFolder, folder);
        EXPECT_EQ(app.view.imgFolderPath, folder);
        EXPECT_EQ(app.session.simUnit, "msec");
        EXPECT_EQ(app.session.simEnd, 10000.0);
        EXPECT_EQ(app.document.nextElementId, 1);
        ASSERT_NE(app.session.simVars, nullptr);
        ASSERT_NE(app.session.funcDataList, nullptr);
    }
    // An existing folder of the user is tightened to the owner alone.
    ::chmod(folder.c_str(), 0755);
    CLumasetApp again(folder);
    struct stat info {};
    ::stat(folder.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(CLumasetApp, WorkingFolderFromTheEnvironment) {
    // The first variable is taken as it stands, the second gets /vandor appended, and an empty
    // value counts as unset, which leads to the fallback under the home folder.
    struct Case {
        const char* vandorHome;
        const char* stateHome;
        const char* expected;
    } cases[] = {{"/v/home", "/x/state", "/v/home"},
                 {"", "/x/state", "/x/state/vandor"},
                 {"", "", "<H>/.local/state/vandor"}};
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        ::setenv("VANDOR_HOME", c.vandorHome, 1);
        ::setenv("XDG_STATE_HOME", c.stateHome, 1);
        std::string expected = c.expected;
        if (expected.rfind("<H>", 0) == 0)
            expected = home + expected.substr(3);
        EXPECT_EQ(CLumasetApp::defaultWorkingFolder(), expected);
    }
    ::unsetenv("VANDOR_HOME");
    ::unsetenv("XDG_STATE_HOME");
}

TEST(CLumasetApp, SetupIniGivesTheToolPathsAndThePreprocessingScript) {
    AppScratch scratch;
    {
        CLumasetApp app(scratch.path());
        EXPECT_EQ(app.tools.gccPath, "/usr/bin/gcc");
        EXPECT_EQ(app.tools.editorPath, "");
        // The script is written while the application is constructed and gets the compiler's root,
        // not its path: /usr/bin/gcc without /bin/gcc is /usr.
        EXPECT_NE(readText(scratch / "prepexp.sh").find("EX_COMPILER='/usr'\n"), std::string::npos);
    }
    writeText(scratch / "setup.ini",
              "[editor path]\nPATH=/usr/bin/mousepad\n[gcc path]\nPATH=/opt/cross/bin/gcc\n");
    CLumasetApp app(scratch.path());
    EXPECT_EQ(app.tools.editorPath, "/usr/bin/mousepad");
    EXPECT_EQ(app.tools.gccPath, "/opt/cross/bin/gcc");
    EXPECT_NE(readText(scratch / "prepexp.sh").find("EX_COMPILER='/opt/cross'\n"), std::string::npos);
    // Works on the text of the path and leaves its result in the fields: backslashes become
    // slashes and bin/gcc.exe is cut off.
    app.tools.GetCompilerKind("C:\\MinGW\\bin\\gcc.exe");
    EXPECT_EQ(app.tools.compilerKind, 0);
    EXPECT_EQ(app.tools.compilerRoot, "C:/MinGW");
}

TEST(CLumasetApp, CommandLine) {
    // A flag overrides the default language, and without one the default stands. Quotes around the
    // file are stripped, even a lone opening one, while spaces inside the path stay.
    struct Case {
        std::vector<std::string> arguments;
        bool defaultJapanese;
        bool japanese;
        const char* file;
    } cases[] = {
        {{"-e"}, true, false, ""},
        {{"-j", "/d/a b.svg"}, false, true, "/d/a b.svg"},
        {{"\"/d/q.svg\""}, false, false, "/d/q.svg"},
        {{"\"/d/open"}, true, true, "/d/open"},
        {{}, true, true, ""},
    };
    for (const Case& c : cases) {
        StartupArguments startup = CLumasetApp::parseArguments(c.arguments, c.defaultJapanese);
        EXPECT_EQ(startup.japanese, c.japanese);
        EXPECT_EQ(startup.file, c.file);
    }
}

TEST(CLumasetApp, ViewOptionsAreSavedAndLoaded) {
    AppScratch scratch;
    {
        CLumasetApp app(scratch.path());
        EXPECT_TRUE(app.view.LoadIni());
        ASSERT_TRUE(app.view.SaveIni());
        // The text is compared to the byte, including the blank after each heading. The image
        // folder is written as empty here although the constructor set it to the working folder.
        EXPECT_EQ(readText(scratch / "vandor.ini"),
                  "[main] \nApplication = Vandor\nVersion = 100\n \n[view] \n"
                  "PropBox = 0\nWindowColor = 0\nImgFolderPath = \nLowerPath = 0\n \n");
        app.view.windowColor = true;
        app.view.lowerPath = true;
        app.view.imgFolderPath = "/pictures, old";
        ASSERT_TRUE(app.view.SaveIni());
        EXPECT_EQ(readText(scratch / "vandor.ini"),
                  "[main] \nApplication = Vandor\nVersion = 100\n \n[view] \nPropBox = 0\nWindowColor = 1\n"
                  "ImgFolderPath = \"/pictures, old\"\nLowerPath = 1\n \n");
    }
    CLumasetApp app(scratch.path());
    ASSERT_TRUE(app.view.LoadIni());
    EXPECT_TRUE(app.view.windowColor);
    EXPECT_TRUE(app.view.lowerPath);
    EXPECT_EQ(app.view.imgFolderPath, "/pictures, old");
}

TEST(CLumasetApp, MalformedIniKeepsTheDefaults) {
    AppScratch scratch;
    CLumasetApp app(scratch.path());
    // Wrong application name, no main section, and a view section that stops before its last two
    // keys. The third text sets WindowColor = 1 ahead of the gap, yet the option must stay false:
    // a failed load may not leave part of the file behind.
    for (const char* text :
         {"[main] \nApplication = Other\nVersion = 100\n", "[view] \nWindowColor = 1\n",
          "[main] \nApplication = Vandor\nVersion = 100\n \n[view] \nPropBox = 0\nWindowColor = 1\n"}) {
        writeText(scratch / "vandor.ini", text);
        std::string message;
        EXPECT_FALSE(app.view.LoadIni(&message)) << text;
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(app.view.windowColor);
        EXPECT_EQ(app.view.imgFolderPath, scratch.path());
    }
}

TEST(CLumasetApp, RecentFiles) {
    AppScratch scratch;
    CLumasetApp app(scratch.path());
    std::vector<std::string> files;
    for (const char* name : {"a.svg", "b.svg", "c.svg", "d.svg", "e.svg"}) {
        files.push_back(scratch / name);
        writeText(files.back(), "");
    }
    // The list holds four paths, newest first, so the fifth call pushes a.svg out.
    for (const std::string& file : files)
        app.view.UpdateRecentFiles(file.c_str());
    EXPECT_EQ(readText(scratch / "recent.ini"),
              withFolder("[RecentFiles] \npath = <W>/e.svg\npath = <W>/d.svg\n"
                         "path = <W>/c.svg\npath = <W>/b.svg\n \n",
                         scratch.path()));
    // The head again: nothing changes, the file is not rewritten.
    writeText(scratch / "recent.ini", "untouched");
    app.view.UpdateRecentFiles(files[4].c_str());
    EXPECT_EQ(readText(scratch / "recent.ini"), "untouched");
    // A listed file moves to the head; case does not matter for the match.
    std::string upper = scratch / "C.SVG";
    std::filesystem::rename(files[2], upper);
    app.view.UpdateRecentFiles(upper.c_str());
    // The new spelling replaces the old entry instead of joining it. The list lives in memory: the
    // other three paths survive although recent.ini was overwritten above.
    EXPECT_EQ(app.view.recentFiles,
              (std::vector<CString>{upper.c_str(), files[4].c_str(), files[3].c_str(), files[1].c_str()}));
    // A deleted file leaves the list.
    std::filesystem::remove(files[4]);
    app.view.UpdateRecentFiles(files[4].c_str());
    EXPECT_EQ(readText(scratch / "recent.ini"),
              withFolder("[RecentFiles] \npath = <W>/C.SVG\npath = <W>/d.svg\n"
                         "path = <W>/b.svg\n \n",
                         scratch.path()));
}

TEST(CLumasetApp, PendingDiagramIsHandedBetweenThreads) {
    AppScratch scratch;
    CLumasetApp app(scratch.path());
    std::thread worker([&] { app.handOffGeneratedModel("/m/SVG/main_main.svg", "main.c"); });
    worker.join();
    // Taking clears the mark, so one hand-off is reported once; the path works the same way, while
    // lastPendingDiagramPath still gives it after it was taken.
    EXPECT_TRUE(app.takeSimulationMarksStale());
    EXPECT_FALSE(app.takeSimulationMarksStale());
    EXPECT_EQ(app.session.simFunction, "main");
    EXPECT_EQ(app.session.simSourceFile, "main.c");
    EXPECT_EQ(app.takePendingDiagram(), "/m/SVG/main_main.svg");
    EXPECT_EQ(app.takePendingDiagram(), "");
    EXPECT_EQ(app.lastPendingDiagramPath(), "/m/SVG/main_main.svg");

    // Many writers and one reader: every path read is one that was written whole.
    std::atomic<bool> stop{false};
    // The two paths differ in length and content, so a mixture would match neither. An empty
    // result just means that nothing is pending at the moment. A path may be replaced before it is
    // read, so the reads are not counted.
    std::thread reader([&] {
        while (!stop) {
            CString path = app.takePendingDiagram();
            if (!path.IsEmpty()) {
                EXPECT_TRUE(path == "/a/long/path/one.svg" || path == "/b/two.svg") << path.c_str();
            }
        }
    });
    std::thread writer1([&] {
        for (int i = 0; i < 2000; ++i)
            app.setPendingDiagram("/a/long/path/one.svg");
    });
    std::thread writer2([&] {
        for (int i = 0; i < 2000; ++i)
            app.setPendingDiagram("/b/two.svg");
    });
    writer1.join();
    writer2.join();
    // Set only after both writers have ended, so the reader keeps taking paths during the 4000
    // writes; without it the last join would never return.
    stop = true;
    reader.join();
}
