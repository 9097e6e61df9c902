#include "model/KoProject.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "diagram/DiagramFileNames.h"
#include "driver/OutputProgress.h"
#include "model/KoDef.h"
#include "model/KoFile.h"
#include "model/KoVisitor.h"

#include <iostream>
#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoProject)

KoProject::KoProject(const RWTPtrDlist<KoFile>& files) : KoBlock(nullptr, {}), files_(files) {
    // The project lists the file-level definitions of its files.
    shareDefinitions();
    instanceList().append(this);
}

KoProject::KoProject(const KoProject& other) : KoBlock(other), options_(other.options_) {
    for (KoFile* file : other.files_) {
        auto* copy = static_cast<KoFile*>(file->clone());
        copy->setContainer(this);
        files_.append(copy);
    }
    instanceList().append(this);
}

KoProject::~KoProject() {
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

std::ostream& KoProject::dump(std::ostream& os) {
    static int calls = 0;
    std::ostringstream text;
    text << className() << "(Project)\n";
    for (KoFile* file : files_)
        file->dump(text);
    TextFile::write("alldisp." + std::string(1, static_cast<char>('0' + ++calls)) + ".txt", text.str());
    return os;
}

std::string KoProject::stem(const std::string& fileName) {
    return PathUtil::stem(PathUtil::normalize(fileName));
}

const DiagramOptions& KoProject::optionsOf(const KoInstruction* node) {
    static const DiagramOptions defaults;
    for (; node; node = node->container())
        if (node->isA("KoProject"))
            return static_cast<const KoProject*>(node)->options_;
    return defaults;
}

bool KoProject::beginFile(const KoFile& file) const {
    // The extension is cut from the file name only, never from a folder holding a dot.
    std::string path = file.fileName().str();
    size_t separator = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        path.erase(dot);
    if (!setSourcePath(path))
        return false;
    std::string name = stem(file.fileName().str());
    // Body diagrams lie beside the function diagram, so their links are named by the stem in both cases.
    setLinkBase(name);
    if (options_.modelFolder.isNull())
        setOutputPrefix(path);
    else
        setOutputPrefix(PathUtil::join({options_.modelFolder.str(), options_.modelName.str(), "SVG", name}));
    return true;
}

std::ostream& KoProject::printSource(std::ostream& os) {
    for (KoFile* file : files_) {
        std::string name = stem(file->fileName().str());
        beginFile(*file);
        reportOutputStage("ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒(KoProject)", {name});
        std::ostringstream source;
        file->printSource(source);
        TextFile::write(file->fileName().str() + "new", source.str());
    }
    return os;
}

void KoProject::writeOptimizedSources(const DiagramOptions& options) {
    options_ = options;
    printSource(std::cout);
}

void KoProject::writeSvgFiles(const DiagramOptions& options) {
    options_ = options;
    DiagramFileNames::Run run;
    for (KoFile* file : files_) {
        if (!beginFile(*file))
            continue;
        reportOutputStage("ファイル(%s)のＳＶＧファイル作成中にエラーが発生しました。",
                          {stem(file->fileName().str())});
        file->writeSvgFiles(outputPrefix().str());
    }
}

void KoProject::linkDeclarations() {
    RWTPtrDlist<KoDef>& collected = definitions();
    collected.clear();
    for (KoFile* file : files_)
        for (KoDef* definition : file->definitions())
            if (definition->storageClass() == KoDef::NoStorage)
                collected.append(definition);
    for (KoDef* declaration : KoDef::instanceList()) {
        KoBlock* scope = declaration->scope();
        KoInstruction* around = scope ? scope->container() : nullptr;
        KoDef* found = nullptr;
        if (around && around->isA("KoBlock"))
            found = static_cast<KoBlock*>(around)->findDefinition(declaration->identifier().str(), nullptr);
        declaration->setDefinition(found);
    }
}
