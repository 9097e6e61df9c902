// An index by name over the enumerators of a block's enumerations: the first enumerator of each name, as
// a walk through the enumerations in order, and through each one's enumerators, would find it. Like
// KoNameIndex it follows the list of enumerations by its stamp, taking in those appended since it last
// looked; the enumerators of an enumeration must not change while it is listed.
#pragma once

#include "RWTPtrDlist.h"
#include "common/TextHash.h"
#include "model/KoListFollower.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class KoEnum;
class KoEnumValue;

class KoEnumeratorIndex {
public:
    // The first enumerator named `name` among the enumerations of `list`, or null.
    KoEnumValue* find(const RWTPtrDlist<KoEnum>& list, std::string_view name) {
        if (list.isEmpty())
            return nullptr;
        follow(list);
        auto found = first_.find(name);
        return found == first_.end() ? nullptr : found->second;
    }

private:
    void follow(const RWTPtrDlist<KoEnum>& list);

    std::unordered_map<std::string, KoEnumValue*, TextHash, std::equal_to<>> first_;
    KoListFollower follower_;
};
