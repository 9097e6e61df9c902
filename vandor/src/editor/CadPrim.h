// The interface of every drawing primitive. The document list, the SVG reader and writer, the canvas view
// and the undo buffer touch primitives only through it.
#pragma once

#include "editor/Painter.h"
#include "editor/PrimList.h"
#include "editor/Rect.h"

#include <memory>
#include <string>

class DrawingDocument;
class GroupPrim;

// Type codes answered by GetType; 3 is not used.
enum PrimType {
    PrimType_Canvas = 0,
    PrimType_Line = 1,
    PrimType_Figure = 2,
    PrimType_Text = 4,
    PrimType_CorneredLine = 5,
    PrimType_Group = 6,
};

// One attachment of a line end to a target, kept by the target. `next` chains a text's records.
struct LinkRecord {
    LinkRecord* next = nullptr;
    CadPrim* line = nullptr; // the attached line or cornered line; not owned
    int lineId = 0;
    int lineEnd = 0; // 1 or 2
    int x = 0;       // the target's link point when the end was attached
    int y = 0;
};

class CadPrim {
public:
    // A primitive is made for one document: the groups, connections and mark wires it works with are
    // looked for in that document's list. A copy is made for the document of its original.
    explicit CadPrim(DrawingDocument& document) : document(&document) {}
    CadPrim(const CadPrim&) = delete;
    CadPrim& operator=(const CadPrim&) = delete;
    // Leaves the parent group's child vector.
    virtual ~CadPrim();

    DrawingDocument& GetDocument() const { return *document; }

    virtual void ReservedOperation(int) {}
    virtual int GetId() const { return id; }
    virtual void SetId(int newId) { id = newId; }
    // Replaces every stored element id of a linked primitive that equals oldId by newId.
    virtual void RenumberLinkId(int oldId, int newId);
    virtual int GetType() const = 0;
    // A detached copy (undo record, drag copy) leaves the links of the primitives it names alone.
    virtual void SetDetachedCopy(bool isCopy) { detached = isCopy; }
    bool IsDetachedCopy() const { return detached; }

    // Appends the primitive's SVG text. svgPath is the file being written, for paths made relative to it.
    virtual void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const = 0;
    // Draws at a zoom percent; useSystemColours paints black as the window-text colour.
    virtual void Draw(Painter& painter, int zoom, bool useSystemColours) = 0;
    virtual void DrawHandles(Painter& painter, int zoom, Color color) = 0;

    // Takes the fields of a primitive of the same class; linked primitives are found by id in `list`.
    virtual void CopyFrom(const CadPrim& source, PrimNode* list) = 0;
    virtual bool IsEqual(const CadPrim& other) const = 0;
    virtual std::unique_ptr<CadPrim> Clone(PrimNode* list) const = 0;

    // The handle under the document point (x, y): from 1, -1 for the body (dx, dy receive the offset of the
    // reference point from the point), 0 for none. cursor receives a RectCursor kind. flag is rotate mode.
    virtual int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                              int& cursor) const = 0;
    virtual void Move(int dx, int dy) = 0;
    // Moves one handle to (x, y); -1 moves the whole primitive so that its reference point lands there.
    virtual void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) = 0;

    virtual void SetSelected(bool isSelected) { selected = isSelected; }
    virtual bool IsSelected() const { return selected; }
    virtual bool CanBeMultiSelected() const = 0;
    virtual void SetMoveMark(bool marked) { moveMark = marked; }
    virtual bool IsMoveMarked() const { return moveMark; }

    // Whether the primitive meets the rectangle (rubber-band selection).
    virtual bool HitTest(const Rect& rect) const = 0;
    // 0 left, 1 right, 2 top, 3 bottom, 4 horizontal centre, 5 vertical centre.
    virtual int GetEdge(int which) const = 0;
    // Moves the primitive so that the edge or centre lies at value.
    virtual void SetEdge(int which, int value);
    // Extent along an axis: 0 width, otherwise height.
    virtual int GetSize(int axis) const;
    virtual void SetSize(int, int) {}
    // Gives a primitive placed by a click without dragging its default size.
    virtual void Normalize() = 0;
    virtual bool HasMultiByteText() const { return false; }

    // Link queries and the link protocol between lines and their targets.
    virtual LinkRecord* GetAttachedLine(int) const { return nullptr; }
    virtual int GetAttachedLineCount() const { return 0; }
    virtual CadPrim* GetLinkedPrim(int) const { return nullptr; }
    virtual int GetLinkedPrimId(int) const { return 0; }
    virtual int GetLinkEndCount() const { return 0; }
    virtual int IsAtLinkPoint(int, int) const { return 0; }
    virtual int IsInLinkArea(int, int) const { return 0; }
    // The defaults report an error: such a primitive is neither a target nor an attached end.
    virtual void Link(int point, CadPrim* line, int lineEnd);
    virtual void Unlink(CadPrim* line, int lineEnd, bool notify);
    virtual void UnlinkAll() {}
    virtual void SetLinkBack(int end, CadPrim* target);
    virtual void ClearLinkBack(int end, CadPrim* target);
    virtual void ResolveLinks(PrimNode*) {}

    // Stores the parent; a group given gets this primitive appended to its children.
    void SetParent(GroupPrim* group);
    GroupPrim* GetParent() const { return parent; }
    // The outermost group holding this primitive, or the primitive itself.
    CadPrim* GetTopParent();

    static void CopyLinkRecord(LinkRecord* destination, const LinkRecord* source);
    // Turns (px, py) about (cx, cy) by angle radians.
    static void RotatePoint(double& px, double& py, double cx, double cy, double angle);

protected:
    int id = 0;
    bool detached = false;
    bool selected = false;
    bool moveMark = false;

private:
    // Handing a drawing over from one document to another (DrawingDocument::SwapDrawing) changes it.
    friend class DrawingDocument;
    // Not owned, never null. A detached copy may outlive it and never reaches it from its destructor.
    DrawingDocument* document;
    GroupPrim* parent = nullptr; // not owned
};

// The radians of a whole-degree angle, and the degrees of radians, as the drawing files count them.
inline constexpr double Degrees_toRadians = 0.01745328888888889;
inline constexpr double Radians_toDegrees = 57.29579143313326;
