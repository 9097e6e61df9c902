// The block group of a constant: its value and name, filled by the diagram linking after a load when the
// block's second child is its value text.
#pragma once

#include "editor/BlockGroupPrim.h"

#include <string>

class TextPrim;

class BlockGroupC : public BlockGroupPrim {
public:
    explicit BlockGroupC(DrawingDocument& document) : BlockGroupPrim(document) {
        blockCode = BlockCode_Constant;
    }

    double value = 0.0;
    TextPrim* valueText = nullptr; // the block's value text; not owned
    std::string name;
};
