// A connector of horizontal and vertical segments between two end points, bent where its through point
// and corner direction say. The simulation marks use it as the wire from a mark to the connection it
// watches, and then it carries the mark's bookkeeping. The route is recomputed whenever it is needed.
#pragma once

#include "editor/LineBasePrim.h"

#include <vector>

class BlockGroupPrim;
class LinePrim;
class RectPrim;
class TextPrim;

enum CornerDirection {
    CornerDirection_Z = 0, // horizontal, vertical, horizontal: the middle segment is vertical at tx
    CornerDirection_N = 1, // vertical, horizontal, vertical: the middle segment is horizontal at ty
};

class CorneredLinePrim : public LineBasePrim {
public:
    explicit CorneredLinePrim(DrawingDocument& document);
    // A mark wire takes the input or monitor role away from the variable its block names.
    ~CorneredLinePrim() override;
    // For a mark's figure (monitor) or Data text (input) that goes from the live `document`: the first
    // wire of it that marks the end with a named variable forgets the mark, and that variable loses the role.
    static void ReleaseMarkOf(DrawingDocument& document, const CadPrim* end, bool monitor);

    int GetType() const override { return PrimType_CorneredLine; }
    void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const override;
    void Draw(Painter& painter, int zoom, bool useSystemColours) override;
    void DrawHandles(Painter& painter, int zoom, Color color) override;
    // The mark fields are not copied.
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    // Handle 3 is the through point.
    int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                      int& cursor) const override;
    // A cornered line moves through its handles and the texts it is attached to, never by itself.
    void Move(int, int) override {}
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    bool HitTest(const Rect& rect) const override;
    int GetEdge(int which) const override;
    void Normalize() override;

    // The corner points from the left end to the right end, no two neighbours equal.
    std::vector<DevicePoint> Route() const;
    // The arrow tip or circle centre of an end and the route point that gives the arrow its direction.
    void EndMarker(int end, const std::vector<DevicePoint>& route, DevicePoint& marker,
                   DevicePoint& neighbour) const;

    // Mark wires: end 1 follows the connection line it sits on, end 2 the mark's figure.
    void FollowMarkLine();
    void FollowMarkFigure(int dx, int dy);

    int tx = 5;
    int ty = 5;
    int direction = CornerDirection_N;
    bool autoCentre = false;
    LinePrim* markLine = nullptr;        // the connection line end 1 sits on; not owned
    RectPrim* markFigure = nullptr;      // the mark's figure at end 2; not owned
    TextPrim* markDataText = nullptr;    // the Data text of an input-data wire; not owned
    BlockGroupPrim* markBlock = nullptr; // the variable block the mark refers to; not owned
    bool markRole = false;               // false input-data mark, true monitor mark

private:
    bool IsEndLeft(int end) const;
};
