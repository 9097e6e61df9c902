#include "rewrites/ReturnBranches.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "lowering/BlockFactory.h"
#include "rewrites/StatementCopy.h"
#include "tree/Statement.h"
#include "tree/StatementTree.h"

#include <algorithm>
#include <optional>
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

BlockType typeOf(const Conversion& model, size_t i) {
    return blockTypeOf(model.elements[i].block->block_type);
}

std::optional<size_t> blockIn(Conversion& model, const std::string& name, const std::string& system) {
    for (size_t i : model.elementsNamed(name))
        if (model.elements[i].kind == BLOCK && model.elements[i].system == system)
            return i;
    return std::nullopt;
}

class Joiner {
public:
    Joiner(Conversion& model, StatementTree& tree, const std::vector<Conversion::ReturnInBody>& inBodies)
        : model_(model), tree_(tree), inBodies_(inBodies) {}

    // Whether a statement holds the diagram: a return anywhere else is its function's own output.
    bool inStatement(const std::string& diagram) const { return tree_.isStatementBody(diagram); }

    // Whether no join reaches the body: the statement that holds it stands in the body of another, or is
    // no If without an else (a loop, a switch with cases, an if chain with an else). Decided on the
    // statements as read, before any pass moves a block.
    bool neverJoined(const std::string& body) const {
        const Statement* holding = tree_.statementHolding(body);
        if (!holding)
            return false;
        return tree_.statementHolding(holding->diagram.str()) != nullptr || !runsOnAfterEveryBranch(*holding);
    }

    // The diagram of the function whose statements hold `body`; the body itself when the bodies above it
    // hold one another in a cycle.
    std::string functionOf(const std::string& body) const {
        const std::optional<std::vector<std::string>> path = tree_.pathToFunction(body);
        return path ? path->back() : body;
    }

    // Joins the branch whose body is `body`; false when its return cannot be joined.
    bool join(const std::string& body) {
        const std::optional<size_t> holder = tree_.holderOf(body);
        if (!holder)
            return false;
        const size_t action = *holder;
        const SharedText system = model_.elements[action].system;
        // The If must run in the function's own diagram, or in a rest made for an If above it.
        if (inStatement(system) && !rests_.count(system))
            return false;

        // The If that runs the branch, and every branch it runs, by output.
        std::optional<size_t> chooser;
        const std::vector<size_t> members = model_.elementsOfSystem(system);
        for (size_t i : members)
            if (model_.elements[i].kind == LINE && model_.elements[i].line->dst_port == IFACTION_PORT &&
                model_.elements[i].line->dst_block == model_.elements[action].block->name)
                chooser = blockIn(model_, model_.elements[i].line->src_block, system);
        if (!chooser || typeOf(model_, *chooser) != BlockType::If)
            return false;
        const BlockPart chooserBlock = *model_.elements[*chooser].block;
        const Statement* holding = tree_.statementHolding(body);
        if (!holding || !runsOnAfterEveryBranch(*holding))
            return false; // an else branch: what follows runs after some branches only
        std::unordered_set<std::string> own{chooserBlock.name};
        std::vector<size_t> branches;
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE)
                continue;
            const LinePart& l = *model_.elements[i].line;
            if (l.src_block == chooserBlock.name && l.dst_port == IFACTION_PORT) {
                if (const auto b = blockIn(model_, l.dst_block, system)) {
                    branches.push_back(*b);
                    own.insert(l.dst_block);
                }
            } else if (l.dst_block == chooserBlock.name) {
                own.insert(l.src_block); // the conditions' subsystem
            }
        }

        // The rest of the function: the blocks of the statements after the If but its own, the boxes and the
        // memories.
        std::unordered_set<std::string> rest;
        std::vector<size_t> restElements;
        bool returns = false;
        const SystemPlaces places = tree_.placesIn(members);
        // What follows the If is told by the If's own place as the tree read it.
        const StatementPlace chooserPlace = statementPlace(*holding);
        for (size_t i : members) {
            if (model_.elements[i].kind != BLOCK)
                continue;
            const BlockPart& b = *model_.elements[i].block;
            if (own.count(b.name) || isStartOrStop(b) || typeOf(model_, i) == BlockType::DataStoreMemory ||
                places.of(i) <= chooserPlace)
                continue;
            rest.insert(b.name);
            restElements.push_back(i);
            returns = returns || typeOf(model_, i) == BlockType::Outport;
        }
        // A `return;` hands out nothing: what follows the If need not end in a return of its own.
        bool voidReturn = false;
        for (const Conversion::ReturnInBody& r : inBodies_)
            voidReturn = voidReturn || (r.diagram == body && r.isVoid);
        if (!returns && !voidReturn)
            return false;
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE)
                continue;
            const LinePart& l = *model_.elements[i].line;
            bool inside = rest.count(l.src_block) > 0;
            bool outside = !inside;
            for (const std::string& end : destinations(l)) {
                inside = inside || rest.count(end);
                outside = outside || !rest.count(end);
            }
            if (inside && outside)
                return false; // a connection between the rest and what comes before
            if (inside)
                restElements.push_back(i);
        }

        // The else branch takes the rest.
        int32_t bottom = chooserBlock.position[BOTTOM];
        for (size_t b : branches)
            bottom = std::max(bottom, model_.elements[b].block->position[BOTTOM]);
        // Keyed after the returning body, without a copy number, which the writer reads as no part of a key.
        const size_t otherwise =
            addSubSystem(model_, model_.makeUniqueName("If Action\\nSubsystem"), system, body + " rest",
                         chooserBlock.position[RIGHT] + 50, bottom + 50, 80, 50);
        model_.elements[otherwise].source_file = model_.elements[action].source_file;
        model_.elements[otherwise].block->ports[IFACTION_PORTS] = 1;
        const SharedText restSystem = model_.elements[otherwise].block->system_key.str();
        model_.generatedSystems.emplace(restSystem.str(), system.str());
        addActionPort(model_, restSystem, "else");
        const int32_t elsePort = ++model_.elements[*chooser].block->ports[OUT_PORTS];
        addLine(model_, *chooser, otherwise, elsePort, IFACTION_PORT);
        for (size_t i : restElements)
            model_.moveToSystem(i, restSystem);
        rests_.insert(restSystem);

        // Branches without a return of their own run on into the rest too.
        std::unordered_set<std::string> returning;
        for (const Conversion::ReturnInBody& r : inBodies_)
            returning.insert(r.diagram);
        branches.push_back(otherwise);
        for (size_t b : branches)
            handled_.insert(model_.elements[b].block->system_key.str());
        for (size_t b : branches) {
            const std::string key = model_.elements[b].block->system_key.str();
            if (b != otherwise && !returning.count(key))
                copyStatements(model_, restSystem, key, true);
        }

        if (voidReturn)
            return true;
        // A Merge of every branch's return drives the system's output.
        Element merge;
        merge.kind = BLOCK;
        merge.system = system;
        merge.source_file = model_.elements[action].source_file;
        merge.generated = true;
        merge.block->block_type = "Merge";
        merge.block->name = model_.makeUniqueName("Merge");
        merge.block->inputs = std::to_string(branches.size());
        merge.block->ports = {static_cast<int32_t>(branches.size()), 1};
        const int32_t left = chooserBlock.position[RIGHT] + 200;
        merge.block->position = {left, bottom + 150, left + 30, bottom + 150 + 20 * int32_t(branches.size())};
        const size_t merged = model_.appendElement(std::move(merge));
        for (size_t k = 0; k < branches.size(); ++k) {
            model_.elements[branches[k]].block->ports[OUT_PORTS] = 1;
            addLine(model_, branches[k], merged, 1, static_cast<int32_t>(k) + 1);
        }
        const size_t out = addInOutport(model_, "Outport", "Out", system, left + 80, bottom + 150, 1);
        model_.elements[out].source_file = model_.elements[action].source_file;
        addLine(model_, merged, out, 1, 1);
        return true;
    }

private:
    static std::vector<std::string> destinations(const LinePart& l) {
        std::vector<std::string> ends;
        if (!l.dst_block.empty())
            ends.push_back(l.dst_block);
        for (const BranchEntry& b : l.branch)
            if (!b.dst_block.empty())
                ends.push_back(b.dst_block);
        return ends;
    }

public:
    // Whether the body is a branch of an If already joined.
    bool handled(const std::string& body) const { return handled_.count(body) > 0; }

private:
    Conversion& model_;
    StatementTree& tree_;
    const std::vector<Conversion::ReturnInBody>& inBodies_; // the returns in bodies of statements
    std::unordered_set<std::string> handled_;
    std::unordered_set<std::string> rests_;
};

} // namespace

std::vector<Conversion::ReturnInBody> joinReturningBranches(Conversion& model, StatementTree& tree) {
    std::vector<Conversion::ReturnInBody> left;
    // A return that no statement holds is its function's own output. Joining copies statements, which
    // may hold returns of their own: those were read already.
    const std::vector<Conversion::ReturnInBody> bodies = tree.returnsInBodies();
    if (bodies.empty())
        return left;
    Joiner joiner(model, tree, bodies);
    // A function with a return that no join reaches keeps all its returns as that one is kept, through a
    // result store: joining the others into branches would leave that one out.
    std::unordered_set<std::string> unjoined;
    for (const Conversion::ReturnInBody& r : bodies)
        if (joiner.neverJoined(r.diagram))
            unjoined.insert(joiner.functionOf(r.diagram));
    for (const Conversion::ReturnInBody& r : bodies)
        if (unjoined.count(joiner.functionOf(r.diagram)) ||
            (!joiner.handled(r.diagram) && !joiner.join(r.diagram)))
            left.push_back(r);
    return left;
}
