#include "conversion/MadeSystems.h"

#include <cstddef>

void MadeSystems::add(const SharedText& inside, const SharedText& around, Kind kind) {
    if (!records_.find(inside))
        records_[inside] = Record{around, kind};
}

MadeSystems::Kind MadeSystems::kindOf(const std::string& system) const {
    const auto* found = records_.find(system);
    return found ? found->second.kind : Kind::Other;
}

std::string MadeSystems::diagramOf(const std::string& system) const {
    // Each system is made inside one that stood before it, so the walk ends; it stops after as many steps
    // as there are records all the same, should keys a diagram spells ever make them hold one another.
    std::string diagram = system;
    size_t steps = 0;
    for (const auto* around = records_.find(diagram); around && steps++ < records_.size();
         around = records_.find(diagram))
        diagram = around->second.around.str();
    return diagram;
}
