// The group of one analyser connection: a chain of line segments from its start node to its end node and
// the arrow head. The numbers come from the connection's id (letter, number, letter, from-number, "a",
// fromA, "p", fromP, letter, to-number, "a", toA, "p", toP).
#pragma once

#include "editor/GroupPrim.h"

class BlockGroupPrim;
class LinePrim;

class ConnectGroupPrim : public GroupPrim {
public:
    explicit ConnectGroupPrim(DrawingDocument& document) : GroupPrim(document) {
        kind = GroupKind_Connection;
    }

    // The group where the connection starts: a block or, for a branch, another connection.
    GroupPrim* GetFromGroup() const;
    // The block where the connection ends; null when that number names no block group.
    BlockGroupPrim* GetToBlock() const;
    // The block where the chain of connections that ends in this one starts. Null when the chain reaches
    // a plain group, a number that names no group, or runs in a circle.
    BlockGroupPrim* GetFromBlock() const;

    int fromNumber = 0;
    int toNumber = 0;
    int fromP = 0;
    int toP = 0;
    int fromA = 0;
    int toA = 0;
    LinePrim* branchLine = nullptr; // for a branch: the segment of the from-connection it starts on
};
