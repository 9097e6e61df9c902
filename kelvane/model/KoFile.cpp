/*
 * Represents a source file as a block that also holds its input handle, and writes the file back
 * out as source. Output runs in a fixed order: types, then definitions, then the remaining
 * statements, with a progress message at each stage. The destructor undoes both ties of the
 * object, its place in the project and its open input.
 */
#include "model/KoFile.h"

#include "common/OutputProgress.h"
#include "common/ProgressSink.h"
#include "model/DeclarationSections.h"
#include "model/KoDefFx.h"
#include "model/KoEnum.h"
#include "model/KoField.h"
#include "model/KoProject.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"
#include "model/KoVisitor.h"

#include <algorithm>
#include <sstream>
#include <vector>

KO_DEFINE_INSTANCE_LIST(KoFile)

KoFile::KoFile(KoProgram& program, const RWCString& fileName, KoProject* project, FILE* handle)
    : KoBlock(program, project, {}), fileName_(fileName), handle_(handle) {
    instanceList().append(this);
}

// The handle stays with the original, since two owners would close the same FILE twice.
KoFile::KoFile(const KoFile& other) : KoBlock(other), fileName_(other.fileName_), handle_(nullptr) {
    instanceList().append(this);
}

KoFile::~KoFile() {
    instanceList().remove(this);
    // The teardown test comes before project(), so the container is not even read while the
    // program is being torn down. Otherwise the project drops its pointer to this file.
    if (KoProject* owner = program().tearingDown() ? nullptr : project())
        owner->removeFile(this);
    if (handle_)
        std::fclose(handle_);
}

KoProject* KoFile::project() const {
    // Null when there is no container or when it is something other than a project; callers must
    // allow for that.
    return container_ && isKind<KoProject>(container_) ? static_cast<KoProject*>(container_) : nullptr;
}

void KoFile::accept(KoVisitor& visitor) {
    visitor.visitKoFile(this);
}

SourceText& KoFile::dump(SourceText& os) {
    os << className() << "(" << fileName_ << ")\n";
    return KoBlock::dump(os);
}

SourceText& KoFile::printSource(SourceText& os) {
    // A sink that discards the messages lets both forms share one body, so their output cannot
    // drift apart.
    NoProgress none;
    return printSource(os, none);
}

SourceText& KoFile::printSource(SourceText& os, ProgressSink& progress) {
    const std::string name = fileName_.str();
    // The parser keeps file-level declarations in the definition list only, so they are written here too.
    auto reportSection = [&name, &progress](DeclarationSections::Section section) {
        // Covers stages 1 to 5; stages 6 and 7 are reported directly below. The messages are
        // worded as an error while the optimised source is being written, but they are sent as
        // stages are reached, with no failure tested here.
        switch (section) {
        case DeclarationSections::Section::Typedefs:
            reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒１(type)",
                              {name});
            break;
        case DeclarationSections::Section::Structures:
            reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒２(struct)",
                              {name});
            break;
        case DeclarationSections::Section::Unions:
            reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒３(union)",
                              {name});
            break;
        case DeclarationSections::Section::Enumerations:
            reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒４(enum)",
                              {name});
            break;
        case DeclarationSections::Section::Definitions:
            reportOutputStage(
                progress,
                "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒５(def:定義文)CASE2013_06_10",
                {name});
            break;
        }
    };
    // Types come before definitions because C needs a type declared before a definition can use
    // it.
    DeclarationSections::printTypes(*this, os, reportSection);
    DeclarationSections::printDefinitions(*this, os, reportSection);
    reportOutputStage(progress, "ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒６(block)", {name});
    for (KoInstruction* statement : instructions()) {
        // A definition that is also in the definition list was written above and would otherwise
        // appear twice. One found only among the statements is still written here.
        if (isKind<KoDef>(statement) && definitions().contains(static_cast<KoDef*>(statement)))
            continue;
        statement->printSource(os);
        // Outside functions C has no empty declaration: a comment stands alone.
        os << (isKind<KoComment>(statement) ? "\n" : " ;\n");
    }
    // Reached only after every statement has been written; this message reports completion.
    reportOutputStage(progress, "ファイル(%s)の最適化ソース作成完了しました。⇒７？", {name});
    return os;
}
