// The block group of an analyser node whose id starts with V.
#pragma once

#include "editor/BlockGroupPV.h"

class BlockGroupV : public BlockGroupPV {
public:
    explicit BlockGroupV(DrawingDocument& document) : BlockGroupPV(document) { subKind = 2; }
};
