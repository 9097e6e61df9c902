// The block group of an analyser node whose id starts with A.
#pragma once

#include "editor/BlockGroupPrim.h"

class BlockGroupA : public BlockGroupPrim {
public:
    explicit BlockGroupA(DrawingDocument& document) : BlockGroupPrim(document) { blockCode = BlockCode_A; }
    // START and STOP frames keep their place.
    void Move(int, int) override {}
};
