// The canvas as a primitive: the drawing's size in document units. The undo buffer records a change of
// the canvas size through copies of it (element id -1).
#pragma once

#include "editor/CadPrim.h"

class CanvasPrim : public CadPrim {
public:
    explicit CanvasPrim(DrawingDocument& document) : CadPrim(document) {}

    int width = 500;
    int height = 300;

    int GetId() const override { return -1; }
    void SetId(int) override {}
    int GetType() const override { return PrimType_Canvas; }
    void SetDetachedCopy(bool) override {}
    void WriteSvg(std::string&, const std::string&, bool) const override {}
    void Draw(Painter&, int, bool) override {}
    void DrawHandles(Painter&, int, Color) override {}
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    int HitTestHandle(double, double, int, bool, int&, int&, int&, int&) const override { return 0; }
    void Move(int, int) override {}
    // The canvas is resized through its one handle: the point becomes its size.
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    void SetSelected(bool) override {}
    bool IsSelected() const override { return true; }
    bool CanBeMultiSelected() const override { return true; }
    void SetMoveMark(bool) override {}
    bool IsMoveMarked() const override { return true; }
    bool HitTest(const Rect&) const override { return false; }
    int GetEdge(int) const override { return 0; }
    void Normalize() override {}
};
