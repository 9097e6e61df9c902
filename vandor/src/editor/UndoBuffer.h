// The editing history: for each change a detached copy of the primitive before and after it (and of its
// z-order neighbour), grouped into one step per gesture. Undo puts the before copies back into the
// document list. The buffer also knows whether the drawing changed since it was saved.
#pragma once

#include "editor/PrimList.h"

#include <memory>

class CadPrim;
class CanvasPrim;
class DrawingDocument;

struct UndoRecord {
    UndoRecord* next = nullptr;
    bool firstOfGroup = false;
    std::unique_ptr<CadPrim> before1; // null: the change created the primitive
    std::unique_ptr<CadPrim> after1;  // null: the change deleted it
    std::unique_ptr<CadPrim> before2; // the primitive it stood in front of, before and after
    std::unique_ptr<CadPrim> after2;
};

class UndoBuffer {
public:
    // Restores into the document's list and canvas; a re-created primitive is made for that document.
    explicit UndoBuffer(DrawingDocument& document);
    UndoBuffer(const UndoBuffer&) = delete;
    UndoBuffer& operator=(const UndoBuffer&) = delete;
    ~UndoBuffer();

    void BeginGroup() { grouping = 1; }
    void EndGroup() { grouping = 0; }
    // Takes one record of detached copies (each may be null); a change that changed nothing is dropped.
    void Record(std::unique_ptr<CadPrim> before1, std::unique_ptr<CadPrim> after1,
                std::unique_ptr<CadPrim> before2, std::unique_ptr<CadPrim> after2);
    // Undoes the newest step that is not undone yet; the primitives it restored are in Restored().
    void Undo();
    // Drops the undone records.
    void DiscardRedo();
    // Drops the whole history.
    void Clear();
    void MarkSaved() {
        saved = current;
        savedDiscarded = false;
    }
    // Undoing back to the saved state counts as unmodified; once the saved state's record is discarded,
    // no state of the history equals the saved file any more.
    bool IsModified() const { return savedDiscarded || current != saved; }

    bool CanUndo() const { return current != nullptr; }
    // The live primitives the last undo re-created or restored, the last one restored first.
    PrimNode* Restored() const { return restored; }
    int RecordCount() const;

private:
    void UndoRecordStep(UndoRecord* record);
    void Relink();
    void ClearRestored();

    UndoRecord* records = nullptr; // owned, newest first
    UndoRecord* current = nullptr;
    UndoRecord* saved = nullptr;
    bool savedDiscarded = false;
    int grouping = 0;
    DrawingDocument& document;    // the document restored into; owns the buffer
    PrimNode** primList;          // the document's list head
    CanvasPrim* canvas;           // the document's canvas
    PrimNode* restored = nullptr; // owns its nodes, not their primitives
};
