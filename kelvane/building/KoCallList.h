// The call list: every function definition and every call of a declared function, in the order the
// parser met them. The workbench's function tree reads it. The driver owns the list of its run and hands
// it to the parse actions that fill it; it is written once at the end of the run and appended to the
// list file, so the runs of one generation accumulate in it.
#pragma once

#include "RWCString.h"
#include "building/KoCallListEntry.h"
#include "common/DiagramOptions.h"

#include <string>
#include <vector>

class KoCallList {
public:
    KoCallList() = default;

    // A function header: it becomes the caller of the calls recorded after it. line: the 1-based line of
    // the source the parser stood on.
    void addFunction(const RWCString& name, const RWCString& filePath, uint32_t line);
    // A call whose callee is bound to a declaration, recorded under the current caller.
    void addCall(const RWCString& name, uint32_t line);
    // Takes back the last record, whose id the next record gets again. When it was a function header
    // (one that turned out to be a prototype), the caller before it is the caller again.
    void removeLast();

    const std::vector<KoCallListEntry>& entries() const { return entries_; }

    // One line "id,name,parent,file,line" per record; the file is given by its name without folder.
    std::string text() const;
    // Appends the text to temp.txt in the current folder when the options have no model name, else to
    // <model folder>/<model name>/<model name>.txt. A file that cannot be opened is skipped.
    void write(const DiagramOptions& options) const;

    // The file the call list goes to for this model name and folder.
    static std::string listPath(const RWCString& modelName, const RWCString& modelFolder);

    static constexpr const char* unnamedListFileName = "temp.txt";

private:
    // What a record changed of the current caller, given back when the record is taken back.
    struct Undo {
        bool wasHeader = false;
        uint32_t function = 0;
        RWCString file;
    };

    std::vector<KoCallListEntry> entries_;
    std::vector<Undo> undo_; // one per entry
    uint32_t nextId_ = 1;
    uint32_t currentFunction_ = 0;
    RWCString currentFile_;
};
