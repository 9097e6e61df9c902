/*
 * Warns about noted uses that step or index through a pointer. Each report gathers the void
 * declarations into a set, then asks holds() about every noted node. The set is a snapshot taken
 * by the constructor, so both reports must run after the last declaration has entered the model.
 */
#include "lowering/PointerUses.h"

#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "tree/StatementTree.h"

#include <set>
#include <string>
#include <utility>

namespace {

// The variables each function declares as of type void, by the function's diagram; with `arrays`, also
// those the declaration gives dimensions.
class VoidDeclarations {
public:
    VoidDeclarations(Conversion& model, StatementTree& tree, bool arrays) : model_(model), tree_(tree) {
        // Without `arrays`, a variable with dimensions is left out, so indexing a real array
        // raises no warning.
        for (const Conversion::Declaration& d : model.declarations)
            if (d.type == "void" && (arrays || d.dimensions.empty()))
                names_.emplace(tree.functionOf(d.diagram), d.name);
    }

    // Whether the use's variable is one of them and no arithmetic type is known for it.
    bool holds(const Conversion::NotedNode& use) {
        // The system is mapped through functionOf just as the constructor maps the declaration's
        // diagram; otherwise the keys would not meet.
        const std::string diagram = tree_.functionOf(use.system);
        return names_.count({diagram, use.name}) > 0 &&
               model_.localTypes.count(functionOfDiagram(diagram, use.sourceFile) + '\n' + use.name) == 0;
    }

private:
    Conversion& model_;
    StatementTree& tree_;
    // Function diagram and name together form the key, so a `p` of one function does not match a
    // `p` of another.
    std::set<std::pair<std::string, std::string>> names_;
};

} // namespace

void reportPointerIncrements(Conversion& model, StatementTree& tree) {
    if (model.incrementNodes.empty())
        return;
    VoidDeclarations pointers(model, tree, true);
    for (const Conversion::NotedNode& n : model.incrementNodes)
        if (pointers.holds(n))
            model.console.warnAbout(n.system, functionOfDiagram(n.system, n.sourceFile),
                                    "the increment of the pointer \"" + n.name + "\" (" + lineText(n.line) +
                                        ") adds 1 to its value, where C steps it by the size of what it "
                                        "points to");
}

void reportPointerElements(Conversion& model, StatementTree& tree) {
    if (model.elementNodes.empty())
        return;
    VoidDeclarations pointers(model, tree, false);
    for (const Conversion::NotedNode& n : model.elementNodes)
        if (pointers.holds(n)) {
            // Both the warning and its function are looked up from the diagram that diagramOf
            // gives, not from the node's own system.
            const std::string diagram = model.diagramOf(n.system);
            model.console.warnAbout(diagram, functionOfDiagram(diagram, n.sourceFile),
                                    "an element taken through the pointer \"" + n.name + "\" (" +
                                        lineText(n.line) +
                                        ") reads or writes the data store that holds the pointer's value, "
                                        "not what it points to");
        }
}
