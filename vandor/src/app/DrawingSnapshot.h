// A copy of every primitive of a drawing, taken when a gesture begins. Comparing it with the drawing when
// the gesture ends finds everything the gesture changed, including connections re-routed around a moved
// block and the segments the re-routing created, so that one undo step restores the whole drawing.
#pragma once

#include <map>
#include <memory>

class CadPrim;
class DrawingDocument;

class DrawingSnapshot {
public:
    explicit DrawingSnapshot(const DrawingDocument& document);
    ~DrawingSnapshot();
    DrawingSnapshot(const DrawingSnapshot&) = delete;
    DrawingSnapshot& operator=(const DrawingSnapshot&) = delete;

    // Records in the document's undo buffer, as one group, a (before, after) pair for every changed
    // primitive and a creation for every primitive the snapshot did not hold. True when anything was
    // recorded. The snapshot's copies go to the undo buffer; it is empty afterwards.
    bool RecordChanges(DrawingDocument& document);

private:
    std::map<int, std::unique_ptr<CadPrim>> copies_; // by element id
};
