#include "editor/PrimFactory.h"

#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"

std::unique_ptr<CadPrim> CreatePrimOfType(int type) {
    switch (type) {
    case PrimType_Line:
        return std::make_unique<LinePrim>();
    case PrimType_Figure:
        return std::make_unique<RectPrim>();
    case PrimType_Text:
        return std::make_unique<TextPrim>();
    case PrimType_CorneredLine:
        return std::make_unique<CorneredLinePrim>();
    default:
        return nullptr;
    }
}
