/*
 * Covers how the workbench deals with outside programs: working out a compiler's kind and root
 * folder from its path, generating the shell script that preprocesses a source, and starting tools
 * and an editor. The path tests are plain tables and touch no files. The others run real programs
 * in a scratch folder, among them /bin/sh and gcc, and judge them by the files they leave there.
 */
#include "workbench/CompilerKind.h"
#include "workbench/PrepexpScript.h"
#include "workbench/ShellQuote.h"
#include "workbench/ToolRunner.h"

#include "WorkbenchTestSupport.h"

#include <chrono>
#include <thread>

// The tool name is dropped, then a last folder named "bin", and backslashes become slashes:
// /usr/bin/gcc gives /usr, while /opt/tools/gcc keeps /opt/tools. In the slash path an upper-case
// BIN stays. "bin/gcc" has nothing before its bin, so bin itself remains, and a bare name is
// returned as it is.
TEST(PrepexpScript, CompilerRootOfGccPath) {
    struct Case {
        const char* path;
        const char* root;
    } cases[] = {{"/usr/bin/gcc", "/usr"},
                 {"/opt/cross/bin/arm-none-eabi-gcc", "/opt/cross"},
                 {"/opt/tools/gcc", "/opt/tools"},
                 {"/opt/MinGW/BIN/gcc", "/opt/MinGW/BIN"},
                 {"D:\\tools\\gcc.exe", "D:/tools"},
                 {"C:\\MinGW\\bin\\gcc.exe", "C:/MinGW"},
                 {"bin/gcc", "bin"},
                 {"gcc", "gcc"},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(prepexpCompilerRoot(c.path), c.root) << c.path;
}

TEST(PrepexpScript, ExactTextWithQuotedRoot) {
    // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s': close, an
    // escaped quote, open again. The script adds /bin to the root itself, which is why the root
    // comes without it. ${3:+...} vanishes when the third argument is missing or empty.
    EXPECT_EQ(prepexpScriptText("/opt/it's"),
              "#!/bin/sh\n"
              "EX_COMPILER='/opt/it'\\''s'\n"
              "if [ -n \"$EX_COMPILER\" ]; then\n"
              "    PATH=\"$EX_COMPILER/bin:$PATH\"\n"
              "    export PATH\n"
              "fi\n"
              "gcc -E -C -P -nostdinc -undef ${3:+-idirafter \"$3\"} \"$1\" > \"$2\"\n");
    // Without the quotes the shell would drop an empty argument and shift those after it.
    EXPECT_EQ(shellQuote(""), "''");
}

TEST(PrepexpScript, PreprocessesWithGccKeepingCommentsAndUserNames) {
    ScratchFolder folder;
    ASSERT_TRUE(writePrepexpScript(folder.path(), "/usr/bin/gcc"));
    // gcc on Linux may predefine linux as 1, and -undef keeps the user's variable of that name
    // intact. The space in the folder name tests the quoting of "$1".
    writeFile(folder / "in dir/a.c", "#define TWO 2\n/* keep */\nint linux = TWO;\n");
    ASSERT_TRUE(
        ToolRunner::execAndWait({"/bin/sh", "prepexp.sh", "in dir/a.c", "out.c"}, folder.path(), "p.log"));
    EXPECT_EQ(readFile(folder / "out.c"), "/* keep */\nint linux = 2;\n");
}

TEST(ToolRunner, MissingProgramIsReportedAndNothingHangs) {
    ScratchFolder folder;
    EXPECT_FALSE(ToolRunner::execAndWait({folder / "no-such-tool"}, folder.path(), "log"));
    // Exit status 3 still gives true: the result says that the program ran, not that it succeeded.
    // The log takes both output streams.
    EXPECT_TRUE(
        ToolRunner::execAndWait({"/bin/sh", "-c", "pwd; echo err >&2; exit 3"}, folder.path(), "log"));
    // The scratch path may lead through a symbolic link, while pwd can print the resolved folder.
    EXPECT_EQ(readFile(folder / "log"), std::filesystem::canonical(folder.path()).string() + "\nerr\n");
}

// The kind must come out the same despite upper case, .exe, a target in front or a version behind.
// For cl the folder above bin is split off as well: C:\VS\VC7\bin\CL.EXE gives root C:/VS and
// vcFolder VC7. For gcc only bin goes, so C:\MinGW\bin\gcc.exe gives C:/MinGW.
TEST(CompilerKind, ClassifiesByToolName) {
    struct Case {
        const char* path;
        int kind;
        const char* root;
        const char* folder; // vcFolder for cl, toolSubFolder for the others, "" for gcc
        const char* ide;
        int layout;
    } cases[] = {
        {"/usr/bin/gcc", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/cc", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/clang", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/opt/x/bin/arm-none-eabi-gcc", CompilerKind_Gcc, "/opt/x", "", "", 0},
        {"C:\\MinGW\\bin\\gcc.exe", CompilerKind_Gcc, "C:/MinGW", "", "", 0},
        // Installed names with a version or a target, and the POSIX names.
        {"/usr/bin/gcc-12", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/clang-14", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/c99", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/x86_64-linux-gnu-gcc-12", CompilerKind_Gcc, "/usr", "", "", 0},
        {"/usr/bin/clang-14.0.6", CompilerKind_Gcc, "/usr", "", "", 0},
        {"C:\\Program Files\\Microsoft Visual Studio\\VC98\\Bin\\CL.EXE", CompilerKind_Cl,
         "C:/Program Files/Microsoft Visual Studio", "VC98", "COMMON/MSDEV98", 0},
        {"C:\\VS\\VC7\\bin\\CL.EXE", CompilerKind_Cl, "C:/VS", "VC7", "COMMON7/IDE", 1},
        {"C:\\VS\\VC\\bin\\CL.EXE", CompilerKind_Cl, "C:/VS", "VC", "SHAREDIDE", 0},
        {"C:\\VS\\VC9\\bin\\CL.EXE", CompilerKind_Cl, "C:/VS", "VC9", "", 2},
        {"C:\\Borland\\BCC55\\Bin\\bcc32.exe", CompilerKind_Bcc, "C:/Borland", "BCC55", "", 0},
        {"/opt/tcc/lib/bin/tcc", CompilerKind_Other, "/opt/tcc", "lib", "", 0},
        {"tcc", CompilerKind_Other, "tcc", "", "", 0},
    };
    for (const Case& c : cases) {
        CompilerInfo info = detectCompiler(c.path);
        EXPECT_EQ(info.kind, c.kind) << c.path;
        EXPECT_EQ(info.root, c.root) << c.path;
        // The folder column is compared with a different field for each kind, and for gcc with
        // none.
        if (c.kind == CompilerKind_Cl) {
            EXPECT_EQ(info.vcFolder, c.folder) << c.path;
            EXPECT_EQ(info.ideFolder, c.ide) << c.path;
            EXPECT_EQ(info.hasIdeFolder, *c.ide != 0) << c.path;
            EXPECT_EQ(info.vcLayout, c.layout) << c.path;
        } else if (c.kind != CompilerKind_Gcc) {
            EXPECT_EQ(info.toolSubFolder, c.folder) << c.path;
        }
    }
}

TEST(ToolRunner, EditorGetsTheFileAsItsOneArgument) {
    EXPECT_EQ(ToolRunner::editorCommand("", "error_list.txt"),
              (std::vector<std::string>{"xdg-open", "error_list.txt"}));
    ScratchFolder folder;
    // Each argument is followed by a bar, so a name split at its spaces would show several. The
    // rename makes opened appear only once it is complete.
    writeScript(folder / "editor", "printf '%s|' \"$@\" > opened.tmp\nmv opened.tmp opened\n");
    ASSERT_TRUE(ToolRunner::openInEditor(folder / "editor", "a file; rm -rf x", folder.path()));
    // The editor may still be running when openInEditor returns, so this waits up to 200 times 20
    // ms, about four seconds.
    for (int i = 0; i < 200 && !fileExists(folder / "opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(readFile(folder / "opened"), "a file; rm -rf x|");
    // Even though the editor's end is not awaited, a program that cannot be started is reported.
    EXPECT_FALSE(ToolRunner::openInEditor(folder / "no-editor", "x", folder.path()));
}
