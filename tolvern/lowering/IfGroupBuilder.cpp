#include "lowering/IfGroupBuilder.h"

#include "lowering/BlockFactory.h"
#include "lowering/ControlBlocks.h"
#include "conversion/ElementModel.h"
#include "lowering/ExpressionSubsystem.h"

#include <utility>

namespace {

// One branch as the analyser draws it: keyword ("If", "Else If", "Else"), for a conditional branch the
// label "exp<n>" and the condition in one or more pieces, then the link to the body diagram around the
// text "statement <n>".
struct Branch {
    std::string keyword;
    std::string condition;
    std::string body;
};

// The branches, found by their fixed texts in drawing order: branch n ends at the text "statement <n>"
// that the link to its body holds.
std::vector<Branch> branchesOf(const GroupRecords& group) {
    std::vector<Branch> branches;
    size_t start = 1;
    for (size_t i = 2; i + 1 < group.size(); ++i) {
        if (!group.isText(i) || group[i - 1].tag != "a" ||
            group.shown(i) != "statement " + std::to_string(branches.size() + 1))
            continue;
        Branch branch;
        branch.body = group[i - 1].href;
        size_t keyword = start;
        while (keyword < i - 1 && !group.isText(keyword))
            ++keyword;
        branch.keyword = group.shown(keyword);
        const std::string label = "exp" + std::to_string(branches.size() + 1);
        if (keyword + 1 < i - 1 && group.shown(keyword + 1) == label)
            branch.condition = joinedText(group, keyword + 2);
        branches.push_back(branch);
        start = i + 1;
    }
    return branches;
}

} // namespace

void buildIfElseIfGroup(Conversion& model, const GroupRecords& group) {
    const std::vector<Branch> branches = branchesOf(group);
    std::vector<std::string> conditions;
    std::vector<ActionBranch> actions;
    std::string actionType;
    for (const Branch& branch : branches) {
        if (branch.keyword == "If" || branch.keyword == "Else If")
            conditions.push_back(branch.condition);
        // A keyword the chain does not know keeps the type of the branch before.
        if (branch.keyword == "If")
            actionType = "then";
        else if (branch.keyword == "Else If")
            actionType = "elseif";
        else if (branch.keyword == "Else")
            actionType = "else";
        actions.push_back({branch.body, actionType});
    }

    const int32_t frameX = group[1].x;
    const int32_t frameY = group[1].y;
    const int32_t height = 50 * static_cast<int32_t>(actions.size());
    Element chooser = controlBlock(model, group, "If", "If", true);
    chooser.block->position = {frameX + 180, frameY, frameX + 280, frameY + height};
    const size_t ifBlock = model.appendElement(std::move(chooser));

    const ExpressionSubsystem expression = buildExpressionSubsystem(
        model, conditions, "If Expression\\nSubsystem", model.currentSystem(), frameX, frameY, 100, height);
    BlockPart& ifPart = *model.elements[ifBlock].block;
    ifPart.ports[IN_PORTS] = expression.count;
    ifPart.ports[OUT_PORTS] = static_cast<int32_t>(actions.size());
    ifPart.num_inputs = expression.count;
    for (int32_t i = 1; i <= expression.count; ++i)
        addLine(model, expression.index, ifBlock, i, i);

    addActionBranches(model, ifBlock, "If Action\\nSubsystem", actions);
}
