#include "tree/ReturnJoins.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/TextHash.h"
#include "tree/Statement.h"
#include "tree/StatementPlace.h"
#include "tree/StatementTree.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Whether what follows the statement runs after whichever of its bodies ran: an If without an else, which
// runs none where no condition holds; a switch with nothing but its default is built as an If that always
// runs its one body.
bool runsOnAfterEveryBranch(const Statement& statement) {
    return statement.kind == Statement::Kind::If
               ? !statement.hasElse
               : statement.kind == Statement::Kind::Switch && statement.defaultOnly;
}

// What a join makes beside its If (the else branch, the Merge, the Outport): the join's number in the plan,
// the system it stands in, its place (the If's) and whether an Outport is among it.
struct Made {
    uint32_t join = 0;
    uint32_t system = 0;
    StatementPlace place;
    bool outport = false;
};

// One function's diagram and the rests its joins make, each a list of the elements that stand there once
// the joins decided so far are made. The places of the statements are those of the diagram as read: a
// statement keeps its place when a join moves it.
class FunctionRests {
public:
    FunctionRests(Conversion& model, const std::string& diagram)
        : model_(model), diagram_(diagram), systems_{model.elementsOfSystem(diagram)},
          places_(model, systems_.front()) {}

    // The system number (0: the function's diagram) where the element stands; none when it stands in
    // neither.
    std::optional<uint32_t> systemOf(size_t element) const {
        const auto moved = movedTo_.find(element);
        if (moved != movedTo_.end())
            return moved->second;
        if (model_.elements[element].system.str() == diagram_)
            return 0;
        return std::nullopt;
    }

    std::optional<size_t> blockIn(const std::string& name, uint32_t system) const {
        for (size_t i : model_.elementsNamed(name))
            if (model_.elements[i].kind == BLOCK && systemOf(i) == system)
                return i;
        return std::nullopt;
    }

    const std::vector<size_t>& members(uint32_t system) const { return systems_[system]; }
    StatementPlace placeOf(size_t block) const { return places_.of(block); }

    // Moves `rest` (in element order, all of system `from`) into a new system, and returns its number.
    uint32_t moveIntoRest(uint32_t from, const std::vector<size_t>& rest) {
        const uint32_t to = static_cast<uint32_t>(systems_.size());
        std::unordered_set<size_t> moving(rest.begin(), rest.end());
        std::vector<size_t> staying;
        for (size_t i : systems_[from])
            if (!moving.count(i))
                staying.push_back(i);
        systems_[from] = std::move(staying);
        systems_.push_back(rest);
        for (size_t i : rest)
            movedTo_[i] = to;
        return to;
    }

    // What the function's joins made so far, in the order they were made.
    std::vector<Made> made;

private:
    Conversion& model_;
    std::string diagram_;
    std::vector<std::vector<size_t>> systems_;
    std::unordered_map<size_t, uint32_t> movedTo_;
    SystemPlaces places_;
};

class Planner {
public:
    Planner(Conversion& model, StatementTree& tree, ReturnJoinPlan& plan)
        : model_(model), tree_(tree), plan_(plan) {}

    // Whether no join reaches the body: the statement that holds it stands in the body of another, or is
    // no If without an else (a loop, a switch with cases, an if chain with an else or built as one).
    bool neverJoined(const std::string& body) const {
        const Statement* holding = tree_.statementHolding(body);
        if (!holding)
            return false;
        return tree_.statementHolding(holding->diagram.str()) != nullptr ||
               !runsOnAfterEveryBranch(*holding) || holding->continuesUnderElse;
    }

    // The diagram of the function whose statements hold `body`; the body itself when the bodies above it
    // hold one another in a cycle.
    std::string functionOf(const std::string& body) const {
        const std::optional<std::vector<std::string>> path = tree_.pathToFunction(body);
        return path ? path->back() : body;
    }

    bool handled(const std::string& body) const { return handled_.count(body) > 0; }

    // Decides the join of the branch whose body is `body`; false when its return cannot be joined.
    bool join(const std::string& body) {
        const std::optional<size_t> holder = tree_.holderOf(body);
        if (!holder)
            return false;
        const size_t action = *holder;
        FunctionRests& function = functionHolding(action);
        const std::optional<uint32_t> system = function.systemOf(action);
        // The If must run in the function's own diagram, or in a rest made for an If above it.
        if (!system || (*system == 0 && tree_.isStatementBody(model_.elements[action].system.str())))
            return false;
        const std::vector<size_t>& members = function.members(*system);

        // The If that runs the branch, and every branch it runs, by output.
        const std::string& actionName = model_.elements[action].block->name;
        std::optional<size_t> chooser;
        for (size_t i : members)
            if (model_.elements[i].kind == LINE && model_.elements[i].line->dst_port == IFACTION_PORT &&
                model_.elements[i].line->dst_block == actionName)
                chooser = function.blockIn(model_.elements[i].line->src_block, *system);
        if (!chooser || blockTypeOf(model_.elements[*chooser].block->block_type) != BlockType::If)
            return false;
        const Statement* holding = tree_.statementHolding(body);
        if (!holding || !runsOnAfterEveryBranch(*holding))
            return false; // an else branch: what follows runs after some branches only
        const std::string chooserName = model_.elements[*chooser].block->name;
        std::unordered_set<std::string> own{chooserName};
        ReturnJoin join;
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE)
                continue;
            const LinePart& l = *model_.elements[i].line;
            if (l.src_block == chooserName && l.dst_port == IFACTION_PORT) {
                if (const auto b = function.blockIn(l.dst_block, *system)) {
                    join.branches.push_back(*b);
                    own.insert(l.dst_block);
                }
            } else if (l.dst_block == chooserName) {
                own.insert(l.src_block); // the conditions' subsystem
            }
        }

        // The statements after the If but its own, the boxes and the memories, by the If's place as the
        // tree read it; and what earlier joins made after it.
        const StatementPlace chooserPlace = statementPlace(*holding);
        std::unordered_set<std::string_view, TextHasher> rest;
        bool returns = false;
        for (size_t i : members) {
            if (model_.elements[i].kind != BLOCK)
                continue;
            const BlockPart& b = *model_.elements[i].block;
            const BlockType type = blockTypeOf(b.block_type);
            if (own.count(b.name) || isStartOrStop(b) || type == BlockType::DataStoreMemory ||
                function.placeOf(i) <= chooserPlace)
                continue;
            rest.insert(b.name);
            join.rest.push_back(i);
            returns = returns || type == BlockType::Outport;
        }
        std::vector<Made*> following;
        for (Made& earlier : function.made)
            if (earlier.system == *system && earlier.place > chooserPlace) {
                following.push_back(&earlier);
                join.joinsInRest.push_back(earlier.join);
                returns = returns || earlier.outport;
            }
        // A `return;` hands out nothing: what follows the If need not end in a return of its own.
        for (const Conversion::ReturnInBody& r : plan_.inBodies)
            join.voidReturn = join.voidReturn || (r.diagram == body && r.isVoid);
        if (!returns && !join.voidReturn)
            return false;
        std::vector<size_t> lines;
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE)
                continue;
            const LinePart& l = *model_.elements[i].line;
            bool inside = rest.count(l.src_block) > 0;
            bool outside = !inside;
            forEachDestination(l, [&](std::string_view end) {
                inside = inside || rest.count(end);
                outside = outside || !rest.count(end);
            });
            if (inside && outside)
                return false; // a connection between the rest and what comes before
            if (inside)
                lines.push_back(i);
        }
        std::vector<size_t> moved;
        std::merge(join.rest.begin(), join.rest.end(), lines.begin(), lines.end(), std::back_inserter(moved));
        join.rest = std::move(moved);

        const uint32_t restSystem = function.moveIntoRest(*system, join.rest);
        for (Made* earlier : following)
            earlier->system = restSystem;
        function.made.push_back({static_cast<uint32_t>(plan_.joins.size()), *system, function.placeOf(*chooser),
                                 !join.voidReturn});
        for (size_t b : join.branches)
            handled_.insert(model_.elements[b].block->system_key.str());
        handled_.insert(body + " rest");
        join.body = body;
        join.theIf = holding;
        join.action = action;
        join.chooser = *chooser;
        plan_.joins.push_back(std::move(join));
        return true;
    }

private:
    FunctionRests& functionHolding(size_t action) {
        const std::string& diagram = model_.elements[action].system.str();
        auto found = functions_.find(diagram);
        if (found == functions_.end())
            found = functions_.try_emplace(diagram, model_, diagram).first;
        return found->second;
    }

    Conversion& model_;
    StatementTree& tree_;
    ReturnJoinPlan& plan_;
    // By the diagram the If stands in as read; a node's elements never move.
    std::unordered_map<std::string, FunctionRests, TextHasher> functions_;
    std::unordered_set<std::string> handled_;
};

} // namespace

ReturnJoinPlan returnJoinsOf(Conversion& model, StatementTree& tree) {
    ReturnJoinPlan plan;
    // A return that no statement holds is its function's own output.
    plan.inBodies = tree.returnsInBodies();
    if (plan.inBodies.empty())
        return plan;
    Planner planner(model, tree, plan);
    // A function with a return that no join reaches keeps all its returns as that one is kept, through a
    // result store: joining the others into branches would leave that one out.
    std::unordered_set<std::string> unjoined;
    for (const Conversion::ReturnInBody& r : plan.inBodies)
        if (planner.neverJoined(r.diagram))
            unjoined.insert(planner.functionOf(r.diagram));
    for (const Conversion::ReturnInBody& r : plan.inBodies)
        if (unjoined.count(planner.functionOf(r.diagram)) ||
            (!planner.handled(r.diagram) && !planner.join(r.diagram)))
            plan.left.push_back(r);
    return plan;
}
