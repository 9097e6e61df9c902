/*
 * Records in one pass over the elements which source each diagram names, then answers lookups from
 * that record or, failing it, from the longest known stem that fits.
 */
#include "conversion/DiagramStems.h"

#include "conversion/Conversion.h"

#include <algorithm>

DiagramStems::DiagramStems(const Conversion& model) {
    // Elements come in runs that share their system's and source's texts: a run is looked at once.
    const std::string* lastSystem = nullptr;
    const std::string* lastSource = nullptr;
    for (const Element& e : model.elements) {
        if (e.system.empty() || e.source_file.empty())
            continue;
        const std::string& system = e.system;
        const std::string& source = e.source_file;
        // Addresses are compared, not texts; a miss merely repeats the steps below, which ignore
        // duplicates.
        if (&system == lastSystem && &source == lastSource)
            continue;
        lastSystem = &system;
        lastSource = &source;
        // The first source named for a diagram stays.
        named_.try_emplace(system, source);
        if (std::find(known_.begin(), known_.end(), source) == known_.end())
            known_.push_back(source);
    }
}

std::string DiagramStems::of(const std::string& file) const {
    if (auto named = named_.find(file); named != named_.end())
        return named->second;
    std::string best;
    // With stems "a" and "a_b", "a_b_f.svg" gives "a_b".
    for (const std::string& stem : known_)
        if (stem.size() > best.size() && file.size() > stem.size() + 1 && file.starts_with(stem + "_"))
            best = stem;
    return best;
}
