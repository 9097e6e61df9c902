#include "driver/KoCompiler.h"

#include "InputFile.h"
#include "building/ModelParseActions.h"
#include "common/OutputProgress.h"
#include "model/KoFile.h"
#include "model/KoProject.h"
#include "parser/Parser.h"
#include "parser/SourceLimits.h"
#include "parser/SyntaxErrors.h"

#include <iostream>

namespace {

// A source that cannot be read is listed where the syntax errors are, so the workbench shows it.
void reportUnreadableSource(const std::string& path) {
    std::optional<std::string> refusal = SourceLimits::refusal(
        InputFile::read(path, SourceLimits::maxSourceBytes).status, SourceLimits::maxSourceBytes);
    std::string message = "Error : file " + path + " " + refusal.value_or("can not be opened") + ".";
    std::cerr << message << std::endl;
    SyntaxErrors::appendToList(path + "(0):" + message);
}

} // namespace

KoProject* KoCompiler::compileAll(KoProgram& program, const std::vector<RWCString>& paths,
                                  KoCallList& callList) {
    ModelParseActions actions(program, callList);
    // Traced on standard error; string literals follow the locale's code page.
    Parser parser(actions);
    auto* project = new KoProject(program, RWTPtrDlist<KoFile>());
    for (const RWCString& path : paths) {
        if (!parser.openFile(path)) {
            reportUnreadableSource(path.str());
            skippedSources_ = true;
            continue;
        }
        // The scanner holds the source in memory, so the file keeps no handle.
        auto* file = new KoFile(program, path, project, nullptr);
        actions.setCurrentScope(file);
        std::cout << "Compiling " << path << " ... ";
        reportOutputStage(*progress_, "%sにおいて構文解析中にエラーが発生しました。", {path.str()});
        parser.parse();
        project->addFile(file);
    }
    syntaxErrorFlag_ = parser.syntaxErrorFlag();
    project->linkDeclarations();
    return project;
}
