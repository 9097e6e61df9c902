#include "lowering/IfGroupBuilder.h"

#include "conversion/ElementModel.h"
#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "lowering/ControlBlocks.h"
#include "lowering/ExpressionSubsystem.h"
#include "tree/IfBranches.h"

#include <utility>

void buildIfElseIfGroup(Conversion& model, const GroupRecords& group) {
    const std::vector<DrawnIfBranch> branches = drawnIfBranches(group.records(), group.size());
    std::vector<std::string> conditions;
    std::vector<ActionBranch> actions;
    std::string actionType;
    for (const DrawnIfBranch& branch : branches) {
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
    for (size_t k = 1; k < conditions.size(); ++k)
        noteLaterCondition(model, model.elements[ifBlock].block->name, conditions[k],
                           model.tagRecord(0).source_line);

    addActionBranches(model, ifBlock, "If Action\\nSubsystem", actions);
}
