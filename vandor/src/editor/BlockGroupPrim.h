// The group of one analyser node: the box, its texts and lines. Moving it re-routes the connections
// attached to it first, so that the wires follow the block. The block code tells the simulation what the
// block stands for.
#pragma once

#include "editor/GroupPrim.h"

enum BlockCode {
    BlockCode_None = 0,
    BlockCode_S = 1,
    BlockCode_A = 2,
    BlockCode_Variable = 3, // P and V blocks
    BlockCode_Constant = 4,
    BlockCode_R = 5,
};

class BlockGroupPrim : public GroupPrim {
public:
    explicit BlockGroupPrim(DrawingDocument& document) : GroupPrim(document) { kind = GroupKind_Block; }

    void Move(int dx, int dy) override;
    // The text of the block's first text child: the name of the variable a variable block stands for.
    std::string VariableName() const;

    int blockCode = BlockCode_None;
};
