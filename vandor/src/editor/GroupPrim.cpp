/*
 * Makes a group act through its children: drawing, handles, moving and SVG output are passed on to
 * each child in order. The group only refers to the children, so its destructor clears their
 * parent pointers instead of deleting them. Copying and comparing cover the group's own values and
 * leave the children out.
 */
#include "editor/GroupPrim.h"

#include "StdPlus.h"
#include "XmlText.h"
#include "editor/SvgOut.h"

#include <algorithm>

GroupPrim::GroupPrim(DrawingDocument& document) : CadPrim(document) {
    StdPlus_chkMalloc(this, "GroupPrim_cpp", 32);
}

GroupPrim::~GroupPrim() {
    // The children outlive the group in the document list; they must not keep a pointer to it.
    for (CadPrim* child : children)
        if (child && child->GetParent() == this)
            child->SetParent(nullptr);
    StdPlus_chkFree(this, "GroupPrim_cpp", 43);
}

void GroupPrim::WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const {
    // The id comes from a read file and is escaped so that quotes or ampersands in it cannot break
    // the attribute.
    SvgOut_printf(out, "<g id=\"%s\">\n", XmlText::escapeAttribute(idText).c_str());
    for (const CadPrim* child : children)
        child->WriteSvg(out, svgPath, lowerPath);
    out += "</g>\n";
}

void GroupPrim::Draw(Painter& painter, int zoom, bool useSystemColours) {
    for (CadPrim* child : children)
        child->Draw(painter, zoom, useSystemColours);
}

void GroupPrim::DrawHandles(Painter& painter, int zoom, Color color) {
    for (CadPrim* child : children)
        child->DrawHandles(painter, zoom, color);
}

void GroupPrim::CopyFrom(const CadPrim& source, PrimNode*) {
    const auto* group = dynamic_cast<const GroupPrim*>(&source);
    // A source that is not a group leaves this one unchanged.
    if (!group)
        return;
    id = group->id;
    std::copy(std::begin(group->reserved), std::end(group->reserved), std::begin(reserved));
    label = group->label;
    labelBehind = group->labelBehind;
}

// Compares exactly the fields CopyFrom carries over, so a fresh clone equals its source although
// it has no children.
bool GroupPrim::IsEqual(const CadPrim& other) const {
    if (other.GetType() != PrimType_Group)
        return false;
    const auto* group = dynamic_cast<const GroupPrim*>(&other);
    return group && group->id == id &&
           std::equal(std::begin(reserved), std::end(reserved), group->reserved) && group->label == label &&
           group->labelBehind == labelBehind;
}

std::unique_ptr<CadPrim> GroupPrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<GroupPrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

int GroupPrim::HitTestHandle(double, double, int, bool, int& dx, int& dy, int&, int&) const {
    // Reports the same far distance that the document's hit test starts from, together with 0 for
    // no hit.
    dx = 9999;
    dy = 9999;
    return 0;
}

void GroupPrim::Move(int dx, int dy) {
    for (CadPrim* child : children)
        child->Move(dx, dy);
}

void GroupPrim::MoveHandle(int handle, double x, double y, bool noSnap, bool extra) {
    for (CadPrim* child : children)
        child->MoveHandle(handle, x, y, noSnap, extra);
}
