// The compiler, linker and build scripts of the simulation build, as text.
#include "simulation/BuildScripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary mode so that line ends are compared byte for byte. A missing file gives an empty
// text, which then shows up as a difference in expectFixture.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(FIXTURE_DIR) + "/vandor/simulation/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// On a difference the actual text is also written under the same name to the output folder, where
// it can be compared with the fixture or taken over as the new one.
void expectFixture(const std::string& name, const std::string& actual) {
    std::string expected = fixture(name);
    EXPECT_EQ(actual, expected) << name;
    if (actual != expected) {
        std::filesystem::create_directories(GUI_SHOT_DIR);
        std::ofstream(std::string(GUI_SHOT_DIR) + "/" + name, std::ios::binary) << actual;
    }
}

// The compiler kind is derived from the tool path, as the tests want to check that choice too. The
// define header stays at its default, so a test that needs one sets it afterwards.
CompilerScriptSettings settingsFor(const std::string& toolPath) {
    CompilerScriptSettings settings;
    settings.compiler = detectCompiler(toolPath);
    settings.toolPath = toolPath;
    settings.harnessFolder = "/opt/vandor/harness";
    return settings;
}

} // namespace

TEST(BuildScripts, GccScriptsCompileWithTheHarnessStandInsAndLinkWithThem) {
    CompilerScriptSettings gcc = settingsFor("/usr/bin/gcc");
    // The root /usr is the tool path without its bin folder and file name; the script puts the
    // root's bin folder in front of PATH. The script ends in exec, so the compiler's exit status
    // becomes the script's own, and "$@" hands on each file name as one argument.
    EXPECT_EQ(compilerScriptText(gcc), "#!/bin/sh\n"
                                       "# *****************************\n"
                                       "#  Compiler Parameter and Path \n"
                                       "# *****************************\n"
                                       "VDR_COMPILER='/usr'\n"
                                       "PATH=\"$VDR_COMPILER/bin:$PATH\"\n"
                                       "export PATH\n"
                                       "VDR_CC='/usr/bin/gcc'\n"
                                       "VDR_OPTION=-c\n"
                                       "VDR_INCLUDE='/opt/vandor/harness'\n"
                                       "exec \"$VDR_CC\" $VDR_OPTION -I\"$VDR_INCLUDE\" \"$@\"\n");
    // The option -o stands directly before "$@", so the first argument given to this script is the
    // name of the program and the objects follow it. The maths library comes last because a linker
    // looks in a library for symbols still open from the inputs before it.
    EXPECT_EQ(linkerScriptText(gcc), "#!/bin/sh\n"
                                     "# *****************************\n"
                                     "#  Linker Parameter and Path  \n"
                                     "# *****************************\n"
                                     "VDR_LINKER='/usr'\n"
                                     "PATH=\"$VDR_LINKER/bin:$PATH\"\n"
                                     "export PATH\n"
                                     "VDR_CC='/usr/bin/gcc'\n"
                                     "VDR_OPTION=-o\n"
                                     "VDR_INCLUDE='/opt/vandor/harness'\n"
                                     "exec \"$VDR_CC\" $VDR_OPTION \"$@\" -I\"$VDR_INCLUDE\" "
                                     "\"$VDR_INCLUDE/windows.c\" -lm\n");
}

TEST(BuildScripts, TheDefineHeaderIsGivenToEveryCompiledFile) {
    CompilerScriptSettings gcc = settingsFor("/usr/bin/gcc");
    gcc.defineHeader = "/m/pump/TEMP/__vandor_define.h";
    const std::string text = compilerScriptText(gcc);
    // The option -include makes gcc read the header before the first line of each source, so the
    // sources need no #include of their own.
    EXPECT_NE(text.find("VDR_DEFINE='/m/pump/TEMP/__vandor_define.h'\n"
                        "exec \"$VDR_CC\" $VDR_OPTION -I\"$VDR_INCLUDE\" -include \"$VDR_DEFINE\" \"$@\"\n"),
              std::string::npos)
        << text;
    // The link step gets no define header, even though it compiles windows.c.
    EXPECT_EQ(linkerScriptText(gcc).find("VDR_DEFINE"), std::string::npos);
}

TEST(BuildScripts, EveryValueIsSingleQuoted) {
    CompilerScriptSettings gcc = settingsFor("/home/o'neil/my tools/bin/gcc");
    gcc.harnessFolder = "/opt/$(reboot)/harness";
    std::string text = compilerScriptText(gcc);
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote is
    // added and the text is opened again: o'neil becomes 'o'\''neil'.
    EXPECT_NE(text.find("VDR_COMPILER='/home/o'\\''neil/my tools'\n"), std::string::npos) << text;
    EXPECT_NE(text.find("VDR_CC='/home/o'\\''neil/my tools/bin/gcc'\n"), std::string::npos) << text;
    // Inside single quotes the shell leaves $(reboot) as plain text; in double quotes it would run
    // the command.
    EXPECT_NE(text.find("VDR_INCLUDE='/opt/$(reboot)/harness'\n"), std::string::npos) << text;
}

TEST(BuildScripts, AnEmptyCompilerRootGivesAnEmptyCompilerScript) {
    EXPECT_EQ(compilerScriptText(settingsFor("")), "");
    // A bare name is its own root and is looked up in PATH.
    EXPECT_NE(compilerScriptText(settingsFor("gcc")).find("VDR_CC='gcc'\n"), std::string::npos);
}

TEST(BuildScripts, WindowsCompilersGetTheirBatchFiles) {
    // Each path selects a pair of fixtures, one for the compiler script and one for the linker
    // script. The same program name can lead to different texts: the folder names VC98, VC7 and
    // Other all hold CL.EXE but have fixtures of their own, and so do the two folders with
    // bcc32.exe.
    struct Case {
        const char* toolPath;
        const char* fixture;
    } cases[] = {
        {"C:\\Program Files\\Microsoft Visual Studio\\VC98\\Bin\\CL.EXE", "cl-vc98"},
        {"C:\\Program Files\\Microsoft Visual Studio .NET\\VC7\\BIN\\CL.EXE", "cl-vc7"},
        {"C:\\VS\\Other\\BIN\\CL.EXE", "cl-other"},
        {"C:\\Borland\\CBuilder3\\Bin\\bcc32.exe", "bcc32-cbuilder3"},
        {"C:\\Borland\\BCC55\\Bin\\bcc32.exe", "bcc32-bcc55"},
        {"/opt/cross/tcc/bin/tcc", "other"},
    };
    for (const Case& c : cases) {
        CompilerScriptSettings settings = settingsFor(c.toolPath);
        expectFixture(std::string(c.fixture) + "-compiler.txt", compilerScriptText(settings));
        expectFixture(std::string(c.fixture) + "-linker.txt", linkerScriptText(settings));
    }
    // Only the gcc kind can be started on this platform; for the other two the scripts are still
    // written as text.
    EXPECT_TRUE(compilerRunsHere(CompilerKind_Gcc));
    EXPECT_FALSE(compilerRunsHere(CompilerKind_Cl));
    EXPECT_FALSE(compilerRunsHere(CompilerKind_Bcc));
}

TEST(BuildScripts, TheBuildScriptCompilesTheHarnessTheWrapperAndTheOtherSources) {
    ExeScriptSettings exe;
    exe.sourceFolder = "/home/u/my src";
    exe.compilerScript = "/home/u/.local/state/vandor/__vandor_compiler.sh";
    exe.linkerScript = "/home/u/.local/state/vandor/__vandor_linker.sh";
    exe.exeName = "__vandor_module";
    exe.harnessName = "__vandor_sim.c";
    exe.wrapperName = "__vandor_main.c";
    // The quote in the first name and the blank in the source folder show that paths are quoted in
    // this script as well.
    exe.otherSources = {"it's.c", "util.c"};
    const std::string logs = " 1>>'__vandor_build_log.txt' 2>>'__vandor_build_log2.txt'\n";
    // A failed compile sets a flag instead of ending the script, so the messages of all sources
    // reach the logs. The flag is tested once before linking.
    const std::string compiled = " 1>>'__vandor_build_log.txt' 2>>'__vandor_build_log2.txt' || failed=1\n";
    const std::string compile = "/bin/sh '/home/u/.local/state/vandor/__vandor_compiler.sh' ";
    // Old objects are removed first because the link takes every *.o, and a stale one would end up
    // in the program. The harness and the wrapper are kept as .cmain, get their .c names just for
    // their own compile and are renamed back before the other sources follow. The glob stands
    // outside the quotes so that the shell still expands it.
    EXPECT_EQ(exeScriptText(exe),
              "#!/bin/sh\n"
              "failed=\n"
              "rm -f '/home/u/my src'/*.o\n"
              "rm -f '/home/u/my src'/*.obj\n"
              "mv -f '__vandor_main.cmain' '__vandor_main.c'\n"
              "mv -f '__vandor_sim.cmain' '__vandor_sim.c'\n" +
                  compile + "'/home/u/my src/__vandor_main.c'" + compiled + compile +
                  "'/home/u/my src/__vandor_sim.c'" + compiled +
                  "mv -f '__vandor_main.c' '__vandor_main.cmain'\n"
                  "mv -f '__vandor_sim.c' '__vandor_sim.cmain'\n" +
                  compile + "'/home/u/my src/it'\\''s.c'" + compiled + compile + "'/home/u/my src/util.c'" +
                  compiled + "[ -z \"$failed\" ] || exit 1\n" +
                  "/bin/sh '/home/u/.local/state/vandor/__vandor_linker.sh' '__vandor_module' *.o" + logs);

    // Without a wrapper its name may appear nowhere, neither in a rename nor in a compile. The
    // compiler kind changes the ending of the linked objects from .o to .obj.
    exe.wrapperName.clear();
    exe.otherSources.clear();
    exe.compilerKind = CompilerKind_Cl;
    std::string alone = exeScriptText(exe);
    EXPECT_EQ(alone.find("__vandor_main"), std::string::npos);
    EXPECT_NE(alone.find("'__vandor_module' *.obj" + logs), std::string::npos);
}
