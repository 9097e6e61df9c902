// The block group of an analyser node whose id starts with R.
#pragma once

#include "editor/BlockGroupPrim.h"

class BlockGroupR : public BlockGroupPrim {
public:
    explicit BlockGroupR(DrawingDocument& document) : BlockGroupPrim(document) { blockCode = BlockCode_R; }
};
