// The systems a walk up through the nesting has passed, so that a cycle of subsystems that hold one another
// ends it. A walk is a step per nested statement, mostly a few: the systems are searched in a short list,
// and only a long walk (deep nesting, or a cycle) goes on with a set. The views point at texts that stay
// where they are during the walk.
#pragma once

#include "conversion/TextHash.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

class PassedSystems {
public:
    explicit PassedSystems(std::string_view start) {
        listed_.reserve(LISTED);
        listed_.push_back(start);
    }

    // Takes in `system`; false when it was passed before.
    bool pass(std::string_view system) {
        if (listed_.size() < LISTED) {
            if (std::find(listed_.begin(), listed_.end(), system) != listed_.end())
                return false;
            listed_.push_back(system);
            if (listed_.size() == LISTED)
                seen_.insert(listed_.begin(), listed_.end());
            return true;
        }
        return seen_.insert(system).second;
    }

private:
    static constexpr size_t LISTED = 16;
    std::vector<std::string_view> listed_;
    std::unordered_set<std::string_view, TextHasher> seen_;
};
