// The figure: one class for every closed shape (rectangle, round rectangle, ellipse, diamond, image,
// polygon and the simulation's monitor box), optionally rotated about its centre, semi-transparent or
// with a drop shadow.
#pragma once

#include "editor/CadPrim.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

enum FigureShape {
    FigureShape_Rectangle = 1,
    FigureShape_RoundRectangle = 2,
    FigureShape_Ellipse = 3,
    FigureShape_Diamond = 4,
    FigureShape_Image = 5,
    FigureShape_Polygon = 6,
    FigureShape_Monitor = 7,
};

class RectPrim : public CadPrim {
public:
    explicit RectPrim(DrawingDocument& document);
    // A monitor figure takes the monitor role away from the variable its wire's block names.
    ~RectPrim() override;

    int GetType() const override { return PrimType_Figure; }
    void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const override;
    void Draw(Painter& painter, int zoom, bool useSystemColours) override;
    void DrawHandles(Painter& painter, int zoom, Color color) override;
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    // flag: rotate mode.
    int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                      int& cursor) const override;
    void Move(int dx, int dy) override;
    // noSnap keeps the figure square while resizing and turns the angle snapping off while rotating;
    // extra is rotate mode.
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    bool CanBeMultiSelected() const override { return true; }
    bool HitTest(const Rect& rect) const override;
    int GetEdge(int which) const override;
    void Normalize() override;

    Rect geometry;
    // Polygon vertices as fractions of the width and height; shared by copies.
    std::shared_ptr<const std::vector<double>> polygonX;
    std::shared_ptr<const std::vector<double>> polygonY;
    int polygonCount = 0;
    int angle = 0; // whole degrees about the centre
    int strokeWidth = 1;
    Color strokeColor = 0;
    Color fillColor = 0xFFFFFF;
    int opacity = 100; // fill opacity in percent
    int shape = FigureShape_Rectangle;
    std::string imagePath;
    std::string filter; // an SVG filter reference; not empty draws a drop shadow

private:
    void FollowMonitorWires();
    void DrawShape(Painter& painter, int zoom, int offset);
    std::vector<DevicePoint> DiamondPoints() const;
    // Points turned by the angle about (cx, cy), truncated, then scaled to the zoom.
    std::vector<DevicePoint> Turned(const std::vector<std::pair<double, double>>& points, double cx,
                                    double cy, int zoom) const;
    int EvenWidth() const;
    int EvenHeight() const;
};
