// One entry height of a routing channel; the first link to claim it keeps it.
#pragma once

class KoLink;

class KoRouteSlot {
public:
    void claim(KoLink* link, int lane) {
        if (link_)
            return;
        link_ = link;
        lane_ = lane;
    }
    KoLink* link() const { return link_; }
    int lane() const { return lane_; }

private:
    KoLink* link_ = nullptr; // not owned; null while free
    int lane_ = 0;
};
