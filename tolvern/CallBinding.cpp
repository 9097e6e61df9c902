/*
 * Gives each block that has a callee the listed diagram file it stands for, as its system_key.
 * Three searches run from exact to loose: the caller's own source file, then a name that fits its
 * known stem, then a suffix that a single stemless name has.
 */
#include "CallBinding.h"

#include "DiagramStems.h"
#include "ElementModel.h"

#include <unordered_set>

void bindCallSubsystems() {
    const DiagramStems stems;
    std::unordered_set<std::string> listed(system_names.begin(), system_names.end());
    const std::string ending = ".svg";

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
            const std::string stem = stems.of(name);
            // The whole name is compared: with stem "a", "a_b_f.svg" is no match for "f", though
            // it ends in "_f.svg".
            if (!stem.empty() && name == stem + "_" + function + ending) {
                e.block.system_key = name;
                break;
            }
        }
        if (!e.block.system_key.empty())
            continue;
        // A diagram whose source no element names (an empty body, say): bind only an unambiguous name.
        const std::string suffix = "_" + function + ending;
        const std::string* only = nullptr;
        size_t matches = 0;
        for (const std::string& name : system_names)
            if (name.size() > suffix.size() && name.ends_with(suffix) && stems.of(name).empty()) {
                only = &name;
                ++matches;
            }
        if (matches == 1)
            e.block.system_key = *only;
    }
}
