/*
 * Maps a system name to the source file its elements came from, with a prefix match for names that
 * no element carries.
 */
#include "DiagramStems.h"

#include "Conversion.h"

#include <algorithm>

DiagramStems::DiagramStems(const Conversion& model) {
    for (const Element& e : model.elements) {
        if (e.system.empty() || e.source_file.empty())
            continue;
        // The first element of a system decides; emplace ignores later ones.
        named_.emplace(e.system, e.source_file);
        if (std::find(known_.begin(), known_.end(), e.source_file) == known_.end())
            known_.push_back(e.source_file);
    }
}

std::string DiagramStems::of(const std::string& file) const {
    if (auto named = named_.find(file); named != named_.end())
        return named->second;
    std::string best;
    // The longest stem wins, and something must follow its underscore: "main_2" matches "main",
    // "main_" does not.
    for (const std::string& stem : known_)
        if (stem.size() > best.size() && file.size() > stem.size() + 1 && file.starts_with(stem + "_"))
            best = stem;
    return best;
}
