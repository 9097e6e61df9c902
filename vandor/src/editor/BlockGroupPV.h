// The block group of a variable: the base of the P and V blocks (sub-kind 1 and 2).
#pragma once

#include "editor/BlockGroupPrim.h"

#include <string>

class BlockGroupPV : public BlockGroupPrim {
public:
    explicit BlockGroupPV(DrawingDocument& document) : BlockGroupPrim(document) {
        blockCode = BlockCode_Variable;
    }

    int subKind = 0;
    std::string text; // read by nothing
};
