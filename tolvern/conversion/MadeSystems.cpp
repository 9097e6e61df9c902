#include "conversion/MadeSystems.h"

#include <cstddef>

void MadeSystems::add(const std::string& inside, const SharedText& around, Kind kind) {
    records_.try_emplace(inside, Record{around, kind});
}

MadeSystems::Kind MadeSystems::kindOf(const std::string& system) const {
    const auto found = records_.find(system);
    return found == records_.end() ? Kind::Other : found->second.kind;
}

std::string MadeSystems::diagramOf(const std::string& system) const {
    // Each system is made inside one that stood before it, so the walk ends; it stops after as many steps
    // as there are records all the same, should keys a diagram spells ever make them hold one another.
    std::string diagram = system;
    size_t steps = 0;
    for (auto around = records_.find(diagram); around != records_.end() && steps++ < records_.size();
         around = records_.find(diagram))
        diagram = around->second.around.str();
    return diagram;
}
