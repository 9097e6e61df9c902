// The drawing held by the application object: the primitive list in drawing order, the canvas, the undo
// buffer and the element-id counter, with the operations on them. Every primitive is made for one
// document (CadPrim::GetDocument), so several documents can be open in one process.
#pragma once

#include "editor/CanvasPrim.h"
#include "editor/PrimList.h"

#include <memory>

class CadPrim;
class ConnectionRouting;
class GroupPrim;
class MarkVariables;
class UndoBuffer;

class DrawingDocument {
public:
    DrawingDocument();
    DrawingDocument(const DrawingDocument&) = delete;
    DrawingDocument& operator=(const DrawingDocument&) = delete;
    virtual ~DrawingDocument();

    // Deletes every primitive, sets the canvas to 500 x 300 and empties the undo buffer.
    void ClearDocument();
    // ClearDocument, then deletes the undo buffer (the main frame's close).
    void DestroyDocument();
    // Exchanges the drawings of two documents, their primitive lists and canvas sizes; each primitive then
    // works in the document whose list holds it.
    void SwapDrawing(DrawingDocument& other);
    // Element ids count from 1 and are never reused within a run; clearing does not reset them.
    int NewElementId();
    // Figures go in front of every other primitive (drawn underneath); otherwise the order of adding.
    PrimNode* AddPrim(CadPrim* prim);
    PrimNode* InsertFigure(CadPrim* prim);
    PrimNode* FindFirstNonFigure() const;
    // Deletes the primitive and removes its node; a primitive outside the list is deleted all the same.
    void DeletePrim(CadPrim* prim);
    // A copy of the first primitive after `prim` that `list` does not hold; null when there is none.
    std::unique_ptr<CadPrim> CloneNextOutside(CadPrim* prim, PrimNode* list) const;
    // The primitive under the document point; a focused primitive keeps the point unless a smaller one
    // inside it is hit.
    CadPrim* HitTestDocument(double x, double y, int zoom, bool flag, int& handle, int& dx, int& dy,
                             int& cursor, CadPrim* focus, bool skipFocus) const;
    // The first group of the list whose number is n; null when there is none.
    GroupPrim* FindGroupByNumber(int n) const;

    PrimNode* primList = nullptr; // owns its nodes and their primitives
    CanvasPrim canvas;
    std::unique_ptr<UndoBuffer> undoBuffer;
    int nextElementId = 1;
    // False while the whole drawing is discarded: destructors then leave the simulation data alone.
    bool liveDocument = true;
    MarkVariables* markVariables = nullptr;         // not owned; null without simulation data
    ConnectionRouting* connectionRouting = nullptr; // not owned; null leaves connections as they are
};
