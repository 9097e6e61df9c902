#include "tree/SystemContents.h"

#include "conversion/ElementModel.h"

#include <algorithm>
#include <utility>

SystemContents::SystemContents(Conversion& model, std::vector<bool> topLevel)
    : model_(model), topLevel_(std::move(topLevel)) {
    for (size_t f = 0; f < model_.system_names.size(); ++f)
        if (topLevel_[f])
            topNames_.insert(model_.system_names[f]);
    // What the passes after reading added to the systems stands after the last file's records.
    appended_ = model_.elements.size();
    while (appended_ > 0 && model_.elements[appended_ - 1].kind != END_OF_FILE)
        --appended_;
}

void SystemContents::gatherChildren(const BlockPart& block, std::vector<size_t>& children) {
    children.clear();
    const std::string& key = block.system_key.str();
    cut_.assign(withoutCopyNumber(key));
    // Each element is in the list of its own system, so the lists of different systems hold different
    // elements, and whether an element of a list is a child depends only on which of the three texts the
    // list's system is and whether the converter made the element.
    const std::string* systems[3] = {&key, &block.name, &cut_};
    for (size_t s = 0; s < 3; ++s) {
        const std::string& system = *systems[s];
        if (system.empty() || (s >= 1 && system == *systems[0]) || (s == 2 && system == *systems[1]))
            continue;
        const bool madeOnes = system == key || system == block.name;
        const bool readOnes = system == cut_;
        const size_t from = children.size();
        for (size_t c : model_.elementsOfSystem(system))
            if (model_.elements[c].generated ? madeOnes : readOnes)
                children.push_back(c);
        // Each list is in element order: merged with those before, the children are too.
        if (from > 0 && from < children.size())
            std::inplace_merge(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(from),
                               children.end());
    }
}
