// An index by name over one of the model's lists, for look-ups that would otherwise walk the list: the
// first item of each name, as a walk from the front would find it. The list stays the one place where
// items are kept; the index follows it, taking in items appended since it last looked and building
// itself again after any other change (the list's stamp tells which).
#pragma once

#include "RWTPtrDlist.h"
#include "common/TextHash.h"
#include "model/KoListFollower.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// NameOf is a function object giving an item's name as a string_view; a name must not change while
// the item is listed.
template <class Item, class NameOf> class KoNameIndex {
public:
    // The first item of `list` named `name`, or null.
    Item* find(const RWTPtrDlist<Item>& list, std::string_view name) {
        // A short list is walked; the index pays off only where there is much to walk.
        if (list.entries() <= shortList) {
            for (Item* item : list)
                if (NameOf()(item) == name)
                    return item;
            return nullptr;
        }
        follow(list);
        auto found = first_.find(name);
        return found == first_.end() ? nullptr : found->second;
    }

private:
    static constexpr size_t shortList = 16;

    void follow(const RWTPtrDlist<Item>& list) {
        follower_.follow(
            list, [this] { first_.clear(); },
            [this](Item* item) { first_.try_emplace(std::string(NameOf()(item)), item); });
    }

    std::unordered_map<std::string, Item*, TextHash, std::equal_to<>> first_;
    KoListFollower follower_;
};
