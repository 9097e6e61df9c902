/*
 * Runs the whole-project steps over an ordered list of files: it binds declarations to
 * definitions, writes a new source beside each original and writes a debug text. The destructor
 * deletes the files, and a copy works on clones of its own. printSource and writeOptimizedSources
 * both end in writeSources, but only the second stores options first. linkDeclarations takes the
 * declarations from the program's list instead of walking the files.
 */
#include "model/KoProject.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "common/OutputFailure.h"
#include "common/OutputProgress.h"
#include "common/ProgressSink.h"
#include "model/KoDef.h"
#include "model/KoFile.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

#include <iostream>
#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoProject)

KoProject::KoProject(KoProgram& program, const RWTPtrDlist<KoFile>& files)
    : KoBlock(program, nullptr, {}), files_(files) {
    // The project lists the file-level definitions of its files.
    shareDefinitions();
    instanceList().append(this);
}

KoProject::KoProject(const KoProject& other) : KoBlock(other), options_(other.options_) {
    for (KoFile* file : other.files_) {
        auto* copy = static_cast<KoFile*>(file->clone());
        // The clone has to name the new project as its container, because linkDeclarations climbs
        // from a block to its container to find where to search.
        copy->setContainer(this);
        files_.append(copy);
    }
    instanceList().append(this);
}

KoProject::~KoProject() {
    if (program().tearingDown())
        return;
    // Each file leaves the list before it is deleted, so a removeFile call made while the file
    // goes away finds nothing left to remove.
    while (KoFile* file = files_.removeFirst())
        delete file;
    instanceList().remove(this);
}

void KoProject::accept(KoVisitor& visitor) {
    visitor.visitKoProject(this);
}

void KoProject::addFile(KoFile* file) {
    files_.append(file);
}

SourceText& KoProject::dump(SourceText& os) {
    SourceText text;
    text << className() << "(Project)\n";
    for (KoFile* file : files_)
        file->dump(text);
    TextFile::write("alldisp." + std::string(1, static_cast<char>('0' + ++dumps_)) + ".txt", text.str());
    return os;
}

std::string KoProject::stem(const std::string& fileName) {
    return PathUtil::stem(PathUtil::normalize(fileName));
}

SourceText& KoProject::printSource(SourceText& os) {
    NoProgress none;
    writeSources(none);
    return os;
}

void KoProject::writeSources(ProgressSink& progress) {
    for (KoFile* file : files_) {
        std::string name = stem(file->fileName().str());
        reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒(KoProject)",
                          {name});
        // A text of its own, not one of the program's lent texts, so that the file's text goes once it is
        // written.
        SourceText source;
        file->printSource(source, progress);
        // The whole name is kept and extended: "src/main.c" is written to "src/main.cnew". The
        // stem "main" serves only the progress report.
        const std::string path = file->fileName().str() + "new";
        requireWritten(TextFile::write(path, source.text()), path);
    }
}

void KoProject::writeOptimizedSources(const DiagramOptions& options, ProgressSink& progress) {
    // Stored before writing starts, so that code asking for diagramOptions() during the run gets
    // the new values.
    options_ = options;
    writeSources(progress);
}

void KoProject::linkDeclarations() {
    RWTPtrDlist<KoDef>& collected = definitions();
    // Emptied first so that a second call does not list definitions twice, and filled before the
    // binding loop so that a search starting at the project finds the list complete.
    collected.clear();
    for (KoFile* file : files_)
        for (KoDef* definition : file->definitions())
            if (definition->storageClass() == KoDef::NoStorage)
                collected.append(definition);
    for (KoDef* declaration : program().list<KoDef>()) {
        KoBlock* scope = declaration->scope();
        KoInstruction* around = scope ? scope->container() : nullptr;
        KoDef* found = nullptr;
        if (around && isKind<KoBlock>(around))
            found = static_cast<KoBlock*>(around)->findDefinition(declaration->identifier().str(), nullptr);
        // Null is stored as well: a declaration without a scope, without a block around that scope
        // or without a match loses the binding of an earlier call.
        declaration->setDefinition(found);
    }
}
