// The block group of an analyser node whose id starts with V.
#pragma once

#include "editor/BlockGroupPV.h"

class BlockGroupV : public BlockGroupPV {
public:
    BlockGroupV() { subKind = 2; }
};
