#include "driver/KoGenerator.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "common/OutputFailure.h"
#include "common/RunContext.h"
#include "diagram/DiagramWriter.h"
#include "diagram/DrawingContext.h"
#include "diagram/ProgramDiagrams.h"
#include "model/KoArgDatas.h"
#include "model/KoDefFx.h"
#include "model/KoProgram.h"
#include "model/KoProject.h"
#include "model/KoType.h"

#include <sstream>

void KoGenerator::writeOptimizedSources(KoProject& project, const RunContext& run) {
    project.writeOptimizedSources(run.diagramOptions, run.progress());
}

void KoGenerator::writeSvg(KoProject& project, const RunContext& run) {
    DrawingContext context(run.diagramOptions);
    context.setProgress(run.progress());
    // The files are written while the next diagrams are drawn; all of them before the run goes on. A
    // diagram that cannot be created stops the run at once, one that cannot be filled once it is known.
    DiagramWriter writer;
    context.setDiagramWriter(&writer);
    // A model's diagram folder that is missing (removed by hand, or a default model) is made, as the
    // workbench makes it: the diagrams must go somewhere.
    const DiagramOptions& options = run.diagramOptions;
    if (!options.modelName.isNull())
        TextFile::makeDirectories(PathUtil::join({options.modelFolder.str(), options.modelName.str(), "SVG"}));
    writeProgramDiagrams(project, context);
    if (!writer.finish())
        throw OutputFailure{writer.firstFailure()};
}

std::string KoGenerator::prototypeList(const std::vector<KoFile*>& files) {
    SourceText list;
    for (KoFile* file : files) {
        for (KoDef* definition : file->definitions()) {
            if (!isKind<KoDefFx>(definition))
                continue;
            auto* function = static_cast<KoDefFx*>(definition);
            if (!function->body())
                continue;
            if (KoType* result = function->resultType())
                result->printSource(list) << " ";
            else
                list << "void ";
            list << function->identifier();
            if (KoArgDatas* parameters = function->parameters())
                parameters->printSource(list);
            else
                list << "()";
            list << ";\n";
        }
    }
    return list.str();
}

std::string KoGenerator::funcFilePath(const RWCString& modelName, const RWCString& modelFolder) {
    // Without a model name there is no model folder; the list then stays beside the call list's temp.txt.
    if (modelName.isNull())
        return unnamedFuncFileName;
    return PathUtil::join({modelFolder.str(), modelName.str(), modelName.str() + ".func"});
}

void KoGenerator::writeFuncFile(KoProgram& program, const DiagramOptions& options) {
    std::string path = funcFilePath(options.modelName, options.modelFolder);
    // The unnamed list has a fixed name in the current folder: a link planted there is refused.
    const auto& live = program.list<KoFile>();
    requireWritten(TextFile::write(path, prototypeList(std::vector<KoFile*>(live.begin(), live.end())),
                                   TextFile::Mode::Append, path == unnamedFuncFileName),
                   path);
}
