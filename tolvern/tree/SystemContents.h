// What the model file holds inside each system, in the order it is written: the subsystem of each diagram
// file at the top of the model, and inside each SubSystem block the elements the converter made in the
// system of its key or name and those read from the diagram of its key (without its copy number). A
// call's subsystem holds its callee's diagram, so the nesting goes on through the calls. The writer writes
// what it finds here; the check for recursive calls walks the same nesting before anything is written.
#pragma once

#include "conversion/Conversion.h"
#include "conversion/Element.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

class SystemContents {
public:
    // Takes the model as it stands: nothing may be added to it or its systems renamed while the contents
    // are asked for (the writer adds the root memories only after the files' subsystems). `topLevel` is
    // the model's topLevelSystems(), which the run works out once for every walk of the nesting.
    SystemContents(Conversion& model, std::vector<bool> topLevel);

    // For every entry of the model's system_names: whether the diagram file is at the top of the model.
    const std::vector<bool>& topLevel() const { return topLevel_; }

    // Calls visit(index) for every element written inside the subsystem of the top-level file
    // `fileIndex`, in order: the blocks, lines and annotations read from the file that stand in top-level
    // systems, then the blocks and lines that passes after reading added to the file's own system. Which
    // systems are at the top is told by the subsystems that hold them, whatever a diagram's name spells
    // (the diagrams of a source plot.svg_io.c are named plot.svg_io_<function>.svg).
    template <class Visit>
    void forEachOfFile(size_t fileIndex, Visit&& visit);

    // The elements inside the SubSystem `block`, in element order: those the converter made in the system
    // of its key or name, and those read from the diagram of its key (without its copy number).
    void gatherChildren(const BlockPart& block, std::vector<size_t>& children);

    // The system a SubSystem block files its contents under: its key, else its name.
    static const std::string& keyOf(const BlockPart& block) {
        return block.system_key.empty() ? block.name : block.system_key.str();
    }

private:
    Conversion& model_; // not owned
    std::vector<bool> topLevel_;
    std::unordered_set<std::string> topNames_;
    // The first element that passes after reading appended after the last file's records.
    size_t appended_ = 0;
    std::string cut_; // the key without its copy number, kept for its memory
};

template <class Visit>
void SystemContents::forEachOfFile(size_t fileIndex, Visit&& visit) {
    const std::string& file = model_.system_names[fileIndex];
    const std::vector<size_t>& members = model_.elementsOfSystem(file);
    // Elements come in runs of one system that share its text: whether the system is written here is
    // decided once a run. The copy keeps the text compared against alive.
    SharedText runSystem;
    bool runWritten = false;
    if (!members.empty())
        for (size_t i = members.front(); i < model_.elements.size() && model_.elements[i].kind != END_OF_FILE;
             ++i) {
            const Element& e = model_.elements[i];
            if (!e.system.sharesBodyWith(runSystem)) {
                runSystem = e.system;
                runWritten = topNames_.count(e.system) > 0;
            }
            if (runWritten && (e.kind == BLOCK || e.kind == LINE || e.kind == ANNOTATION))
                visit(i);
        }
    for (size_t i : members) {
        if (i < appended_ || model_.elements[i].system.str() != file)
            continue;
        if (model_.elements[i].kind == BLOCK || model_.elements[i].kind == LINE)
            visit(i);
    }
}
