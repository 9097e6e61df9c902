// The text: one line at a base point in a font, optionally in a frame with margins, rotated, written
// vertically or a hyperlink. Line ends attach to its frame centre and follow it when it moves. Its
// measured size is taken when it is drawn.
#pragma once

#include "editor/CadPrim.h"

#include <list>
#include <string>

enum TextFrame {
    TextFrame_None = 0,
    TextFrame_Rectangle = 1,
    TextFrame_RoundRectangle = 2,
    TextFrame_Ellipse = 3,
    TextFrame_Diamond = 4,
};

enum TextAnchor { TextAnchor_Start = 0, TextAnchor_Middle = 1, TextAnchor_End = 2 };

class TextPrim : public CadPrim {
public:
    explicit TextPrim(DrawingDocument& document);
    // An input-data text takes the input role away from the variable its wire's block names.
    ~TextPrim() override;

    void RenumberLinkId(int oldId, int newId) override;
    int GetType() const override { return PrimType_Text; }
    void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const override;
    // Also measures the text: its size is what every other operation uses until the next drawing.
    void Draw(Painter& painter, int zoom, bool useSystemColours) override;
    void DrawHandles(Painter& painter, int zoom, Color color) override;
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    // flag: rotate mode.
    int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                      int& cursor) const override;
    void Move(int dx, int dy) override;
    // extra: rotate mode.
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    bool CanBeMultiSelected() const override;
    bool HitTest(const Rect& rect) const override;
    int GetEdge(int which) const override;
    void Normalize() override {}
    bool HasMultiByteText() const override;
    LinkRecord* GetAttachedLine(int n) const override;
    int GetAttachedLineCount() const override { return static_cast<int>(attachedLines.size()); }
    int IsAtLinkPoint(int px, int py) const override;
    int IsInLinkArea(int px, int py) const override;
    void Link(int point, CadPrim* line, int lineEnd) override;
    void Unlink(CadPrim* line, int lineEnd, bool notify) override;
    void UnlinkAll() override;
    void SetLinkBack(int end, CadPrim* prim) override;
    void ClearLinkBack(int end, CadPrim* prim) override;
    void ResolveLinks(PrimNode* list) override;

    void GetFrameBox(int& left, int& top, int& right, int& bottom) const;
    // Where the segment from the inside point (x0, y0) towards (x1, y1) leaves the frame box; reports an
    // error when it does not leave it.
    void GetBorderPoint(int x0, int y0, int x1, int y1, int& px, int& py) const;
    // Changes the anchor and moves x so that the text stays where it is.
    void SetAnchor(int newAnchor);
    // Changes the frame and adjusts the margins to it.
    void SetFrameShape(int newShape);
    // Puts the ends of the unselected attached lines on the link point.
    void MoveAttachedLines(bool noSnap);
    // Snaps a new reference point (baseline y) to the far ends of the attached lines within 5 units.
    void SnapToAttachedLines(int& px, int& py) const;

    // Set while a text moves the ends of its attached lines, so that a mark wire lets its end move.
    static bool IsMovingAttachedLines();

    std::string text = "xxx";
    int x = 0;
    int y = 0; // the baseline
    int textWidth = 32;
    int textHeight = 32;
    int textDescent = 0;
    int angle = 0; // degrees about the base point
    Color textColor = 0;
    std::string fontName = "ＭＳ Ｐゴシック";
    int fontSize = 12; // points
    bool bold = false;
    bool italic = false;
    int anchor = TextAnchor_Start;
    bool vertical = false;
    int frameShape = TextFrame_Rectangle;
    int marginH = 2;
    int marginV = 2;
    int frameWidth = 1;
    Color frameColor = 0;
    Color fillColor = 0xFFFFFF;
    int opacity = 100;
    std::string linkUrl;
    std::list<LinkRecord> attachedLines; // in attaching order
    CadPrim* linkedTo = nullptr;         // the primitive this text is attached to; not owned
    int linkedToId = 0;

    // The link point: line ends attach here.
    void FrameCentre(int& cx, int& cy) const;

private:
    void HandlePoint(int handle, int& hx, int& hy) const;
    std::list<LinkRecord>::iterator FindRecord(const CadPrim* line, int lineEnd);
};
