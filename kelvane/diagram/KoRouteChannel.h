// The routing channel to the right of one column in one row: lanes for the vertical parts of connections,
// entry slots, and the link that passes through it horizontally at its middle height.
#pragma once

#include "diagram/KoRouteSlot.h"
#include "diagram/KoRouteSpan.h"

#include <memory>
#include <vector>

class KoLink;

class KoRouteChannel {
public:
    // `count` is the height in cells of the node the channel belongs to.
    explicit KoRouteChannel(int count);

    // Lane i and slot i; free entries are appended up to i, so asking widens the channel.
    KoRouteSpan& lane(int i);
    KoRouteSlot& slot(int i);
    // Whether a connection entering at `slot` may run in lane `k`.
    bool isFree(int k, int slot);
    void setThrough(KoLink* link, int lane);
    void markLane(KoLink* link, int lane, int start, int end);
    void markSlot(KoLink* link, int lane, int slot);

    int count() const { return count_; }
    int middleSlot() const { return count_ * 3 - 2; }
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    // Up to five lanes fit into one cell.
    int laneWidth() const { return (laneCount() + 6) / 6; }
    int slotHeight() const { return (static_cast<int>(slots_.size()) + 8) / 6; }
    KoLink* throughLink() const { return throughLink_; }
    int throughLane() const { return throughLane_; }

private:
    KoLink* throughLink_ = nullptr; // not owned
    int throughLane_ = 0;           // -1 when the through link passes straight through
    // Held by value: a long expression's diagram has a channel for every column of every row.
    std::vector<KoRouteSlot> slots_;
    std::vector<KoRouteSpan> lanes_;
    int count_;
};
