// One lane of a routing channel within one row. Start and end are the slots where the vertical line
// begins and ends in this row, -1 where it passes the row's top or bottom edge.
#pragma once

class KoLink;

class KoRouteSpan {
public:
    void claim(KoLink* link, int start, int end) {
        if (link_)
            return;
        link_ = link;
        start_ = start;
        end_ = end;
    }
    bool isTaken() const { return link_ != nullptr; }
    KoLink* link() const { return link_; }
    int start() const { return start_; }
    int end() const { return end_; }

private:
    int start_ = -1;
    int end_ = -1;
    KoLink* link_ = nullptr; // not owned; null while free
};
