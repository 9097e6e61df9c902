// The output stage of a run: the optimised sources, the diagrams and the prototype list, all written
// from the first live project.
#pragma once

#include "RWCString.h"
#include "model/KoFile.h"

#include <string>

class KoGenerator {
public:
    // The generator, created on first use and never freed.
    static KoGenerator& instance();

    // Each file's optimised source to its path with "new" appended. 0, or 1 when there is no project.
    int writeOptimizedSources();
    // Every function's diagram under the model folder. 0, or 1 when there is no project.
    int writeSvg();
    // Appends one prototype per function with a body at the top level of each live file. The list goes to
    // <model folder>/<model name>/<model name>.func, or, without a model name, to temp.func in the
    // current folder. A file that cannot be opened is skipped.
    void writeFuncFile();

    // The prototype lines of these files: "<result type> <name>(<parameters>);".
    static std::string prototypeList(const KoInstanceList<KoFile>& files);
    // The file the prototype list goes to for this model name and folder.
    static std::string funcFilePath(const RWCString& modelName, const RWCString& modelFolder);

    static constexpr const char* unnamedFuncFileName = "temp.func";

private:
    KoGenerator() = default;
};
