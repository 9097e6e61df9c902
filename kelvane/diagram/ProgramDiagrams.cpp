/*
 * Writes the diagrams of a run, file by file: first one document per function with a body, then
 * the variables and enumerators at file scope. A function goes through fixed steps: it is laid
 * out, given a path not yet used in this run, written, and its boxes are released. The context is
 * shared by all steps and carries the options, the output prefix, the current function name and
 * the names taken.
 */
#include "diagram/ProgramDiagrams.h"

#include "common/OutputProgress.h"
#include "diagram/BodyDiagramFile.h"
#include "diagram/DiagramFileNames.h"
#include "diagram/DrawingContext.h"
#include "diagram/FileScopeEnumerators.h"
#include "diagram/FileScopeVariables.h"
#include "diagram/NodeDrawing.h"
#include "model/KoDefFx.h"
#include "model/KoFile.h"
#include "model/KoProject.h"

#include <string>

void writeProgramDiagrams(KoProject& project, const DiagramOptions& options, ProgressSink& progress) {
    DrawingContext context(options);
    context.setProgress(progress);
    writeProgramDiagrams(project, context);
}

void writeProgramDiagrams(KoProject& project, DrawingContext& context) {
    project.setDiagramOptions(context.options());
    for (KoFile* file : project.files()) {
        // A file that beginFile turns down is skipped whole, with its variables and enumerators.
        if (!context.beginFile(file->fileName().str()))
            continue;
        // The error text is handed over before the work starts, so it already names the stage if
        // that stage fails.
        reportOutputStage(context.progress(), "ファイル(%s)のＳＶＧファイル作成中にエラーが発生しました。",
                          {KoProject::stem(file->fileName().str())});
        writeFileDiagrams(*file, context);
        writeFileScopeVariables(*file, context);
        writeFileScopeEnumerators(*file, context);
    }
}

void writeFileDiagrams(KoFile& file, DrawingContext& context) {
    const std::string& prefix = context.outputPrefix().str();
    RWTPtrDlist<KoDef> functions = file.definitions();
    for (KoDef* definition : functions) {
        // The kind is tested first, which makes the cast to KoDefFx valid; a function without a
        // body has nothing to draw.
        if (!isKind<KoDefFx>(definition) || !static_cast<KoDefFx*>(definition)->body())
            continue;
        const std::string name = definition->identifier().str();
        if (name.empty())
            continue;
        reportOutputStage(context.progress(),
                          "ファイル(%s)の関数(%s)のＳＶＧファイル作成準備中にエラーが発生しました。",
                          {prefix, name});
        NodeDrawing::layout(*definition, context);
        reportOutputStage(context.progress(),
                          "ファイル(%s)の関数(%s)\nのＳＶＧファイル作成中にエラーが発生しました。",
                          {prefix, name});
        context.setFunctionName(name);

        std::string path = prefix + "_" + name + ".svg";
        // A file left by an earlier run is replaced; only the names of this run are avoided.
        DiagramFileNames& names = context.fileNames();
        if (names.writtenInRun(path)) {
            // Drops the four characters of ".svg": if main_init.svg is taken, main_init_1.svg is
            // tried, then main_init_2.svg.
            std::string stem = path.substr(0, path.size() - 4);
            for (int n = 1; names.writtenInRun(path); ++n)
                path = stem + "_" + std::to_string(n) + ".svg";
        }
        // Must come before the release below, as drawing reads the boxes.
        writeBodyDiagram(*static_cast<KoDefFx*>(definition)->body(), path, context);
        // The function is drawn: its nodes' boxes serve the next function.
        definition->program().diagramBoxes().release();
    }
}
