/*
 * Builds the simulation program: the model's call list decides which source files take part, the
 * harness and the scripts are written from that, and the build script is run in the source folder.
 * Build leads and WriteHarness does the middle step, reading the file list and main file that
 * Build has just put into the session and leaving there the names the build script needs. Refusals
 * of bad settings or names come before the first file is written. Success is judged by whether the
 * executable exists afterwards, and the result goes both to the dialogs and to the caller.
 */
#include "simulation/SimulationBuild.h"

#include "FileSystem.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "mfc/UserDialogs.h"
#include "editor/BlockGroupC.h"
#include "simulation/BuildScripts.h"
#include "simulation/CallList.h"
#include "simulation/FuncProto.h"
#include "simulation/HarnessGenerator.h"
#include "simulation/SimVarList.h"
#include "workbench/DefineHeader.h"
#include "workbench/LogExcerpt.h"
#include "workbench/ToolRunner.h"

#include <vector>

namespace SimulationBuild {

namespace {

const char* const successText = "シミュレーション用実行ファイルの生成に成功しました";
const char* const failureText = "シミュレーション用実行ファイルの生成に失敗しました";

// The model's own folder, for example "/work" and "pump" joined to "/work/pump". The call list,
// the prototype file and the CONST and TEMP folders are looked up under it.
std::string modelFolderPath(const SimulationParts& parts) {
    const ModelSettings& model = parts.model;
    return PathUtil::join(model.modelFolder.str(), model.modelName.str());
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\n\r") != std::string::npos;
}

void copyFile(const std::string& from, const std::string& to) {
    // A failed copy is not reported here: the compile step then names the missing file in its log.
    if (auto text = TextFile::read(from))
        TextFile::write(to, *text, TextFile::Mode::Truncate, true);
}

// True when main is in another file than the one the harness is based on. With simFiles "a.c",
// "b.c" a main in "main.c" or "b.c" needs the wrapper, one in "a.c" does not. WriteHarness and
// Build both ask here, so that the file written and the script agree.
bool wrapperWanted(const SimulationParts& parts) {
    const SimulationSession& session = parts.session;
    return session.mainFound && !session.simFiles.empty() && session.simFiles.front() != session.mainFile;
}

Outcome report(const SimulationParts& parts, Outcome outcome) {
    parts.dialogs.message(outcome.message, outcome.title);
    return outcome;
}

Outcome refuse(const SimulationParts& parts, const std::string& why) {
    Outcome outcome;
    outcome.message = std::string(failureText) + "\n" + why;
    outcome.title = "失敗";
    return report(parts, outcome);
}

} // namespace

// The folder beside the executable counts only if it holds windows.h; otherwise the resource
// folder fixed at compile time is used, without a check that it exists.
std::string harnessFolder(const SimulationParts& parts) {
    const ToolPaths& tools = parts.tools;
    std::string beside = PathUtil::join(tools.executableFolder, "harness");
    if (FileSystem::exists(PathUtil::join(beside, "windows.h")))
        return beside;
    return PathUtil::join(VANDOR_RES_DIR, "harness");
}

// Expects simFiles and mainFile to be set for this build. False, with the reason in `error`, means
// that the generator refused or that the main file's name cannot be used in the wrapper.
bool WriteHarness(const SimulationParts& parts, std::string& error) {
    SimulationSession& session = parts.session;
    const ModelSettings& model = parts.model;
    const std::string source = model.sourceFolder.str();
    const std::string folder = modelFolderPath(parts);
    session.simExeName = exeName;
    // The file the harness is based on: the first one found for the simulated function and its
    // callees, or the main file when none was found.
    const std::string base = session.simFiles.empty() ? session.mainFile.str() : session.simFiles.front().str();

    FuncProto proto(session.simFunction.str(), PathUtil::join(folder, model.modelName.str() + ".func"));
    session.simPrototypeLine = proto.GetPrototypeLine();

    HarnessSettings settings;
    settings.simFunction = session.simFunction.str();
    settings.simInterval = session.simInterval;
    settings.simEnd = session.simEnd;
    settings.baseFile = base;
    settings.prototypeLine = session.simPrototypeLine.str();
    // The cast picks out the constant blocks; a group of another type is passed over.
    for (GroupPrim* group : session.constantBlocks)
        if (auto* constant = dynamic_cast<BlockGroupC*>(group))
            settings.constants.push_back({constant->name, constant->value});
    // Stands in for a session without variables. It is a named object because SimVarList cannot be
    // copied, so a temporary in the conditional below would not compile.
    static SimVarList noVariables;
    HarnessText harness = generateHarness(settings, proto, session.simVars ? *session.simVars : noVariables);
    if (!harness.ok) {
        error = harness.error;
        return false;
    }

    // For "calc.c" the copy is named "calc.cconst". With such endings the copies, and the harness
    // and wrapper written below, stay out of the "*.c" listings in Build.
    copyFile(PathUtil::join({folder, "CONST", base}), PathUtil::join(source, base + "const"));
    copyFile(PathUtil::join({folder, "CONST", "__vandor_constdata.h"}),
             PathUtil::join(source, "__vandor_constdata.hmain"));
    // The name becomes part of C text, where a quote or a backslash would change the meaning of
    // the line. Without a wrapper it is not written there, so any such name passes.
    if (wrapperWanted(parts) && session.mainFile.str().find_first_of("\"\\") != std::string::npos) {
        error = "ファイル名「" + session.mainFile.str() + "」には使えない文字があります。";
        return false;
    }
    if (wrapperWanted(parts) &&
        TextFile::write(PathUtil::join(source, std::string(wrapperName) + "main"),
                        mainWrapperText(session.mainFile.str()), TextFile::Mode::Truncate, true))
        session.mainWrapperName = wrapperName;
    if (!TextFile::write(PathUtil::join(source, std::string(harnessName) + "main"), harness.text,
                         TextFile::Mode::Truncate, true))
        return true; // no harness: the build script then finds none and the build fails
    session.harnessName = harnessName;
    return true;
}

// The order matters: the file list is collected first, then every name is checked, and only then
// does WriteHarness start to write. A refusal before that point leaves the source folder as it
// was, though the session's file list has already been renewed.
Outcome Build(const SimulationParts& parts, const CString& compilerPath) {
    SimulationSession& session = parts.session;
    const ModelSettings& model = parts.model;
    ToolPaths& tools = parts.tools;
    const std::string source = model.sourceFolder.str();
    // Without folders and a function the scripts would act on the filesystem's root.
    if (source.empty() || model.modelFolder.IsEmpty() || model.modelName.IsEmpty() || session.simFunction.IsEmpty())
        return refuse(parts, "モデル、ソースフォルダまたはシミュレーションする関数が設定されていません。");
    if (!TextFile::isDirectory(source))
        return refuse(parts, "ソースフォルダ " + source + " がありません。");

    // The session is used again from build to build; without this the files of the last function
    // would be added to those of the new one.
    session.mainFound = false;
    session.simFiles.clear();
    std::vector<CallListEntry> entries =
        ReadCallList(PathUtil::join(modelFolderPath(parts), model.modelName.str() + ".txt"));
    // The list starts with the simulated function itself, so that its own file is looked up along
    // with those of its callees.
    std::vector<std::string> found{session.simFunction.str()};
    CollectCallees(session.simFunction.str(), found, entries);
    std::vector<std::string> files;
    for (const std::string& name : found)
        AddDefinitionFile(name, entries, files);
    for (const std::string& file : files)
        session.simFiles.emplace_back(file);
    std::string mainFile;
    session.mainFound = FindMainFile(entries, mainFile);
    if (session.mainFound)
        session.mainFile = mainFile;

    // Every name below goes into a script or a C #include: a line break would end the line early.
    std::vector<std::string> names{source, compilerPath.str(), session.compilerBatPath.str(),
                                   session.linkerBatPath.str(), session.mainFile.str()};
    for (const CString& file : session.simFiles)
        names.push_back(file.str());
    // These may be files the call list does not name; they still reach the build script through
    // otherSources.
    for (const std::string& entry : TextFile::listFolder(source, "*.c"))
        names.push_back(entry);
    for (const std::string& name : names)
        if (hasLineBreak(name))
            return refuse(parts, "ファイル名またはフォルダ名に改行が含まれています: " + name);
    // The call list names files of the source folder; the copies are written beside them.
    std::vector<std::string> listed{session.mainFile.str()};
    for (const CString& file : session.simFiles)
        listed.push_back(file.str());
    // "../calc.c" and "sub/calc.c" are refused, since joined to the source folder they would lead
    // out of it or below it. An empty name passes, so a model without a main file is not stopped
    // here.
    for (const std::string& file : listed)
        if (file.find_first_of("/\\") != std::string::npos || file == "." || file == "..")
            return refuse(parts, "呼び出しリストのファイル名がソースフォルダのファイルではありません: " + file);

    std::string error;
    if (!WriteHarness(parts, error))
        return refuse(parts, error);

    // The compiler and linker scripts.
    tools.buildToolPath = compilerPath;
    // Has to come before tools.compilerKind is read below, for the build script, the decision to
    // run it and the choice of log.
    tools.GetCompilerKind(compilerPath);
    CompilerScriptSettings scripts;
    scripts.compiler = detectCompiler(compilerPath.str());
    scripts.toolPath = compilerPath.str();
    scripts.harnessFolder = harnessFolder(parts);
    // Macros and types given only in the Define settings: the sources compile as they were prepared.
    if (const std::string define = PathUtil::join({modelFolderPath(parts), "TEMP", defineHeaderName});
        TextFile::exists(define))
        scripts.defineHeader = define;
    TextFile::write(session.compilerBatPath.str(), compilerScriptText(scripts), TextFile::Mode::Truncate, true);
    TextFile::write(session.linkerBatPath.str(), linkerScriptText(scripts), TextFile::Mode::Truncate, true);

    // The build script, in the source folder.
    ExeScriptSettings exe;
    exe.compilerKind = tools.compilerKind;
    exe.sourceFolder = source;
    exe.compilerScript = session.compilerBatPath.str();
    exe.linkerScript = session.linkerBatPath.str();
    exe.exeName = session.simExeName.str();
    // WriteHarness stores this name, and the wrapper's, only after a successful write. While one
    // is empty the constant takes its place, so that the script still names the file it expects.
    exe.harnessName = session.harnessName.IsEmpty() ? harnessName : session.harnessName.str();
    if (wrapperWanted(parts))
        exe.wrapperName = session.mainWrapperName.IsEmpty() ? wrapperName : session.mainWrapperName.str();
    // The first file reaches the program through the harness and a separate main file through the
    // wrapper; compiled here as well, their functions would be defined twice. With "a.c" first,
    // main in "main.c" and "b.c" beside them, only "b.c" is added.
    const std::string first = session.simFiles.empty() ? std::string() : session.simFiles.front().str();
    for (const std::string& entry : TextFile::listFolder(source, "*.c"))
        // A harness or wrapper left under its compile name by a build cut short is replaced, not compiled.
        if (!TextFile::isDirectory(PathUtil::join(source, entry)) && entry != session.mainFile.str() &&
            entry != first && entry != harnessName && entry != wrapperName)
            exe.otherSources.push_back(entry);

    Outcome outcome;
    const std::string exeScript = PathUtil::join(source, exeScriptName);
    if (TextFile::write(exeScript, exeScriptText(exe), TextFile::Mode::Truncate, true)) {
        // Both logs are emptied so that the failure box cannot quote messages of an earlier build.
        TextFile::write(PathUtil::join(source, buildLogName), "", TextFile::Mode::Truncate, true);
        TextFile::write(PathUtil::join(source, buildLog2Name), "", TextFile::Mode::Truncate, true);
        // The test for success below is that this file exists, so the program of the last build
        // must be gone before the script runs.
        TextFile::removeFile(PathUtil::join(source, session.simExeName.str()));
        if (compilerRunsHere(tools.compilerKind))
            ToolRunner::execAndWait({"/bin/sh", exeScriptName}, source);
        else
            TextFile::write(
                PathUtil::join(source, buildLogName),
                "The scripts of this compiler are Windows batch files; they cannot run on Linux.\n",
                TextFile::Mode::Truncate, true);
    }

    // The harness compiles the constant-extracted copy of the last generation, not the source.
    const std::string copied = session.simFiles.empty() ? session.mainFile.str() : session.simFiles.front().str();
    // Only the harness's base file is compared, because the other sources are compiled straight
    // from the source folder. If it was saved after its CONST copy was made, the note is added to
    // the message, whether the build succeeded or failed; it does not change the result.
    const bool stale =
        !copied.empty() && FileSystem::isNewerThan(PathUtil::join(source, copied),
                                                   PathUtil::join({modelFolderPath(parts), "CONST", copied}));
    const std::string staleNote =
        stale ? "\n注意: " + copied +
                    " はモデル生成の後に変更されています。この変更はシミュレーションに"
                    "入っていません。モデルを生成し直してください。"
              : std::string();
    if (TextFile::exists(PathUtil::join(source, session.simExeName.str()))) {
        outcome.built = true;
        outcome.message = successText + staleNote;
        outcome.title = "成功";
        return report(parts, outcome);
    }
    outcome.title = "失敗";
    // The same log serves the excerpt in the box and the editor: the second one for Gcc, the first
    // for every other kind.
    outcome.log = tools.compilerKind == CompilerKind_Gcc ? buildLog2Name : buildLogName;
    // The compiler's own words, in the box: no editor may be set, and none may start.
    outcome.message =
        std::string(failureText) + "\n" + logExcerpt(PathUtil::join(source, outcome.log)) + staleNote;
    report(parts, outcome);
    // The log is given by its bare name, with the source folder passed beside it. Without an
    // editor path the excerpt in the box is all that is shown.
    if (!tools.editorPath.IsEmpty())
        ToolRunner::openInEditor(tools.editorPath.str(), outcome.log, source);
    return outcome;
}

} // namespace SimulationBuild
