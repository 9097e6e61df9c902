// One row of a diagram grid: its nodes by column and the routing channel after each column.
#pragma once

#include "diagram/KoRouteChannel.h"

#include <memory>
#include <vector>

class KoObject;

class KoGridRow {
public:
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    int channelCount() const { return static_cast<int>(channels_.size()); }
    // The node in column i; null for an empty cell or a column beyond the row.
    KoObject* nodeAt(int i) const;
    // The channel after column i, creating the channels up to it.
    KoRouteChannel& channel(int i);
    // Puts the node into the column, padding the row with empty cells; an occupant is replaced.
    void setNode(KoObject* node, int column);
    // Appends channels up to n; each takes its height from the nearest node at or left of its column.
    void addChannels(int n);
    // The tallest node or channel of the row, in cells.
    int height() const;

private:
    std::vector<KoObject*> nodes_; // not owned; null for an empty cell
    std::vector<std::unique_ptr<KoRouteChannel>> channels_;
};
