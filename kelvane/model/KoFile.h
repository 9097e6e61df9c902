// One parsed C source file: the block of its file-level declarations and statements, with the file's name
// and the open input the scanner reads. Its container is the project.
#pragma once

#include "model/KoBlock.h"

#include <cstdio>
#include <set>
#include <string>

class KoProject;
class ProgressSink;

class KoFile : public KoBlock {
public:
    KO_CLASS(KoFile, KoBlock)
    KO_INSTANCE_LIST(KoFile)

    // The file takes over `handle` (may be null) and closes it when it goes.
    KoFile(KoProgram& program, const RWCString& fileName, KoProject* project, FILE* handle);
    // The copy has the same name and no input.
    KoFile(const KoFile& other);
    // Leaves its project's file list and closes the input.
    ~KoFile() override;

    KoInstruction* clone() const override { return new KoFile(*this); }
    // The optimised source: typedefs, structures, unions, enumerations, the file-level definitions and
    // the statements, each followed by " ;" and a line break, with a progress line to `progress` before
    // each section.
    SourceText& printSource(SourceText& os, ProgressSink& progress);
    // The same without progress lines.
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    const RWCString& fileName() const { return fileName_; }
    KoProject* project() const;
    FILE* handle() const { return handle_; }

private:
    RWCString fileName_;
    FILE* handle_; // owned
};
