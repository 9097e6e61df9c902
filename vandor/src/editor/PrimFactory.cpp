#include "editor/PrimFactory.h"

#include "editor/CadPrim.h"

std::unique_ptr<CadPrim> CreatePrimOfType(int) {
    return nullptr;
}
