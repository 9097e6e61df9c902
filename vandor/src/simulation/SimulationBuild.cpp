#include "simulation/SimulationBuild.h"

#include "FileSystem.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "app/CLumasetApp.h"
#include "app/MessageBoxes.h"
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

std::string modelFolderPath(const CLumasetApp& app) {
    return PathUtil::join(app.modelFolder.str(), app.modelName.str());
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\n\r") != std::string::npos;
}

void copyFile(const std::string& from, const std::string& to) {
    // A failed copy is not reported here: the compile step then names the missing file in its log.
    if (auto text = TextFile::read(from))
        TextFile::write(to, *text, TextFile::Mode::Truncate, true);
}

bool wrapperWanted(const CLumasetApp& app) {
    return app.mainFound && !app.simFiles.empty() && app.simFiles.front() != app.mainFile;
}

Outcome report(Outcome outcome) {
    showMessageBox(outcome.message, outcome.title);
    return outcome;
}

Outcome refuse(const std::string& why) {
    Outcome outcome;
    outcome.message = std::string(failureText) + "\n" + why;
    outcome.title = "失敗";
    return report(outcome);
}

} // namespace

std::string harnessFolder(const CLumasetApp& app) {
    std::string beside = PathUtil::join(app.executableFolder, "harness");
    if (FileSystem::exists(PathUtil::join(beside, "windows.h")))
        return beside;
    return PathUtil::join(VANDOR_RES_DIR, "harness");
}

bool WriteHarness(CLumasetApp& app, std::string& error) {
    const std::string source = app.sourceFolder.str();
    const std::string model = modelFolderPath(app);
    app.simExeName = exeName;
    const std::string base = app.simFiles.empty() ? app.mainFile.str() : app.simFiles.front().str();

    FuncProto proto(app.simFunction.str(), PathUtil::join(model, app.modelName.str() + ".func"));
    app.simPrototypeLine = proto.GetPrototypeLine();

    HarnessSettings settings;
    settings.simFunction = app.simFunction.str();
    settings.simInterval = app.simInterval;
    settings.simEnd = app.simEnd;
    settings.baseFile = base;
    settings.prototypeLine = app.simPrototypeLine.str();
    for (GroupPrim* group : app.constantBlocks)
        if (auto* constant = dynamic_cast<BlockGroupC*>(group))
            settings.constants.push_back({constant->name, constant->value});
    static SimVarList noVariables;
    HarnessText harness = generateHarness(settings, proto, app.simVars ? *app.simVars : noVariables);
    if (!harness.ok) {
        error = harness.error;
        return false;
    }

    copyFile(PathUtil::join({model, "CONST", base}), PathUtil::join(source, base + "const"));
    copyFile(PathUtil::join({model, "CONST", "__vandor_constdata.h"}),
             PathUtil::join(source, "__vandor_constdata.hmain"));
    if (wrapperWanted(app) && app.mainFile.str().find_first_of("\"\\") != std::string::npos) {
        error = "ファイル名「" + app.mainFile.str() + "」には使えない文字があります。";
        return false;
    }
    if (wrapperWanted(app) &&
        TextFile::write(PathUtil::join(source, std::string(wrapperName) + "main"),
                        mainWrapperText(app.mainFile.str()), TextFile::Mode::Truncate, true))
        app.mainWrapperName = wrapperName;
    if (!TextFile::write(PathUtil::join(source, std::string(harnessName) + "main"), harness.text,
                         TextFile::Mode::Truncate, true))
        return true; // no harness: the build script then finds none and the build fails
    app.harnessName = harnessName;
    return true;
}

Outcome Build(CLumasetApp& app, const CString& compilerPath) {
    const std::string source = app.sourceFolder.str();
    // Without folders and a function the scripts would act on the filesystem's root.
    if (source.empty() || app.modelFolder.IsEmpty() || app.modelName.IsEmpty() || app.simFunction.IsEmpty())
        return refuse("モデル、ソースフォルダまたはシミュレーションする関数が設定されていません。");
    if (!TextFile::isDirectory(source))
        return refuse("ソースフォルダ " + source + " がありません。");

    app.mainFound = false;
    app.simFiles.clear();
    std::vector<CallListEntry> entries =
        ReadCallList(PathUtil::join(modelFolderPath(app), app.modelName.str() + ".txt"));
    std::vector<std::string> found{app.simFunction.str()};
    CollectCallees(app.simFunction.str(), found, entries);
    std::vector<std::string> files;
    for (const std::string& name : found)
        AddDefinitionFile(name, entries, files);
    for (const std::string& file : files)
        app.simFiles.emplace_back(file);
    std::string mainFile;
    app.mainFound = FindMainFile(entries, mainFile);
    if (app.mainFound)
        app.mainFile = mainFile;

    // Every name below goes into a script or a C #include: a line break would end the line early.
    std::vector<std::string> names{source, compilerPath.str(), app.compilerBatPath.str(),
                                   app.linkerBatPath.str(), app.mainFile.str()};
    for (const CString& file : app.simFiles)
        names.push_back(file.str());
    for (const std::string& entry : TextFile::listFolder(source, "*.c"))
        names.push_back(entry);
    for (const std::string& name : names)
        if (hasLineBreak(name))
            return refuse("ファイル名またはフォルダ名に改行が含まれています: " + name);
    // The call list names files of the source folder; the copies are written beside them.
    std::vector<std::string> listed{app.mainFile.str()};
    for (const CString& file : app.simFiles)
        listed.push_back(file.str());
    for (const std::string& file : listed)
        if (file.find_first_of("/\\") != std::string::npos || file == "." || file == "..")
            return refuse("呼び出しリストのファイル名がソースフォルダのファイルではありません: " + file);

    std::string error;
    if (!WriteHarness(app, error))
        return refuse(error);

    // The compiler and linker scripts.
    app.buildToolPath = compilerPath;
    app.GetCompilerKind(compilerPath);
    CompilerScriptSettings scripts;
    scripts.compiler = detectCompiler(compilerPath.str());
    scripts.toolPath = compilerPath.str();
    scripts.harnessFolder = harnessFolder(app);
    // Macros and types given only in the Define settings: the sources compile as they were prepared.
    if (const std::string define = PathUtil::join({modelFolderPath(app), "TEMP", defineHeaderName});
        TextFile::exists(define))
        scripts.defineHeader = define;
    TextFile::write(app.compilerBatPath.str(), compilerScriptText(scripts), TextFile::Mode::Truncate, true);
    TextFile::write(app.linkerBatPath.str(), linkerScriptText(scripts), TextFile::Mode::Truncate, true);

    // The build script, in the source folder.
    ExeScriptSettings exe;
    exe.compilerKind = app.compilerKind;
    exe.sourceFolder = source;
    exe.compilerScript = app.compilerBatPath.str();
    exe.linkerScript = app.linkerBatPath.str();
    exe.exeName = app.simExeName.str();
    exe.harnessName = app.harnessName.IsEmpty() ? harnessName : app.harnessName.str();
    if (wrapperWanted(app))
        exe.wrapperName = app.mainWrapperName.IsEmpty() ? wrapperName : app.mainWrapperName.str();
    const std::string first = app.simFiles.empty() ? std::string() : app.simFiles.front().str();
    for (const std::string& entry : TextFile::listFolder(source, "*.c"))
        // A harness or wrapper left under its compile name by a build cut short is replaced, not compiled.
        if (!TextFile::isDirectory(PathUtil::join(source, entry)) && entry != app.mainFile.str() &&
            entry != first && entry != harnessName && entry != wrapperName)
            exe.otherSources.push_back(entry);

    Outcome outcome;
    const std::string exeScript = PathUtil::join(source, exeScriptName);
    if (TextFile::write(exeScript, exeScriptText(exe), TextFile::Mode::Truncate, true)) {
        TextFile::write(PathUtil::join(source, buildLogName), "", TextFile::Mode::Truncate, true);
        TextFile::write(PathUtil::join(source, buildLog2Name), "", TextFile::Mode::Truncate, true);
        TextFile::removeFile(PathUtil::join(source, app.simExeName.str()));
        if (compilerRunsHere(app.compilerKind))
            ToolRunner::execAndWait({"/bin/sh", exeScriptName}, source);
        else
            TextFile::write(
                PathUtil::join(source, buildLogName),
                "The scripts of this compiler are Windows batch files; they cannot run on Linux.\n",
                TextFile::Mode::Truncate, true);
    }

    // The harness compiles the constant-extracted copy of the last generation, not the source.
    const std::string copied = app.simFiles.empty() ? app.mainFile.str() : app.simFiles.front().str();
    const bool stale =
        !copied.empty() && FileSystem::isNewerThan(PathUtil::join(source, copied),
                                                   PathUtil::join({modelFolderPath(app), "CONST", copied}));
    const std::string staleNote =
        stale ? "\n注意: " + copied +
                    " はモデル生成の後に変更されています。この変更はシミュレーションに"
                    "入っていません。モデルを生成し直してください。"
              : std::string();
    if (TextFile::exists(PathUtil::join(source, app.simExeName.str()))) {
        outcome.built = true;
        outcome.message = successText + staleNote;
        outcome.title = "成功";
        return report(outcome);
    }
    outcome.title = "失敗";
    outcome.log = app.compilerKind == CompilerKind_Gcc ? buildLog2Name : buildLogName;
    // The compiler's own words, in the box: no editor may be set, and none may start.
    outcome.message =
        std::string(failureText) + "\n" + logExcerpt(PathUtil::join(source, outcome.log)) + staleNote;
    report(outcome);
    if (!app.editorPath.IsEmpty())
        ToolRunner::openInEditor(app.editorPath.str(), outcome.log, source);
    return outcome;
}

} // namespace SimulationBuild
