// The straight line: an SVG line element, with an arrow head or a small filled circle at either end.
// Ends attached to a text draw their marker on the text's frame, and moving the line drags unselected
// attached texts along.
#pragma once

#include "editor/LineBasePrim.h"

class LinePrim : public LineBasePrim {
public:
    explicit LinePrim(DrawingDocument& document);
    ~LinePrim() override;

    int GetType() const override { return PrimType_Line; }
    void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const override;
    void Draw(Painter& painter, int zoom, bool useSystemColours) override;
    void DrawHandles(Painter& painter, int zoom, Color color) override;
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                      int& cursor) const override;
    void Move(int dx, int dy) override;
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    bool HitTest(const Rect& rect) const override;
    int GetEdge(int which) const override;
    void Normalize() override;

    // The arrow tip or circle centre of an end (1 or 2): on the target's frame when the end is attached.
    DevicePoint EndMarker(int end) const;
    // The squared distance from a point to the segment, in integers.
    long long SquaredDistance(int px, int py) const;
};
