// The block group of an analyser node whose id starts with S.
#pragma once

#include "editor/BlockGroupPrim.h"

class BlockGroupS : public BlockGroupPrim {
public:
    explicit BlockGroupS(DrawingDocument& document) : BlockGroupPrim(document) { blockCode = BlockCode_S; }
};
