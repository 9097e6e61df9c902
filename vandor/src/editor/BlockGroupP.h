// The block group of an analyser node whose id starts with P.
#pragma once

#include "editor/BlockGroupPV.h"

class BlockGroupP : public BlockGroupPV {
public:
    explicit BlockGroupP(DrawingDocument& document) : BlockGroupPV(document) { subKind = 1; }
};
