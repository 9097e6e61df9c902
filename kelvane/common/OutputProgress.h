// The progress lines of a run's stages. They go to the sink the driver set up for its run (ProgressScope),
// and nowhere while there is none. The stage texts of reportOutputStage stand here in UTF-8 and are written
// in the ANSI code page, which the workbench reads the progress file in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class ProgressSink;

// Makes `sink` the one the stages write to while the scope lives; the one before comes back after.
class ProgressScope {
public:
    explicit ProgressScope(ProgressSink& sink);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressSink* previous_;
};

// The stage line `line` as it stands.
void reportProgress(std::string_view line);
// One debug line as it stands.
void reportDebugProgress(std::string_view line);

// The stage line `utf8Template`, each "%s" taking the next of `names` (texts in the ANSI code page,
// written as they are).
void reportOutputStage(std::string_view utf8Template, std::initializer_list<std::string_view> names);

// The text reportOutputStage writes, without its line break.
std::string outputStageText(std::string_view utf8Template, std::initializer_list<std::string_view> names);
