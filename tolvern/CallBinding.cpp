#include "CallBinding.h"

#include "ElementModel.h"

#include <unordered_map>
#include <unordered_set>

void bindCallSubsystems() {
    // The source stem of each diagram, as its first element carries it, and the listed names.
    std::unordered_map<std::string, std::string> stemOf;
    for (const Element& e : elements)
        if (!e.system.empty() && !e.source_file.empty())
            stemOf.emplace(e.system, e.source_file);
    std::unordered_set<std::string> listed(system_names.begin(), system_names.end());

    for (Element& e : elements) {
        const std::string& function = e.block.callee;
        if (e.kind != BLOCK || function.empty())
            continue;
        const std::string own = e.source_file + "_" + function + ".svg";
        if (!e.source_file.empty() && listed.count(own)) {
            e.block.system_key = own;
            continue;
        }
        for (const std::string& name : system_names) {
            auto stem = stemOf.find(name);
            if (stem != stemOf.end() && name == stem->second + "_" + function + ".svg") {
                e.block.system_key = name;
                break;
            }
        }
    }
}
