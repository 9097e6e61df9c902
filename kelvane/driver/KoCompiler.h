// The parsing stage of a run: one project, and in it one file per input source, each parsed into the
// model through the parse actions that are set.
#pragma once

#include "RWCString.h"

#include <vector>

class KoBlock;
class KoProject;

// The block the parser adds to: compileAll makes each new file the current scope before parsing it, and
// the parse actions move it on every brace. Not owned.
extern KoBlock* currentScope;

class KoCompiler {
public:
    // The compiler, created on first use and never freed.
    static KoCompiler& instance();

    // Replaces the project with a new one and parses the driver's files into it in list order, then binds
    // every declaration to its definition across the files. A syntax error does not stop the loop; a
    // source that cannot be read is reported in the error list and left out. 0, or -1 when a syntax error
    // was reported or a source was left out.
    int compileAll();
    // Parses these sources as compileAll does.
    int compile(const std::vector<RWCString>& paths);

    KoProject* project() const { return project_; }
    // Whether a source of this process could not be read.
    bool skippedSources() const { return skippedSources_; }

private:
    KoCompiler() = default;

    KoProject* project_ = nullptr; // owned, but kept until the process ends like the rest of the model
    bool skippedSources_ = false;
};
