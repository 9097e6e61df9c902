// What straight and cornered lines share: two end points with their end shapes, the stroke, the targets
// their ends are attached to and the lines attached to their own end points, and the link protocol.
#pragma once

#include "editor/CadPrim.h"

#include <memory>

// A transient object the SVG reader hangs on a line while it reads an arrow.
struct LineReaderMark {
    virtual ~LineReaderMark() = default;
};

enum LineShape { LineShape_Normal = 0, LineShape_Arrow = 1, LineShape_Circle = 2 };

class LineBasePrim : public CadPrim {
public:
    explicit LineBasePrim(DrawingDocument& document) : CadPrim(document) {}
    // Unless the line is a detached copy, its links are cut on both sides.
    ~LineBasePrim() override;

    void RenumberLinkId(int oldId, int newId) override;
    bool CanBeMultiSelected() const override;
    CadPrim* GetLinkedPrim(int end) const override;
    int GetLinkedPrimId(int end) const override;
    int GetLinkEndCount() const override { return 2; }
    // point names this line's own end point (1 or 2) to which `line`'s end lineEnd is attached.
    void Link(int point, CadPrim* line, int lineEnd) override;
    void Unlink(CadPrim* line, int lineEnd, bool notify) override;
    void UnlinkAll() override;
    void SetLinkBack(int end, CadPrim* target) override;
    void ClearLinkBack(int end, CadPrim* target) override;
    // Looks the linked primitives up by id; lines attached to the end points resolve their own links too.
    void ResolveLinks(PrimNode* list) override;

    // The own end point (1 or 2) to which `line`'s end lineEnd is attached; 0 when none.
    int AttachedPointOf(const CadPrim* line, int lineEnd) const;
    // The own end point at which a re-created line's end lineEnd attaches again: the one whose record names
    // it, else a free end point lying where that end lies; 0 when there is none.
    int PointForRelink(const CadPrim* line, int lineEnd) const;
    // An end point (1 or 2), truncated.
    DevicePoint EndPoint(int end) const;

    double x1 = 0, y1 = 0, x2 = 10, y2 = 10;
    int width = 1;
    Color colour = 0;
    bool dashed = false;
    int shape1 = LineShape_Normal;
    int shape2 = LineShape_Normal;
    std::unique_ptr<LineReaderMark> readerMark;
    CadPrim* target1 = nullptr; // not owned
    CadPrim* target2 = nullptr;
    int target1Id = 0;
    int target2Id = 0;
    LinkRecord attached1; // a line attached to end point 1 when this line is itself a target
    LinkRecord attached2;

protected:
    static int Trunc(double v) { return static_cast<int>(v); }
    // GetEdge's bounding edges of the two end points: 0 left, 1 right, 2 top, 3 bottom.
    int EndPointEdge(int which) const;

    // The end-point move: -1 moves the line so that end 1 lands on (x, y); 1 or 2 move that end, snapping
    // it onto the other end's axis within 6 units unless noSnap is set.
    void MoveEndPoint(int handle, double x, double y, bool noSnap);
    void ResolveOwnLinks(PrimNode* list);
    void CopyLineFields(const LineBasePrim& source, PrimNode* list);
    bool LineFieldsEqual(const LineBasePrim& other) const;

    // Where an attached end's marker goes: the point where the segment from (x0, y0) towards (x1, y1)
    // leaves the target's box; the box centre when it does not leave it.
    static DevicePoint BorderMarker(const CadPrim* target, DevicePoint inside, DevicePoint towards);
    // The two strokes of a 12-unit arrow head at tip, opening towards `other`.
    static void ArrowStrokes(DevicePoint tip, DevicePoint other, DevicePoint& endA, DevicePoint& endB);

    void WriteSegment(std::string& out, DevicePoint from, DevicePoint to, bool withDash) const;
    void WriteArrow(std::string& out, DevicePoint tip, DevicePoint other) const;
    void WriteCircle(std::string& out, DevicePoint centre, int radius) const;

    Color PenColor(Painter& painter, bool useSystemColours) const;
    // The dotted strokes that stand for a dashed line's width, between two device points.
    void DrawDashBundle(Painter& painter, int zoom, DevicePoint from, DevicePoint to, bool endPixel,
                        Color pixelColor) const;
    void DrawArrow(Painter& painter, int zoom, DevicePoint tip, DevicePoint other) const;
    void DrawEndHandles(Painter& painter, int zoom, Color color) const;

    static int HandleTolerance(int zoom);
    static int BodyTolerance(int zoom);

private:
    LinkRecord* AttachedRecord(int point);
};

// The scaled device coordinate of a document coordinate: trunc(zoom × v × 0.01).
inline int Zoom_scale(double v, int zoom) {
    return static_cast<int>(zoom * v * 0.01);
}
// An integer quantity scaled in integer arithmetic: q × zoom / 100.
inline int Zoom_scaleInt(int q, int zoom) {
    return q * zoom / 100;
}
