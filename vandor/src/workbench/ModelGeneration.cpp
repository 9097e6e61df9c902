#include "workbench/ModelGeneration.h"

#include "CodePage.h"
#include "FileSystem.h"
#include "FolderClearing.h"
#include "HandOffFiles.h"
#include "PathUtil.h"
#include "ProfileFile.h"
#include "TextFile.h"
#include "workbench/ConstantExtraction.h"
#include "workbench/DefineHeader.h"
#include "workbench/LogExcerpt.h"
#include "workbench/PreprocessMessages.h"
#include "workbench/SyntaxErrorPlaces.h"
#include "workbench/ToolRunner.h"
#include "workbench/WorkFolders.h"

#include <cstdio>
#include <memory>

namespace {

constexpr const char* constantsHeaderName = "__vandor_constdata.h";
constexpr const char* preprocessLog = "prepexp.log";
constexpr const char* analyserLog = "kelvane.log";

// The GUI's texts are kept in the ANSI code page.
std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

std::string format(const char* pattern, int a, int b = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return ansi(buffer);
}

std::vector<std::string> filesOf(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> files;
    for (const std::string& name : TextFile::listFolder(folder, pattern))
        if (!TextFile::isDirectory(PathUtil::join(folder, name)))
            files.push_back(name);
    return files;
}

// The first line of a file with its line end, empty when the file cannot be read.
std::string firstLine(const std::string& path) {
    std::optional<std::string> text = TextFile::read(path);
    if (!text)
        return std::string();
    size_t end = text->find('\n');
    return end == std::string::npos ? *text : text->substr(0, end + 1);
}

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

class Generation {
public:
    Generation(const GenerationRequest& request, GenerationReporter& reporter)
        : request_(request), reporter_(reporter),
          model_(PathUtil::join(request.modelFolder, request.modelName)),
          settingsPath_(PathUtil::join(model_, request.modelName + ".bm")) {}

    GenerationResult run();

private:
    std::string inModel(const char* folder, const std::string& name = std::string()) const {
        return PathUtil::join({model_, folder, name});
    }
    // A hand-off file in the generation's own working folder.
    std::string inWorking(const char* name) const { return PathUtil::join(workingFolder(), name); }
    const std::string& workingFolder() const { return result_.hold->workingFolder(); }
    // A file of the GUI's working folder, which outlives the generation: the logs and lists the user is
    // shown are kept there.
    std::string inGuiFolder(const char* name) const { return PathUtil::join(request_.workingFolder, name); }
    // Copies a log of the generation's folder into the GUI's; its path there.
    std::string keptLog(const char* name) const;

    // False (and said why) when the model folder cannot be written, another generation of the model runs
    // or the model cannot be locked; takes the lock and makes the generation's working folder.
    bool takeHold();
    // False (and said why) when the source folder is a work folder or inside one: nothing may be cleared
    // then.
    bool mayClear();
    // False (and said why) when a work folder is a symbolic link (its target is not the model's to empty)
    // or read-only; then nothing is moved or deleted.
    bool clearWorkFolders();
    // False (and said) when the file cannot be read or its copy in M/CONST cannot be written.
    bool extractConstants(const std::string& file);
    // A file the generation had to write and could not (a full disk): said, and the generation stops.
    bool written(bool ok, const std::string& path);
    // False when the preprocessor failed on the file; the failures are reported together.
    bool preprocess(const std::string& file, const std::vector<std::string>& chosen);
    // False (and said which) when the analyser cannot be started.
    bool analyserFound();
    // False (and said why) when the analyser could not be started or ended in failure, such as a write
    // it could not make: its outputs are not to be taken then.
    bool runAnalyser(const std::string& file);
    // Copies the analyser's syntax errors where the user's editor opens them: the generation's own folder
    // goes with it.
    void showSyntaxErrors();
    void reportSingleRun();
    void reportAllRuns();
    void findMainDiagram();
    // The chosen files in the order the preparing steps take them: the list from its end.
    std::vector<std::string> preparingOrder() const;

    const GenerationRequest& request_;
    GenerationReporter& reporter_;
    const std::string model_;
    const std::string settingsPath_;
    ConstantExtraction constants_;
    bool keepComments_ = true;
    // Told about the user's files (PreprocessMessages).
    std::string toldAboutSources(const std::string& log, const std::vector<std::string>& chosen) const;

    std::string preprocessFailures_; // the files, comma-separated
    std::string preprocessLog_;      // what the preprocessor said about each of them
    std::string preprocessExcerpts_; // the first lines of each
    GenerationResult result_;
};

bool Generation::takeHold() {
    // The lock is taken in the model folder, which a model settings file written by hand may not have made.
    TextFile::makeDirectories(model_);
    // The call list and the prototype list are replaced in it: a folder that keeps them would have the
    // analyser add a second copy to each.
    if (!FileSystem::isWritableFolder(model_)) {
        reporter_.progressDone();
        reporter_.message(model_ + ansi(" に書き込めません。何もせずにモデル生成を中止しました。"
                                        "書き込みを許可してください。"));
        return false;
    }
    auto hold = std::make_shared<GenerationHold>();
    hold->modelLock = std::make_unique<FolderLock>(model_);
    switch (hold->modelLock->state()) {
    case FolderLock::State::Held:
        break;
    case FolderLock::State::HeldWithoutLock:
        reporter_.notice(model_ + ansi(" のファイルシステムはロックに対応していません。") +
                         hold->modelLock->holdFile() +
                         ansi(" で同じモデルの生成が同時に走らないようにして続けます。"));
        break;
    case FolderLock::State::HeldElsewhere:
        reporter_.progressDone();
        reporter_.message(model_ + ansi(" は別のモデル生成が使用中です。終わってからもう一度生成してください。\n(") +
                          hold->modelLock->holdFile() + ")");
        return false;
    case FolderLock::State::Unavailable:
        reporter_.progressDone();
        reporter_.message(ansi("モデル生成のロックを取れません: ") + hold->modelLock->holdFile() +
                          ansi("\n自分のファイルでないか、作成できません。モデル生成を中止しました。"));
        return false;
    }
    hold->folder = std::make_unique<RunFolder>(request_.workingFolder, generationFolderPrefix);
    if (!hold->folder->made()) {
        reporter_.progressDone();
        reporter_.message(ansi("モデル生成の作業フォルダを作成できません: ") + request_.workingFolder);
        return false;
    }
    result_.hold = std::move(hold);
    return true;
}

bool Generation::mayClear() {
    const std::string holding = workFolderHoldingSources(model_, request_.sourceFolder);
    if (!holding.empty()) {
        reporter_.progressDone();
        reporter_.message(sourcesInWorkFolderMessage(request_.sourceFolder, holding) +
                          ansi("\nモデル生成を中止しました。"));
        return false;
    }
    return true;
}

bool Generation::clearWorkFolders() {
    for (const char* name : workFolderNames) {
        if (FileSystem::isSymbolicLink(inModel(name))) {
            reporter_.progressDone();
            reporter_.message(inModel(name) +
                              ansi(" はシンボリックリンクです。リンク先のファイルを消さないよう、"
                                   "モデル生成を中止しました。フォルダに置き換えてください。"));
            return false;
        }
        // Checked for all four before any is touched: a read-only folder stops the generation with
        // nothing moved.
        if (TextFile::isDirectory(inModel(name)) && !FileSystem::isWritableFolder(inModel(name))) {
            reporter_.progressDone();
            reporter_.message(inModel(name) + ansi(" に書き込めません(読み込み専用です)。何も消さずに"
                                                   "モデル生成を中止しました。書き込みを許可してください。"));
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        reporter_.progress(format("モデルデータを初期化中です(%d/4)", i));
        std::string folder = inModel(workFolderNames[i]);
        // A folder removed by hand is made again: the analyser's diagrams would go nowhere.
        if (!TextFile::isDirectory(folder) && !TextFile::makeDirectories(folder)) {
            reporter_.progressDone();
            reporter_.message(ansi("フォルダを作成できません: ") + folder);
            return false;
        }
        // Thousands of diagrams are deleted in the background; the folder is empty at once.
        if (!FolderClearing::emptyFolder(folder, {defineHeaderName})) {
            reporter_.progressDone();
            reporter_.message(ansi("フォルダを空にできません: ") + folder);
            return false;
        }
    }
    // A model whose settings were written by hand has no Define header yet; every prepared file
    // includes it.
    const std::string defineHeader = inModel("TEMP", defineHeaderName);
    if (!TextFile::exists(defineHeader))
        writeDefineHeader(defineHeader, emptyDefineHeaderText());
    return true;
}

bool Generation::written(bool ok, const std::string& path) {
    if (!ok) {
        reporter_.progressDone();
        reporter_.message(ansi("ファイルを書き込めません: ") + path + ansi("\nモデル生成を中止しました。"));
    }
    return ok;
}

bool Generation::extractConstants(const std::string& file) {
    const std::string marker = inWorking(HandOffFiles::commentMarker);
    if (keepComments_)
        TextFile::write(marker, "", TextFile::Mode::Truncate, true);
    const size_t unclosedBefore = constants_.unclosedComments.size();
    const bool copied = extractConstantsFile(PathUtil::join(request_.sourceFolder, file), inModel("CONST", file),
                                             keepComments_, constants_);
    TextFile::removeFile(marker);
    if (constants_.unclosedComments.size() > unclosedBefore)
        reporter_.message(file +
                          ansi(" のコメント (/*) が閉じていません。ファイルの終わりまでをコメントとして除き、続けます。"));
    return written(copied, inModel("CONST", file));
}

std::string Generation::toldAboutSources(const std::string& log, const std::vector<std::string>& chosen) const {
    std::vector<std::string> names = filesOf(request_.sourceFolder, "*.h");
    names.insert(names.end(), chosen.begin(), chosen.end());
    std::vector<PreparedFile> files;
    for (const std::string& name : names) {
        PreparedFile file{inModel("TEMP", name), PathUtil::join(request_.sourceFolder, name), {}};
        if (log.find(file.preparedPath) == std::string::npos)
            continue;
        // The extracted copy keeps the source's lines; the prepared one was made from it.
        std::optional<std::string> extracted = TextFile::read(inModel("CONST", name));
        std::optional<std::string> prepared = TextFile::read(file.preparedPath);
        if (extracted && prepared)
            file.sourceLines = preparedLineSources(*extracted, *prepared);
        files.push_back(std::move(file));
    }
    return pointAtSources(log, files);
}

bool Generation::preprocess(const std::string& file, const std::vector<std::string>& chosen) {
    insertDefineInclude(inModel("CONST", file), inModel("TEMP", file));
    // The source folder comes last in the search, for includes of its sub-folders ("inc/x.h"), which
    // are not copied into M/TEMP.
    int code = ToolRunner::runToEnd({"/bin/sh", PathUtil::join(request_.workingFolder, HandOffFiles::preprocessScript),
                                     inModel("TEMP", file), inModel("WORK", file), request_.sourceFolder},
                                    workingFolder(), preprocessLog);
    if (code == 0)
        return true;
    // The analyser must not take the empty or partial output for the source.
    TextFile::removeFile(inModel("WORK", file));
    std::optional<std::string> log = TextFile::read(inWorking(preprocessLog));
    const std::string told = toldAboutSources(log.value_or(std::string()), chosen);
    preprocessLog_ += told;
    // Each failing file has its say in the box, the first with the most room.
    preprocessExcerpts_ += textExcerpt(told, inGuiFolder(preprocessLog), preprocessFailures_.empty() ? 12 : 4);
    preprocessFailures_ += (preprocessFailures_.empty() ? "" : ", ") + file;
    return false;
}

bool Generation::analyserFound() {
    if (FileSystem::isExecutableFile(request_.kelvanePath))
        return true;
    reporter_.message(ansi("解析プログラム kelvane が見つかりません: ") + request_.kelvanePath +
                      ansi("\nVandor と同じフォルダに置いてください (ツールパスの設定はエディタと gcc だけを指定します)。"));
    return false;
}

bool Generation::runAnalyser(const std::string& file) {
    // A progress file of an earlier run would be taken for this run's error.
    TextFile::removeFile(inWorking(HandOffFiles::analyserProgress));
    const int code = ToolRunner::runToEnd({request_.kelvanePath, "-b", settingsPath_, file, "-p", "-n"},
                                          workingFolder(), analyserLog);
    if (code == 0)
        return true;
    reporter_.progressDone();
    // The stage it stopped at, when it said, and its last words.
    reporter_.message(ansi("解析プログラム kelvane が ") + file + ansi(" の処理に失敗しました") +
                      (code < 0 ? ansi(" (異常終了)") : ansi(" (終了コード ") + std::to_string(code) + ")") +
                      ansi("。モデル生成を中止しました。\n") + firstLine(inWorking(HandOffFiles::analyserProgress)) +
                      logTail(keptLog(analyserLog), 12));
    return false;
}

std::string Generation::keptLog(const char* name) const {
    const std::string kept = inGuiFolder(name);
    TextFile::writeAtomically(kept, TextFile::read(inWorking(name)).value_or(std::string()));
    return kept;
}

void Generation::showSyntaxErrors() {
    pointSyntaxErrorsAtSources(inWorking(HandOffFiles::syntaxErrors),
                               {model_, request_.sourceFolder, request_.workingFolder});
    std::optional<std::string> errors = TextFile::read(inWorking(HandOffFiles::syntaxErrors));
    const std::string shown = inGuiFolder(HandOffFiles::syntaxErrors);
    if (errors && TextFile::writeAtomically(shown, *errors))
        reporter_.openInEditor(HandOffFiles::syntaxErrors);
    else
        reporter_.message(ansi("書き込めません: ") + shown);
}

std::vector<std::string> Generation::preparingOrder() const {
    if (request_.file != allFilesChoice)
        return {request_.file};
    return std::vector<std::string>(request_.files.rbegin(), request_.files.rend());
}

void Generation::reportSingleRun() {
    if (TextFile::exists(inWorking(HandOffFiles::analyserReturn))) {
        result_.generated = true;
        return;
    }
    reporter_.message(ansi("構文に無いものがあります.Check"));
    if (TextFile::exists(inWorking(HandOffFiles::syntaxErrors))) {
        reporter_.message(ansi("構文にはありませんです(ERROR=2)"));
        showSyntaxErrors();
    } else if (TextFile::exists(inWorking(HandOffFiles::analyserProgress))) {
        reporter_.message(firstLine(inWorking(HandOffFiles::analyserProgress)));
    }
}

void Generation::reportAllRuns() {
    if (TextFile::exists(inWorking(HandOffFiles::syntaxErrors))) {
        reporter_.message(ansi("構文エラーです(ERROR=3)"));
        showSyntaxErrors();
        return;
    }
    std::optional<std::string> errors = TextFile::read(inWorking(HandOffFiles::allErrors));
    if (!errors) {
        result_.generated = true;
        return;
    }
    for (const std::string& line : TextFile::splitLines(*errors))
        reporter_.message(line);
}

void Generation::findMainDiagram() {
    static const std::string suffix = "_main.svg";
    const std::string svgFolder = inModel("SVG");
    for (const std::string& name : filesOf(svgFolder, "*_main.svg")) {
        if (name == defineHeaderName || name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string base = name.substr(0, name.size() - suffix.size());
        if (!TextFile::exists(PathUtil::join(request_.sourceFolder, base + ".c")))
            continue;
        result_.mainDiagram = PathUtil::join(svgFolder, name);
        result_.mainSource = base + ".c";
        return;
    }
}

GenerationResult Generation::run() {
    if (request_.modelFolder.empty() || request_.file.empty())
        return result_;
    if (!analyserFound())
        return result_;
    if (!takeHold() || !mayClear() || !clearWorkFolders())
        return result_;

    const std::string constantsHeader = inModel("CONST", constantsHeaderName);
    const std::string guard = "#ifndef __VANDOR_CONSTDATA_H\n#define __VANDOR_CONSTDATA_H\n";
    if (!written(TextFile::write(constantsHeader, guard), constantsHeader))
        return result_;
    keepComments_ = ProfileFile::getString(settingsPath_, "Comment", "comment", "on", 260) == "on";

    for (const std::string& header : filesOf(request_.sourceFolder, "*.h"))
        if (!extractConstants(header))
            return result_;
    std::vector<std::string> chosen = preparingOrder();
    const int count = int(chosen.size());
    for (int i = 0; i < count; ++i) {
        reporter_.progress(format("定数置換処理中です(%d/%d)", i, count));
        if (!extractConstants(chosen[i]))
            return result_;
    }
    // The preprocessor sees the constants header as far as it is written.
    if (!written(TextFile::write(constantsHeader, guard + constants_.headerLines), constantsHeader))
        return result_;

    for (const std::string& header : filesOf(inModel("CONST"), "*.h"))
        if (!written(insertDefineInclude(inModel("CONST", header), inModel("TEMP", header)), inModel("TEMP", header)))
            return result_;
    bool preprocessed = true;
    for (int i = 0; i < count; ++i) {
        reporter_.progress(format("プリプロセッサ処理中です(%d/%d)", i, count));
        preprocessed = preprocess(chosen[i], chosen) && preprocessed;
    }
    if (!preprocessed) {
        // The log keeps what was said about every failing file, not only the last one run.
        TextFile::writeAtomically(inGuiFolder(preprocessLog), preprocessLog_);
        reporter_.progressDone();
        reporter_.message(ansi("プリプロセッサ処理に失敗しました: ") + preprocessFailures_ + "\n" +
                          preprocessExcerpts_);
        TextFile::write(constantsHeader, guard + constants_.headerLines + "#endif\n");
        return result_;
    }

    // The analyser adds to the call list and the prototype list: the lists of the last generation go first.
    for (const std::string& list : {PathUtil::join(model_, request_.modelName + ".txt"),
                                    PathUtil::join(model_, request_.modelName + ".func")}) {
        TextFile::removeFile(list);
        if (FileSystem::exists(list)) {
            reporter_.progressDone();
            reporter_.message(ansi("前回のファイルを削除できません: ") + list + ansi("\nモデル生成を中止しました。"));
            return result_;
        }
    }

    if (request_.file != allFilesChoice) {
        reporter_.progress(format("モデル生成処理中です(%d/%d)", 0, 1));
        if (!runAnalyser(request_.file))
            return result_;
        reporter_.progressDone();
        reportSingleRun();
    } else {
        const int total = int(request_.files.size());
        for (int i = 0; i < total; ++i) {
            const std::string& file = request_.files[size_t(i)];
            reporter_.progress(format("モデル生成処理中です(%d/%d)", i, total));
            if (!runAnalyser(file))
                return result_;
            if (!TextFile::exists(inWorking(HandOffFiles::analyserReturn)) &&
                TextFile::exists(inWorking(HandOffFiles::analyserProgress))) {
                std::string entry = ansi("ファイル") + file + ansi("でのエラー：") +
                                    withoutLineEnd(firstLine(inWorking(HandOffFiles::analyserProgress))) +
                                    "\n";
                TextFile::write(inWorking(HandOffFiles::allErrors), entry, TextFile::Mode::Append, true);
            }
        }
        reporter_.progressDone();
        reportAllRuns();
    }

    findMainDiagram();
    TextFile::write(constantsHeader, guard + constants_.headerLines + "#endif\n");
    return result_;
}

} // namespace

std::vector<std::string> listSourceFiles(const std::string& sourceFolder) {
    return filesOf(sourceFolder, "*.c");
}

GenerationResult runModelGeneration(const GenerationRequest& request, GenerationReporter& reporter) {
    return Generation(request, reporter).run();
}
