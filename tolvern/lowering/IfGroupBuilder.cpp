#include "lowering/IfGroupBuilder.h"

#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "lowering/ControlBlocks.h"
#include "lowering/ExpressionSubsystem.h"
#include "tree/IfBranches.h"

#include <utility>

namespace {

// How many rests of one chain hold one another at most. Each is a system inside the one before, which the
// model file writes indented one step further: a chain of thousands of such conditions would make the
// file grow with the square of its length.
const size_t MAX_NESTED_RESTS = 64;

// Where the chain from `first` on goes on under an else of its own: the first branch after `first` whose
// condition C evaluates only where the ones before fail and that has effects there, all branches before
// it testing a condition. The branches' count when there is none.
size_t effectfulLaterBranch(const std::vector<DrawnIfBranch>& branches, size_t first) {
    for (size_t k = first; k < branches.size(); ++k) {
        if (!testsCondition(branches[k]))
            break;
        if (k > first && branches[k].keyword == "Else If" &&
            skippedConditionHasEffects(branches[k].condition))
            return k;
    }
    return branches.size();
}

// Builds the chain's branches from `first` on into `system` as an If block fed by the subsystem of their
// conditions, its frame's top left at (x, y). A branch after the first whose condition has effects ends
// the chain before it, and an else output runs an action subsystem that holds the chain from that branch
// on (the rest, the `nesting`th of the chain): the model then evaluates that condition only where C does.
// Whether the chain goes on under such an else.
bool buildChain(Conversion& model, const GroupRecords& group, const std::vector<DrawnIfBranch>& branches,
                size_t first, const SharedText& system, int32_t x, int32_t y, size_t nesting) {
    size_t rest = effectfulLaterBranch(branches, first);
    if (rest < branches.size() && nesting == MAX_NESTED_RESTS) {
        model.warnNotKept("the else if chain (" + lineText(group[0].source_line) + ") holds more than " +
                          std::to_string(MAX_NESTED_RESTS) +
                          " later conditions that call a function, write a variable or divide by what may be "
                          "0: from the " + std::to_string(MAX_NESTED_RESTS + 1) +
                          "th on, the model evaluates them also where a condition before them holds and C "
                          "does not");
        rest = branches.size();
    }
    std::vector<std::string> conditions;
    std::vector<ActionBranch> actions;
    std::string actionType;
    for (size_t k = first; k < rest; ++k) {
        const DrawnIfBranch& branch = branches[k];
        if (branch.keyword == "If" || branch.keyword == "Else If")
            conditions.push_back(branch.condition);
        // A keyword the chain does not know keeps the type of the branch before. The else if that opens
        // the rest of a chain is the first branch of that rest's If.
        if (branch.keyword == "If" || (k == first && first > 0))
            actionType = "then";
        else if (branch.keyword == "Else If")
            actionType = "elseif";
        else if (branch.keyword == "Else")
            actionType = "else";
        actions.push_back({branch.body, actionType});
    }
    if (rest < branches.size())
        actions.push_back({"", "else"});

    const int32_t height = 50 * static_cast<int32_t>(actions.size());
    Element chooser = controlBlock(model, group, "If", "If", true);
    chooser.system = system;
    chooser.block->position = {x + 180, y, x + 280, y + height};
    const size_t ifBlock = model.appendElement(std::move(chooser));

    const ExpressionSubsystem expression =
        buildExpressionSubsystem(model, conditions, "If Expression\\nSubsystem", system, x, y, 100, height);
    BlockPart& ifPart = *model.elements[ifBlock].block;
    ifPart.ports[IN_PORTS] = expression.count;
    ifPart.ports[OUT_PORTS] = static_cast<int32_t>(actions.size());
    ifPart.num_inputs = expression.count;
    for (int32_t i = 1; i <= expression.count; ++i)
        addLine(model, expression.index, ifBlock, i, i);

    const std::vector<size_t> made = addActionBranches(model, ifBlock, "If Action\\nSubsystem", actions);
    if (rest == branches.size())
        return false;
    // The rest's action subsystem files no body, so it was told to the made systems as it was made: a
    // warning about what it holds names the diagram of the chain.
    const SharedText inside = model.elements[made.back()].block->system_key.str();
    buildChain(model, group, branches, rest, inside, 50, 50, nesting + 1);
    return true;
}

} // namespace

bool buildIfElseIfGroup(Conversion& model, const GroupRecords& group) {
    const std::vector<DrawnIfBranch> branches = drawnIfBranches(group.records(), group.size());
    return buildChain(model, group, branches, 0, model.currentSystem(), group[1].x, group[1].y, 0);
}
