// A group: the editor's form of an SVG g element. It refers to its children (the document list owns them),
// forwards drawing and moving to them and writes them back inside its g element. The analyser's diagrams
// wrap each node (block groups) and each connection (connection groups) in one.
#pragma once

#include "editor/CadPrim.h"

#include <string>
#include <vector>

enum GroupKind { GroupKind_Plain = 0, GroupKind_Connection = 1, GroupKind_Block = 2 };

class GroupPrim : public CadPrim {
public:
    explicit GroupPrim(DrawingDocument& document);
    ~GroupPrim() override;

    int GetType() const override { return PrimType_Group; }
    void WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const override;
    void Draw(Painter& painter, int zoom, bool useSystemColours) override;
    void DrawHandles(Painter& painter, int zoom, Color color) override;
    // Copies id, the reserved values and the labels; children, id text and kind stay.
    void CopyFrom(const CadPrim& source, PrimNode* list) override;
    bool IsEqual(const CadPrim& other) const override;
    // A plain group for every group class, without children.
    std::unique_ptr<CadPrim> Clone(PrimNode* list) const override;
    // A group is never hit itself; the view reaches it through a child.
    int HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int& extra,
                      int& cursor) const override;
    void Move(int dx, int dy) override;
    void MoveHandle(int handle, double x, double y, bool noSnap, bool extra) override;
    bool CanBeMultiSelected() const override { return false; }
    bool HitTest(const Rect&) const override { return false; }
    int GetEdge(int) const override { return 0; }
    int GetSize(int) const override { return 0; }
    void SetEdge(int, int) override {}
    void Normalize() override {}
    void Link(int, CadPrim*, int) override {}
    void Unlink(CadPrim*, int, bool) override {}
    void SetLinkBack(int, CadPrim*) override {}
    void ClearLinkBack(int, CadPrim*) override {}

    std::string idText;     // the id attribute as read; empty when the g element had none
    std::string sourceFile; // the C source file named in a block id
    int sourceLine = 0;
    int reserved[7] = {0, 0, 0, 0, 100, 0, 0}; // carried through copying and comparing only
    std::string label;                         // carried through copying and comparing only
    // The comments that stood behind the file's last group (such as the one closing an initialiser): no
    // later group takes them, so they stay behind this one. Carried through copying and comparing only.
    std::string labelBehind;
    std::vector<CadPrim*> children;            // in SVG order; not owned
    int kind = GroupKind_Plain;
    int number = 0; // the analyser's node or connection number
};
