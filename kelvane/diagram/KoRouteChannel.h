// The routing channel to the right of one column in one row: lanes for the vertical parts of connections,
// entry slots, and the link that passes through it horizontally at its middle height.
#pragma once

#include "diagram/KoRouteSpan.h"

#include <vector>

class KoLink;

class KoRouteChannel {
public:
    // `count` is the height in cells of the node the channel belongs to.
    explicit KoRouteChannel(int count);

    // Lane i; free lanes are appended up to i, so asking widens the channel.
    KoRouteSpan& lane(int i);
    // Whether a connection entering at `slot` may run in lane `k`.
    bool isFree(int k, int slot);
    void setThrough(KoLink* link, int lane);
    void markLane(KoLink* link, int lane, int start, int end);
    // A link enters at `slot`: the channel is at least that tall.
    void markSlot(KoLink* link, int slot);

    int count() const { return count_; }
    int middleSlot() const { return count_ * 3 - 2; }
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    // Up to five lanes fit into one cell.
    int laneWidth() const { return (laneCount() + 6) / 6; }
    int slotHeight() const { return (slotCount_ + 8) / 6; }
    KoLink* throughLink() const { return throughLink_; }
    int throughLane() const { return throughLane_; }

private:
    KoLink* throughLink_ = nullptr; // not owned
    int throughLane_ = 0;           // -1 when the through link passes straight through
    // The entry heights in use: the node's own, and any further one a link enters at. Only their number
    // sizes the row, so no record is kept of who entered where (a long expression's diagram has a channel
    // for every column of every row, and each would otherwise hold a list of its own).
    int slotCount_;
    std::vector<KoRouteSpan> lanes_;
    int count_;
};
