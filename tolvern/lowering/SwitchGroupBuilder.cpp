#include "lowering/SwitchGroupBuilder.h"

#include "conversion/ConstantText.h"
#include "conversion/ElementModel.h"
#include "lowering/BlockFactory.h"
#include "lowering/ControlBlocks.h"
#include "lowering/OperandBlocks.h"
#include "tree/SwitchBodies.h"

#include <utility>

void buildSwitchGroup(Conversion& model, const GroupRecords& group) {
    if (group.shown(5) != "switch" || group.caption() != "Switch")
        return;
    const DrawnSwitch drawing = drawnSwitch(group.records(), group.size());

    // The case bodies take the outputs in drawing order; the default body (a body with no case value is
    // one) takes the last output, the SwitchCase block's default output.
    std::string conditions;
    std::vector<ActionBranch> actions;
    std::vector<ActionBranch> defaults;
    for (const DrawnCaseBody& body : drawing.bodies) {
        if (body.isDefault || body.values.empty()) {
            defaults.push_back({body.body, "case"});
            continue;
        }
        std::string values;
        for (const std::string& label : body.values) {
            // Character constants and hexadecimal labels compare as their numbers; an enumerator, whose
            // value the diagram does not give, keeps its name until the enumerators are read.
            values += (values.empty() ? "" : ",") + constantValue(label).value_or(label);
        }
        conditions +=
            (conditions.empty() ? "" : ",") + (body.values.size() > 1 ? "[" + values + "]" : values);
        actions.push_back({body.body, "case"});
    }
    actions.insert(actions.end(), defaults.begin(), defaults.end());
    const int32_t outputs = static_cast<int32_t>(actions.size());

    const int32_t frameX = group[1].x;
    const int32_t frameY = group[1].y;
    // A switch with nothing but its default always runs that body: an If whose condition is 1 runs it, as
    // a SwitchCase block needs a case.
    if (isDefaultOnly(drawing)) {
        Element always = controlBlock(model, group, "If", "If", true);
        always.block->ports = {1, 1};
        always.block->num_inputs = 1;
        always.block->position = {frameX + 80, frameY, frameX + 180, frameY + 50};
        const size_t chooser = model.appendElement(std::move(always));
        const size_t one = addConstant(model, "1", model.currentSystem(), frameX, frameY + 15);
        addLine(model, one, chooser, 1, 1);
        addActionBranches(model, chooser, "If Action\\nSubsystem", {{actions.front().body, "then"}});
        return;
    }
    if (conditions.empty())
        model.warnNotKept("the switch has no case but its default; its SwitchCase block holds no case");
    Element switchCase = controlBlock(model, group, "SwitchCase", "Switch Case", true);
    switchCase.block->ports[IN_PORTS] = 1;
    switchCase.block->ports[OUT_PORTS] = outputs;
    switchCase.block->position = {frameX, frameY, frameX + 100, frameY + 50 * outputs};
    switchCase.block->typeTexts->case_conditions = "{" + conditions + "}";
    const size_t chooser = model.appendElement(std::move(switchCase));

    Element read = operandElement(model, drawing.expression, "the switch expression", model.currentSystem());
    read.block->name = model.makeUniqueName(read.block->name);
    const int32_t top = (frameY + frameY + 50 * outputs - 20) / 2;
    read.block->position = {frameX, top, frameX + 30, top + 20};
    read.block->port = 1;
    const size_t expression = model.appendElement(std::move(read));
    addLine(model, expression, chooser, 1, 1);

    model.elements[chooser].block->position[LEFT] += 80;
    model.elements[chooser].block->position[RIGHT] += 80;
    addActionBranches(model, chooser, "Switch Case Action\\nSubsystem", actions);
}
