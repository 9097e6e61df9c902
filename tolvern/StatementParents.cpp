#include "StatementParents.h"

#include "BlockTypes.h"
#include "Conversion.h"

#include <set>
#include <utility>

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
    std::set<std::string> seen{system};
    for (auto up = parents.find(system); up != parents.end(); up = parents.find(system)) {
        system = model.elements[up->second].system.str();
        if (!seen.insert(system).second)
            break;
    }
    return system;
}
