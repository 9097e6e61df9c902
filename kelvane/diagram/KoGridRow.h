// One row of a diagram grid: its nodes by column and the routing channel after each column.
#pragma once

#include "diagram/KoRouteChannel.h"

#include <algorithm>
#include <vector>

class KoObject;

class KoGridRow {
public:
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    // The channels the row has; only those made so far (builtChannelCount) hold anything, the others are
    // all alike.
    int channelCount() const { return std::max(builtChannelCount(), padded_); }
    int builtChannelCount() const { return static_cast<int>(channels_.size()); }
    const KoRouteChannel& builtChannel(int i) const { return channels_[static_cast<size_t>(i)]; }
    // The node in column i; null for an empty cell or a column beyond the row.
    KoObject* nodeAt(int i) const;
    // The channel after column i, creating the channels up to it. The reference holds until the row makes
    // more channels.
    KoRouteChannel& channel(int i);
    // Puts the node into the column, padding the row with empty cells; an occupant is replaced.
    void setNode(KoObject* node, int column);
    // Appends channels up to n; each takes its height from the nearest node at or left of its column.
    // Those past the last node are only counted; each is made when first asked for.
    void addChannels(int n);
    // The tallest node or channel of the row, in cells.
    int height() const;

private:
    // Makes the channels up to n.
    void build(int n);

    std::vector<KoObject*> nodes_; // not owned; null for an empty cell
    std::vector<KoRouteChannel> channels_;
    int padded_ = 0;       // channels counted up to here but not all made
    int paddedHeight_ = 0; // the node height each counted channel takes
};
