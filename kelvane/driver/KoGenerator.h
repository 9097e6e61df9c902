// The output stage of a run: the optimised sources and the diagrams of the project the compiler made, and
// the prototype list, written where the diagram options say.
#pragma once

#include "RWCString.h"
#include "common/DiagramOptions.h"
#include "model/KoFile.h"

#include <string>
#include <vector>

class KoProgram;
class KoProject;
class RunContext;

class KoGenerator {
public:
    // Each file's optimised source to its path with "new" appended, with the context's diagram options
    // and progress.
    static void writeOptimizedSources(KoProject& project, const RunContext& context);
    // Every function's diagram, under the model folder when there is one.
    static void writeSvg(KoProject& project, const RunContext& context);
    // Appends one prototype per function with a body at the top level of each live file. The list goes to
    // <model folder>/<model name>/<model name>.func, or, without a model name, to temp.func in the
    // current folder. A file that cannot be opened is skipped.
    static void writeFuncFile(KoProgram& program, const DiagramOptions& options);

    // The prototype lines of these files: "<result type> <name>(<parameters>);".
    static std::string prototypeList(const std::vector<KoFile*>& files);
    // The file the prototype list goes to for this model name and folder.
    static std::string funcFilePath(const RWCString& modelName, const RWCString& modelFolder);

    static constexpr const char* unnamedFuncFileName = "temp.func";
};
