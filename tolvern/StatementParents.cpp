#include "StatementParents.h"

#include "BlockTypes.h"
#include "Conversion.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

std::unordered_map<std::string, size_t> statementParents(const Conversion& model) {
    std::unordered_map<std::string, size_t> parents;
    for (size_t i = 0; i < model.elements.size(); ++i) {
        if (model.elements[i].kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(model.elements[i]).block;
        if (b.callee.empty() && blockTypeOf(b.block_type) == BlockType::SubSystem)
            parents.try_emplace(b.system_key.str(), i);
    }
    return parents;
}

std::string functionDiagram(const Conversion& model, const std::unordered_map<std::string, size_t>& parents,
                            std::string system) {
    // A walk is a step per nested statement, mostly a few: the systems met are searched in a short list, and
    // only a long walk (deep nesting, or a cycle of subsystems) goes on with a set. Each points at a text of
    // the model or at `system`, which stay where they are.
    constexpr size_t LISTED = 16;
    std::vector<std::string_view> listed;
    listed.reserve(LISTED);
    listed.push_back(system);
    std::unordered_set<std::string_view> seen;
    const std::string* at = &system;
    for (auto up = parents.find(*at); up != parents.end(); up = parents.find(*at)) {
        at = &model.elements[up->second].system.str();
        const std::string_view text = *at;
        if (listed.size() < LISTED) {
            if (std::find(listed.begin(), listed.end(), text) != listed.end())
                break;
            listed.push_back(text);
            if (listed.size() == LISTED)
                seen.insert(listed.begin(), listed.end());
        } else if (!seen.insert(text).second) {
            break;
        }
    }
    return *at;
}
