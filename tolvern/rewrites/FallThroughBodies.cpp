/*
 * Works out from the statement tree which case bodies run on into the next, then copies the bodies
 * they reach into them. The first step only reads the tree and gives a list; the second changes
 * the model from that list and adds the returns that were copied along. The list points at
 * statements of the tree, so the tree must outlive it unchanged.
 */
#include "rewrites/FallThroughBodies.h"

#include "conversion/DiagramFunction.h"
#include "rewrites/StatementCopy.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// What the bodies of the tree's exits say: the bodies a break ends, the last return of each body that
// returns in its own statements, and the bodies that hold a return in a statement nested in them.
struct BodyEnds {
    std::unordered_set<std::string> breaking;
    std::unordered_map<std::string, const Statement*> lastReturn;
    std::unordered_set<std::string> nestedReturns;
};

BodyEnds bodyEndsOf(StatementTree& tree) {
    BodyEnds ends;
    for (const Statement& s : tree.statements()) {
        if (s.kind == Statement::Kind::Break)
            ends.breaking.insert(s.diagram.str());
        if (s.kind != Statement::Kind::Return)
            continue;
        // Later statements overwrite earlier ones, so the last return the tree lists for a body is
        // the one kept.
        ends.lastReturn[s.diagram.str()] = &s;
        // Every body around the return's, up to its function's diagram, holds it nested.
        std::string diagram = s.diagram.str();
        // Bodies that hold one another in a cycle would keep the walk going forever; a diagram met
        // twice ends it.
        std::unordered_set<std::string> seen{diagram};
        for (const Statement* up = tree.statementHolding(diagram); up; up = tree.statementHolding(diagram)) {
            diagram = up->diagram.str();
            if (!seen.insert(diagram).second)
                break;
            ends.nestedReturns.insert(diagram);
        }
    }
    return ends;
}

} // namespace

std::vector<FallThrough> fallThroughsOf(StatementTree& tree) {
    std::vector<FallThrough> fallThroughs;
    const BodyEnds ends = bodyEndsOf(tree);
    for (const Statement& s : tree.statements()) {
        if (s.kind != Statement::Kind::Switch)
            continue;
        const std::vector<std::string_view> bodies = tree.bodiesOf(s);
        // With bodies A, B and C where only C breaks, A gets {B, C} and B gets {C}. The last body
        // has nothing to run on into, so it is not looked at.
        for (size_t i = 0; i + 1 < bodies.size(); ++i) {
            // A body whose own statements break or return ends there.
            const std::string body(bodies[i]);
            if (ends.breaking.count(body) || ends.lastReturn.count(body))
                continue;
            FallThrough fallThrough{&s, body, {}, std::nullopt, false};
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const std::string next(bodies[j]);
                // Tested before the body is added, so a body with a nested return is not copied
                // even if it also ends in a return of its own. The list may then be empty, leaving
                // only the warning.
                if (ends.nestedReturns.count(next)) {
                    fallThrough.reachesNestedReturn = true;
                    break;
                }
                fallThrough.into.push_back(next);
                if (const auto returning = ends.lastReturn.find(next); returning != ends.lastReturn.end()) {
                    const Statement& r = *returning->second;
                    // Filed under the falling body but with the original return's line:
                    // ExitBuilder::findReturnPorts looks for the Outport by that pair.
                    fallThrough.endingReturn = {body, r.sourceFile.str(), r.line, r.isVoid};
                    break;
                }
                if (ends.breaking.count(next))
                    break;
            }
            fallThroughs.push_back(std::move(fallThrough));
        }
    }
    return fallThroughs;
}

void addFallThroughBodies(Conversion& model, const std::vector<FallThrough>& fallThroughs,
                          std::vector<Conversion::ReturnInBody>& returns) {
    for (const FallThrough& f : fallThroughs) {
        // The flag is true just for the last body, and only when a return ends it.
        for (size_t k = 0; k < f.into.size(); ++k)
            copyStatements(model, f.into[k], f.body, f.endingReturn && k + 1 == f.into.size());
        if (f.endingReturn)
            returns.push_back(*f.endingReturn);
        if (f.reachesNestedReturn) {
            const std::string diagram = model.diagramOf(f.body);
            model.console.warnAbout(diagram, functionOfDiagram(diagram, f.theSwitch->sourceFile),
                                    "the case body falls through into one whose statements return; "
                                    "the model does not end the function there");
        }
    }
}
