#include "workbench/ModelGeneration.h"

#include "CodePage.h"
#include "HandOffFiles.h"
#include "PathUtil.h"
#include "ProfileFile.h"
#include "TextFile.h"
#include "workbench/ConstantExtraction.h"
#include "workbench/DefineHeader.h"
#include "workbench/ToolRunner.h"

#include <cstdio>

namespace {

constexpr const char* constantsHeaderName = "__vandor_constdata.h";
constexpr const char* workFolders[4] = {"CONST", "TEMP", "WORK", "SVG"};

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
    std::string inWorking(const char* name) const { return PathUtil::join(request_.workingFolder, name); }

    void clearWorkFolders();
    void extractConstants(const std::string& file);
    void preprocess(const std::string& file);
    bool runAnalyser(const std::string& file);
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
    GenerationResult result_;
};

void Generation::clearWorkFolders() {
    for (int i = 0; i < 4; ++i) {
        reporter_.progress(format("モデルデータを初期化中です(%d/4)", i));
        std::string folder = inModel(workFolders[i]);
        for (const std::string& name : filesOf(folder, "*"))
            if (name != defineHeaderName)
                TextFile::removeFile(PathUtil::join(folder, name));
    }
}

void Generation::extractConstants(const std::string& file) {
    const std::string marker = inWorking(HandOffFiles::commentMarker);
    if (keepComments_)
        TextFile::write(marker, "", TextFile::Mode::Truncate, true);
    const size_t unclosedBefore = constants_.unclosedComments.size();
    extractConstantsFile(PathUtil::join(request_.sourceFolder, file), inModel("CONST", file), keepComments_,
                         constants_);
    TextFile::removeFile(marker);
    if (constants_.unclosedComments.size() > unclosedBefore)
        reporter_.message(file +
                          " のコメント (/*) が閉じていません。ファイルの終わりまでをそのまま残しました。");
}

void Generation::preprocess(const std::string& file) {
    insertDefineInclude(inModel("CONST", file), inModel("TEMP", file));
    ToolRunner::execAndWait(
        {"/bin/sh", HandOffFiles::preprocessScript, inModel("TEMP", file), inModel("WORK", file)},
        request_.workingFolder, "prepexp.log");
}

bool Generation::runAnalyser(const std::string& file) {
    return ToolRunner::execAndWait({request_.kelvanePath, "-b", settingsPath_, file, "-p", "-n"},
                                   request_.workingFolder, "kelvane.log");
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
        reporter_.openInEditor(HandOffFiles::syntaxErrors);
    } else if (TextFile::exists(inWorking(HandOffFiles::analyserProgress))) {
        reporter_.message(firstLine(inWorking(HandOffFiles::analyserProgress)));
    }
}

void Generation::reportAllRuns() {
    if (TextFile::exists(inWorking(HandOffFiles::syntaxErrors))) {
        reporter_.message(ansi("構文エラーです(ERROR=3)"));
        reporter_.openInEditor(HandOffFiles::syntaxErrors);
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
    clearWorkFolders();

    const std::string constantsHeader = inModel("CONST", constantsHeaderName);
    const std::string guard = "#ifndef __VANDOR_CONSTDATA_H\n#define __VANDOR_CONSTDATA_H\n";
    if (!TextFile::write(constantsHeader, guard)) {
        reporter_.progressDone();
        return result_;
    }
    keepComments_ = ProfileFile::getString(settingsPath_, "Comment", "comment", "on", 260) == "on";

    for (const std::string& header : filesOf(request_.sourceFolder, "*.h"))
        extractConstants(header);
    std::vector<std::string> chosen = preparingOrder();
    const int count = int(chosen.size());
    for (int i = 0; i < count; ++i) {
        reporter_.progress(format("定数置換処理中です(%d/%d)", i, count));
        extractConstants(chosen[i]);
    }
    // The preprocessor sees the constants header as far as it is written.
    TextFile::write(constantsHeader, guard + constants_.headerLines);

    for (const std::string& header : filesOf(inModel("CONST"), "*.h"))
        insertDefineInclude(inModel("CONST", header), inModel("TEMP", header));
    for (int i = 0; i < count; ++i) {
        reporter_.progress(format("プリプロセッサ処理中です(%d/%d)", i, count));
        preprocess(chosen[i]);
    }

    TextFile::removeFile(inWorking(HandOffFiles::analyserReturn));
    TextFile::removeFile(PathUtil::join(model_, request_.modelName + ".txt"));
    TextFile::removeFile(PathUtil::join(model_, request_.modelName + ".func"));
    TextFile::removeFile(inWorking(HandOffFiles::allErrors));
    TextFile::removeFile(inWorking(HandOffFiles::syntaxErrors));
    TextFile::removeFile(inWorking(HandOffFiles::analyserDebugProgress));

    if (request_.file != allFilesChoice) {
        reporter_.progress(format("モデル生成処理中です(%d/%d)", 0, 1));
        runAnalyser(request_.file);
        reporter_.progressDone();
        reportSingleRun();
    } else {
        const int total = int(request_.files.size());
        for (int i = 0; i < total; ++i) {
            const std::string& file = request_.files[size_t(i)];
            reporter_.progress(format("モデル生成処理中です(%d/%d)", i, total));
            runAnalyser(file);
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
