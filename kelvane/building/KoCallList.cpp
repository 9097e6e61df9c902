/*
 * Keeps definitions and calls in one vector and an undo record for each in a second, then renders
 * the entries as text appended to a file. A call takes its parent from the latest addFunction, so
 * a header must be recorded before its calls.
 */
#include "building/KoCallList.h"

#include "PathUtil.h"
#include "TextFile.h"
#include "common/OutputFailure.h"

void KoCallList::addFunction(const RWCString& name, const RWCString& filePath, uint32_t line) {
    // Saved before the assignments below overwrite the caller, so removeLast can restore it.
    undo_.push_back({true, currentFunction_, currentFile_});
    currentFile_ = filePath;
    currentFunction_ = nextId_++;
    entries_.push_back({currentFunction_, name, 0, currentFile_, line});
}

void KoCallList::addCall(const RWCString& name, uint32_t line) {
    // A call leaves the caller unchanged but still pushes a record, keeping both vectors equally
    // long.
    undo_.push_back({});
    entries_.push_back({nextId_++, name, currentFunction_, RWCString(), line});
}

void KoCallList::removeLast() {
    if (entries_.empty())
        return;
    const Undo& undo = undo_.back();
    if (undo.wasHeader) {
        currentFunction_ = undo.function;
        currentFile_ = undo.file;
    }
    // The reference undo points into this vector, so its values are copied out before the pop.
    undo_.pop_back();
    entries_.pop_back();
    --nextId_;
}

std::string KoCallList::text() const {
    std::string text;
    for (const KoCallListEntry& entry : entries_) {
        text += std::to_string(entry.id) + "," + entry.name.str() + "," + std::to_string(entry.parent) + "," +
                PathUtil::fileName(entry.file.str()) + "," + std::to_string(entry.line) + "\n";
    }
    return text;
}

std::string KoCallList::listPath(const RWCString& modelName, const RWCString& modelFolder) {
    if (modelName.isNull())
        return unnamedListFileName;
    return PathUtil::join({modelFolder.str(), modelName.str(), modelName.str() + ".txt"});
}

void KoCallList::write(const DiagramOptions& options) const {
    std::string path = listPath(options.modelName, options.modelFolder);
    // The unnamed list has a fixed name in the current folder: a link planted there is refused.
    requireWritten(TextFile::write(path, text(), TextFile::Mode::Append, path == unnamedListFileName), path);
}
