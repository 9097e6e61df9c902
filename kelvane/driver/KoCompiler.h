// The parsing stage of a run: one project, and in it one file per input source, each parsed into the
// model through the model-building parse actions, which record function headers and calls in the run's
// call list.
#pragma once

#include "RWCString.h"
#include "common/ProgressSink.h"

#include <vector>

class KoCallList;
class KoProgram;
class KoProject;

class KoCompiler {
public:
    // Reports each source's parsing to `progress`.
    explicit KoCompiler(ProgressSink& progress) : progress_(&progress) {}
    // Reports nothing.
    KoCompiler() = default;
    // Parses the sources in list order into a new project and binds every declaration to its definition
    // across the files. A syntax error does not stop the loop; a source that cannot be read is reported in
    // the error list and left out. Function headers and calls are appended to `callList`. The project and
    // the rest of the model belong to `program`.
    KoProject* compileAll(KoProgram& program, const std::vector<RWCString>& paths, KoCallList& callList);

    // Whether a source could not be read.
    bool skippedSources() const { return skippedSources_; }
    // Whether a syntax error was reported in the sources compiled.
    bool syntaxErrorFlag() const { return syntaxErrorFlag_; }
    // Whether a syntax error was reported or a source was left out.
    bool failed() const { return syntaxErrorFlag_ || skippedSources_; }

private:
    NoProgress noProgress_;
    ProgressSink* progress_ = &noProgress_;
    bool skippedSources_ = false;
    bool syntaxErrorFlag_ = false;
};
