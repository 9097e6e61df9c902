/*
 * Keeps the claimed lanes, the through link and the slot count of one channel, so that a lane can
 * be tested before it is marked.
 */
#include "diagram/KoRouteChannel.h"

#include <algorithm>

// One cell gives 3 slots with middle slot 1; two cells give 9 with middle slot 4.
KoRouteChannel::KoRouteChannel(int count) : slotCount_(std::max(count * 6 - 3, 0)), count_(count) {}

KoRouteSpan& KoRouteChannel::lane(int i) {
    if (laneCount() <= i)
        lanes_.resize(static_cast<size_t>(i) + 1);
    return lanes_[static_cast<size_t>(i)];
}

bool KoRouteChannel::isFree(int k, int slot) {
    // Even this test appends lanes up to k.
    if (lane(k).isTaken())
        return false;
    if (slot != middleSlot() || !throughLink_)
        return true;
    // A connection entering where another passes through must run right of the lane where that one turns.
    if (throughLane_ < 0)
        return false;
    return k > throughLane_;
}

void KoRouteChannel::setThrough(KoLink* link, int lane) {
    if (!link)
        return;
    throughLink_ = link;
    throughLane_ = lane;
}

void KoRouteChannel::markLane(KoLink* link, int laneIndex, int start, int end) {
    if (link && laneIndex >= 0)
        lane(laneIndex).claim(link, start, end);
}

void KoRouteChannel::markSlot(KoLink* link, int slotIndex) {
    // Slot 3 beside a one-cell node makes 4 slots, raising slotHeight from 1 to 2.
    if (link && slotIndex >= 0)
        slotCount_ = std::max(slotCount_, slotIndex + 1);
}
