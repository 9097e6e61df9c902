#include "rewrites/FallThroughBodies.h"

#include "conversion/DiagramFunction.h"
#include "rewrites/StatementCopy.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// The diagrams that hold a return in a statement nested in them, not in their own statements.
std::unordered_set<std::string> holdingNestedReturns(Conversion& model, StatementTree& tree) {
    std::unordered_set<std::string> holding;
    if (model.bodiesWithReturn.empty() || model.switchBodies.empty())
        return holding;
    for (const Conversion::ReturnInBody& r : model.bodiesWithReturn) {
        std::string diagram = r.diagram;
        std::unordered_set<std::string> seen{diagram};
        for (std::optional<std::string> up = tree.enclosingBody(diagram); up; up = tree.enclosingBody(diagram)) {
            diagram = std::move(*up);
            if (!seen.insert(diagram).second)
                break;
            holding.insert(diagram);
        }
    }
    return holding;
}

} // namespace

// A case body without a break runs on into the next one in C, up to a body that breaks or returns; an
// action subsystem runs only its own body, so it is given those that follow. A return copied so is one
// more return of the body it now ends, added to `returns`.
void addFallThroughBodies(Conversion& model, StatementTree& tree, std::vector<Conversion::ReturnInBody>& returns) {
    const std::unordered_set<std::string> nestedReturns = holdingNestedReturns(model, tree);
    // A body whose own statements return ends there, as one that breaks does.
    std::unordered_set<std::string> returning;
    for (const Conversion::ReturnInBody& r : returns)
        returning.insert(r.diagram);
    for (const Conversion::SwitchBodies& s : model.switchBodies)
        for (size_t i = 0; i + 1 < s.bodies.size(); ++i) {
            if (model.diagramsWithBreak.count(s.bodies[i]) || returning.count(s.bodies[i]))
                continue;
            for (size_t j = i + 1; j < s.bodies.size(); ++j) {
                if (nestedReturns.count(s.bodies[j])) {
                    const std::string diagram = model.diagramOf(s.bodies[i]);
                    model.console.warnAbout(diagram, functionOfDiagram(diagram, s.sourceFile),
                                            "the case body falls through into one whose statements return; "
                                            "the model does not end the function there");
                    break;
                }
                std::optional<Conversion::ReturnInBody> ends;
                for (const Conversion::ReturnInBody& r : returns)
                    if (r.diagram == s.bodies[j])
                        ends = r;
                copyStatements(model, s.bodies[j], s.bodies[i], ends.has_value());
                if (ends) {
                    ends->diagram = s.bodies[i];
                    returns.push_back(*ends);
                    break;
                }
                if (model.diagramsWithBreak.count(s.bodies[j]))
                    break;
            }
        }
}
