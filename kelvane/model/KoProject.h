// The root block of one analyser run: the files in the order they were added (owned), the binding of
// every declaration to its definition across files, and the writers of the run's outputs.
#pragma once

#include "common/DiagramOptions.h"
#include "model/KoBlock.h"

#include <string>

class KoFile;
class ProgressSink;

class KoProject : public KoBlock {
public:
    KO_CLASS(KoProject, KoBlock)
    KO_INSTANCE_LIST(KoProject)

    explicit KoProject(KoProgram& program, const RWTPtrDlist<KoFile>& files);
    // The copy owns a clone of each file.
    KoProject(const KoProject& other);
    // Deletes every file.
    ~KoProject() override;

    KoInstruction* clone() const override { return new KoProject(*this); }
    // Writes each file's optimised source to its name with "new" appended; `os` is returned untouched.
    SourceText& printSource(SourceText& os) override;
    // Takes the options for the project's outputs, then writes the optimised sources as printSource does,
    // with the progress lines to `progress`.
    void writeOptimizedSources(const DiagramOptions& options, ProgressSink& progress);
    void accept(KoVisitor& visitor) override;
    // Writes "alldisp.<n>.txt" with the debug text of every file, n counting this project's dumps from 1;
    // `os` is returned untouched.
    SourceText& dump(SourceText& os) override;
    // The options of the project's outputs (the defaults until written with).
    const DiagramOptions& diagramOptions() const { return options_; }
    void setDiagramOptions(const DiagramOptions& options) { options_ = options; }

    void addFile(KoFile* file);
    // Forgets a file that is going away.
    void removeFile(KoFile* file) { files_.remove(file); }
    RWTPtrDlist<KoFile> files() const { return files_; }

    // Collects the definitions without storage class of every file as the project's own definitions,
    // then binds every live declaration to the definition of its name seen from the block around the
    // block that declares it.
    void linkDeclarations();

    // The source file's name without folder and extension.
    static std::string stem(const std::string& fileName);

private:
    void writeSources(ProgressSink& progress);

    RWTPtrDlist<KoFile> files_; // owned
    DiagramOptions options_;
    int dumps_ = 0; // dumps written so far
};
