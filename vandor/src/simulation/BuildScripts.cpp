/*
 * Builds the texts of the build scripts and returns them as strings; nothing here writes or runs a
 * file. The compiler and linker scripts come from one generator per compiler kind, where a flag
 * switches the variable name, the option and the command line. The build script then calls those
 * two by path: it compiles each source, stops if one failed, and links the objects. So the
 * argument order it uses must fit what the generated scripts expect: a source for compiling, the
 * executable's name and then the objects for linking.
 */
#include "simulation/BuildScripts.h"

#include "workbench/ShellQuote.h"

namespace {

// Works on its own copy, so the caller's path keeps its slashes: "C:/VC/bin" gives "C:\VC\bin".
std::string backslashes(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

const char* const compilerHeader = "# *****************************\n"
                                   "#  Compiler Parameter and Path \n"
                                   "# *****************************\n";
const char* const linkerHeader = "# *****************************\n"
                                 "#  Linker Parameter and Path  \n"
                                 "# *****************************\n";

// Values known now are written quoted into shell variables; the command line refers only to those
// variables, so a path with spaces stays one word. The command runs through exec, so the script's
// exit status is the compiler's own, which the build script tests.
std::string gccScript(const CompilerScriptSettings& s, bool linker) {
    const std::string var = linker ? "VDR_LINKER" : "VDR_COMPILER";
    std::string out = "#!/bin/sh\n";
    out += linker ? linkerHeader : compilerHeader;
    out += var + "=" + shellQuote(s.compiler.root) + "\n";
    // The dollar signs are left for the shell to expand when the script runs. The compiler's bin
    // folder goes in front, so its own tools are found before the system's.
    out += "PATH=\"$" + var + "/bin:$PATH\"\n";
    out += "export PATH\n";
    out += "VDR_CC=" + shellQuote(s.toolPath) + "\n";
    out += std::string("VDR_OPTION=") + (linker ? "-o" : "-c") + "\n";
    out += "VDR_INCLUDE=" + shellQuote(s.harnessFolder) + "\n";
    // The define header matters only while compiling; the link step never gets it, even though it
    // compiles windows.c.
    const bool define = !linker && !s.defineHeader.empty();
    if (define)
        out += "VDR_DEFINE=" + shellQuote(s.defineHeader) + "\n";
    // The option -o stands directly before the arguments, so the first argument has to be the
    // executable's name. windows.c is compiled in the same call, and -lm comes last because a
    // linker resolves symbols from a library for the objects named before it.
    if (linker)
        out += "exec \"$VDR_CC\" $VDR_OPTION \"$@\" -I\"$VDR_INCLUDE\" \"$VDR_INCLUDE/windows.c\" -lm\n";
    else if (define)
        out += "exec \"$VDR_CC\" $VDR_OPTION -I\"$VDR_INCLUDE\" -include \"$VDR_DEFINE\" \"$@\"\n";
    else
        out += "exec \"$VDR_CC\" $VDR_OPTION -I\"$VDR_INCLUDE\" \"$@\"\n";
    return out;
}

// Only the environment is prepared here; the tool path and the harness folder are not used, and
// the caller's arguments form the whole command.
std::string otherScript(const CompilerScriptSettings& s, bool linker) {
    const std::string var = linker ? "VDR_LINKER" : "VDR_COMPILER";
    std::string out = "#!/bin/sh\n";
    out += linker ? linkerHeader : compilerHeader;
    out += var + "=" + shellQuote(s.compiler.root) + "\n";
    out += "CC=\"$" + var + "\"/" + shellQuote(s.compiler.toolSubFolder) + "\n";
    // The search path is replaced, not extended, so a command given without a folder is looked up
    // in the compiler's bin folder alone.
    out += "PATH=\"$CC/bin\"\n";
    out += "INCLUDE=\"$CC/include\"\n";
    out += "LIB=\"$CC/lib\"\n";
    out += "export PATH INCLUDE LIB\n";
    // The first argument is the command to run.
    out += "exec \"$@\"\n";
    return out;
}

// The batch saves PATH, INCLUDE and LIB, sets them for the chosen folder layout, runs the tool and
// puts them back.
std::string clBatch(const CompilerScriptSettings& s, bool linker) {
    const std::string var = linker ? "VDR_LINKER" : "VDR_COMPILER";
    const std::string root = backslashes(s.compiler.root);
    std::string out = "@rem *****************************\n";
    out += linker ? "@rem  Linker Parameter and Path  \n" : "@rem  Compiler Parameter and Path \n";
    out += linker ? "@rem *****************************:\n" : "@rem *****************************\n";
    out += "@echo off\n";
    out += "set " + var + "=" + root + "\n";
    out += "set ORGPATH=%PATH%\n";
    out += "set ORGINCLUDE=%INCLUDE%\n";
    out += "set ORGLIB=%LIB%\n";
    // Layouts 0 and 1 have a compiler folder and an IDE folder below the root and differ in their
    // library folders; layout 2 has its folders directly below the root. With another value the
    // three variables keep what the environment gave them.
    switch (s.compiler.vcLayout) {
    case 0:
        out += "set VCC=%" + var + "%\\" + s.compiler.vcFolder + "\n";
        out += "set PATH=%VCC%\\BIN;%" + var + "%\\" + backslashes(s.compiler.ideFolder) + "\\BIN;%PATH%\n";
        out += "set INCLUDE=%VCC%\\INCLUDE;%VCC%\\MFC\\INCLUDE\n";
        out += "set LIB=%VCC%\\LIB;%VCC%\\MFC\\LIB\n";
        break;
    case 1:
        out += "set VCC=%" + var + "%\\" + s.compiler.vcFolder + "\n";
        out += "set PATH=%VCC%\\BIN;%" + var + "%\\" + backslashes(s.compiler.ideFolder) + ";%PATH%\n";
        out += "set INCLUDE=%VCC%\\include;%VCC%\\atlmfc\\include;%VCC%\\PlatformSDK\\include\n";
        out += "set LIB=%VCC%\\LIB;%VCC%\\atlmfc\\lib;%VCC%\\PlatformSDK\\lib\n";
        break;
    case 2:
        out += "set PATH=%" + var + "%\\BIN;%" + var + "%\\SharedIDE\\BIN;%PATH%\n";
        out += "set INCLUDE=%" + var + "%\\INCLUDE;%" + var + "%\\MFC\\INCLUDE\n";
        out += "set LIB=%" + var + "%\\LIB;%" + var + "%\\MFC\\LIB\n";
        break;
    default:
        break;
    }
    out += linker ? "set VDR_CC=link\n" : "set VDR_CC=cl\n";
    out += linker ? "set VDR_OPTION=/out\n" : "set VDR_OPTION=/c\n";
    out += "@echo on\n";
    // The colon joins the first argument to the option: the arguments "prog.exe a.obj" run as
    // "link /out:prog.exe a.obj USER32.LIB KERNEL32.LIB GDI32.LIB".
    out += linker ? "@%VDR_CC% %VDR_OPTION%:%* USER32.LIB KERNEL32.LIB GDI32.LIB\n"
                  : "@%VDR_CC% %VDR_OPTION% %*\n";
    out += "@echo off\n";
    // A batch file changes the variables of the command session that runs it, so without this the
    // paths would grow with each call.
    out += "set INCLUDE=%ORGINCLUDE%\n";
    out += "set LIB=%ORGLIB%\n";
    out += "set PATH=%ORGPATH%\n";
    out += "@echo on\n";
    return out;
}

// Same save, set, run and restore order as the batch for cl, with one tool folder below the root.
std::string bccBatch(const CompilerScriptSettings& s, bool linker) {
    const std::string var = linker ? "VDR_LINKER" : "VDR_COMPILER";
    std::string out = "@rem *****************************\n";
    out += linker ? "@rem  Linker Parameter and Path  \n" : "@rem  Compiler Parameter and Path \n";
    out += linker ? "@rem *****************************:\n" : "@rem *****************************\n";
    out += "@echo off\n";
    out += "set " + var + "=" + backslashes(s.compiler.root) + "\n";
    out += "set BCC=%" + var + "%\\" + s.compiler.toolSubFolder + "\n";
    out += "set ORGPATH=%PATH%\n";
    out += "set ORGINCLUDE=%INCLUDE%\n";
    out += "set ORGLIB=%LIB%\n";
    out += "set PATH=%BCC%\\bin;%PATH%\n";
    out += "set INCLUDE=%BCC%\\include\n";
    // CBuilder3 is the one tool folder that gets a second library folder, lib\32BIT.
    out += s.compiler.toolSubFolder == "CBuilder3" ? "set LIB=%BCC%\\lib;%BCC%\\lib\\32BIT\n"
                                                   : "set LIB=%BCC%\\lib\n";
    out += "set VDR_CC=bcc32\n";
    out += linker ? "set VDR_OPTION=-e\n" : "set VDR_OPTION=-c\n";
    out += "@echo on\n";
    // bcc32 takes the executable's name joined to -e.
    out += linker ? "@%VDR_CC% %VDR_OPTION%%*\n" : "@%VDR_CC% %VDR_OPTION% %*\n";
    out += "@echo off\n";
    out += "set LIB=%ORGLIB%\n";
    out += "set INCLUDE=%ORGINCLUDE%\n";
    out += "set PATH=%ORGPATH%\n";
    out += "@echo on\n";
    return out;
}

// A kind without its own case gets the plain shell script.
std::string script(const CompilerScriptSettings& settings, bool linker) {
    switch (settings.compiler.kind) {
    case CompilerKind_Gcc:
        return gccScript(settings, linker);
    case CompilerKind_Cl:
        return clBatch(settings, linker);
    case CompilerKind_Bcc:
        return bccBatch(settings, linker);
    default:
        return otherScript(settings, linker);
    }
}

} // namespace

// These are the kinds whose scripts are shell scripts; the others get batch files.
bool compilerRunsHere(int compilerKind) {
    return compilerKind == CompilerKind_Gcc || compilerKind == CompilerKind_Other;
}

std::string compilerScriptText(const CompilerScriptSettings& settings) {
    // Without a root there is no compiler to set up: the script stays empty and the build fails.
    if (settings.compiler.root.empty())
        return std::string();
    return script(settings, false);
}

std::string linkerScriptText(const CompilerScriptSettings& settings) {
    return script(settings, true);
}

// The script has to run with the source folder as its current folder: the logs, the renames and
// the objects to link are named without a path. Both logs are appended to, never emptied here.
std::string exeScriptText(const ExeScriptSettings& s) {
    const std::string logs = " 1>>" + shellQuote(buildLogName) + " 2>>" + shellQuote(buildLog2Name);
    // A file that does not compile fails the build: nothing is linked without it.
    const std::string compiled = logs + " || failed=1\n";
    // The compiler script is handed to /bin/sh, so it needs no execute permission.
    const std::string compile = "/bin/sh " + shellQuote(s.compilerScript) + " ";
    const std::string folder = shellQuote(s.sourceFolder);
    const bool wrapper = !s.wrapperName.empty();
    std::string out = "#!/bin/sh\n";
    out += "failed=\n";
    // The link step takes objects by wildcard, so one left from an earlier build would be linked
    // in. The wildcard stands outside the quotes, as the shell would not expand it inside.
    out += "rm -f " + folder + "/*.o\n";
    out += "rm -f " + folder + "/*.obj\n";
    // mv -f replaces a source left over from a build that was cut short.
    if (wrapper)
        out += "mv -f " + shellQuote(s.wrapperName + "main") + " " + shellQuote(s.wrapperName) + "\n";
    // Between builds the harness rests under its name with "main" appended, "__vandor_sim.cmain"
    // for "__vandor_sim.c", and has its C name only while it is compiled.
    out += "mv -f " + shellQuote(s.harnessName + "main") + " " + shellQuote(s.harnessName) + "\n";
    if (wrapper)
        out += compile + shellQuote(s.sourceFolder + "/" + s.wrapperName) + compiled;
    out += compile + shellQuote(s.sourceFolder + "/" + s.harnessName) + compiled;
    if (wrapper)
        out += "mv -f " + shellQuote(s.wrapperName) + " " + shellQuote(s.wrapperName + "main") + "\n";
    // The name is put back before the result is tested, so a failed compile does not leave the C
    // name behind.
    out += "mv -f " + shellQuote(s.harnessName) + " " + shellQuote(s.harnessName + "main") + "\n";
    // A failure only sets the flag, so the remaining sources are still compiled and one run logs
    // the errors of all.
    for (const std::string& source : s.otherSources)
        out += compile + shellQuote(s.sourceFolder + "/" + source) + compiled;
    out += "[ -z \"$failed\" ] || exit 1\n";
    const char* objects = s.compilerKind == CompilerKind_Gcc ? " *.o" : " *.obj";
    // Being the last command, the link gives the script its exit status. The executable's name
    // comes first, as the linker script's output option takes the first argument.
    out += "/bin/sh " + shellQuote(s.linkerScript) + " " + shellQuote(s.exeName) + objects + logs + "\n";
    return out;
}
