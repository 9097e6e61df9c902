#include "reading/CallBinding.h"

#include "conversion/DiagramStems.h"
#include "conversion/ElementModel.h"

#include <unordered_set>

namespace {

const std::string ENDING = ".svg";

// The listed diagrams by the function they draw, read off each name once: a call then finds its diagram
// by one look-up, however many diagrams there are.
struct DiagramsByFunction {
    // The first diagram in list order named "<its stem>_<function>.svg".
    std::unordered_map<std::string, const std::string*> withStem;
    // Diagrams without a stem that end in "_<function>.svg": how many, and the last of them.
    std::unordered_map<std::string, std::pair<size_t, const std::string*>> withoutStem;
};

DiagramsByFunction diagramsByFunction(Conversion& model, const DiagramStems& stems) {
    DiagramsByFunction found;
    for (const std::string& name : model.system_names) {
        if (!name.ends_with(ENDING))
            continue;
        const std::string stem = stems.of(name);
        const size_t end = name.size() - ENDING.size();
        if (!stem.empty()) {
            if (name.size() > stem.size() + 1 + ENDING.size() && name.starts_with(stem) &&
                name[stem.size()] == '_')
                found.withStem.try_emplace(name.substr(stem.size() + 1, end - stem.size() - 1), &name);
            continue;
        }
        // Every "_" after the first character may start the function's part.
        for (size_t p = name.find('_', 1); p != std::string::npos && p + 1 < end; p = name.find('_', p + 1)) {
            auto& [matches, last] = found.withoutStem[name.substr(p + 1, end - p - 1)];
            ++matches;
            last = &name;
        }
    }
    return found;
}

} // namespace

void bindCallSubsystems(Conversion& model, const DiagramStems& stems) {
    std::unordered_set<std::string> listed(model.system_names.begin(), model.system_names.end());
    const DiagramsByFunction diagrams = diagramsByFunction(model, stems);

    for (Element& e : model.elements) {
        if (e.kind != BLOCK || e.block->callee.empty())
            continue;
        const std::string& function = e.block->callee;
        const std::string own = e.source_file + "_" + function + ENDING;
        if (!e.source_file.empty() && listed.count(own)) {
            e.block->system_key = own;
            continue;
        }
        if (auto name = diagrams.withStem.find(function); name != diagrams.withStem.end()) {
            e.block->system_key = *name->second;
            continue;
        }
        if (!e.block->system_key.empty())
            continue;
        // A diagram whose source no element names (an empty body, say): bind only an unambiguous name.
        if (auto only = diagrams.withoutStem.find(function);
            only != diagrams.withoutStem.end() && only->second.first == 1)
            e.block->system_key = *only->second.second;
    }
}
