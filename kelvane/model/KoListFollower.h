// What an index over one of the model's lists has taken in so far: the items appended since it last
// looked, or, after any other change (the list's stamp tells), all of them again from an empty index.
#pragma once

#include "RWTPtrDlist.h"

#include <cstddef>
#include <iterator>

class KoListFollower {
public:
    // Calls `forget()` when the index has to start again, then `take(item)` for each item not taken in yet.
    template <class Item, class Forget, class Take>
    void follow(const RWTPtrDlist<Item>& list, Forget forget, Take take) {
        if (list.stamp() != stamp_ || list.entries() < taken_) {
            forget();
            taken_ = 0;
            stamp_ = list.stamp();
        }
        if (taken_ == list.entries())
            return;
        auto item = list.end();
        std::advance(item, -static_cast<long>(list.entries() - taken_));
        for (; item != list.end(); ++item)
            take(*item);
        taken_ = list.entries();
    }

private:
    size_t taken_ = 0;
    unsigned long long stamp_ = 0;
};
