/*
 * Finds the three texts of the drawing by position, then lays out a Switch block with its operands
 * to the left and wires them up. The Switch is appended first and the feeding blocks after it; the
 * lines come last because they need the indices of both ends.
 */
#include "lowering/QuestionGroupBuilder.h"

#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "conversion/ConstantText.h"
#include "lowering/ControlBlocks.h"
#include "conversion/ElementModel.h"
#include "lowering/ExpressionSubsystem.h"
#include "lowering/OperandBlocks.h"

#include <utility>

void buildQuestionGroup(Conversion& model, const GroupRecords& group) {
    if (group.shown(3) != "If" || group.caption() != "Question")
        return;
    // The texts after the label "exp1", after the condition's box, and after "Else"; each may be drawn
    // in pieces.
    const size_t label = findText(group, "exp1", 4);
    const size_t condition = nextText(group, label + 1);
    size_t afterCondition = condition;
    // Steps over all pieces of the condition, so that the next text found is the true value and
    // not the condition's second piece.
    while (group.isText(afterCondition))
        ++afterCondition;
    const size_t whenTrue = nextText(group, afterCondition);
    const size_t otherwise = nextText(group, findText(group, "Else", whenTrue + 1) + 1);

    const SharedText system = model.currentSystem();
    const int32_t frameX = group[1].x;
    const int32_t frameY = group[1].y;
    Element switchBlock = controlBlock(model, group, "Switch", "Switch", true);
    switchBlock.block->ports = {3, 0};
    switchBlock.block->position = {frameX + 80, frameY, frameX + 100, frameY + 128};
    // The element is moved into the model here, so later code reaches the block through this index
    // and not through `switchBlock`.
    const size_t chooser = model.appendElement(std::move(switchBlock));
    const int32_t top = frameY;
    const int32_t bottom = frameY + 128;

    // The Switch block takes both values; C computes only the one it chooses.
    noteChosenValues(model, model.elements[chooser].block->name, joinedText(group, condition),
                     joinedText(group, whenTrue), joinedText(group, otherwise), group[0].source_line);
    const size_t first =
        addOperandBlock(model, joinedText(group, whenTrue), "the value", system, frameX, top + 5);
    // The control input's subsystem is centred on the Switch: with frameY 100 the block spans 100
    // to 228, and (100 + 228 - 20) / 2 = 154 puts the subsystem's middle at 164.
    const ExpressionSubsystem control =
        buildExpressionSubsystem(model, {joinedText(group, condition)}, "Switch Expression\\nSubsystem",
                                 system, frameX, (top + bottom - 20) / 2, 30, 20);
    const size_t third =
        addOperandBlock(model, joinedText(group, otherwise), "the value", system, frameX, bottom - 25);

    addLine(model, first, chooser, 1, 1, {{30, 0}});
    // A count of 0 leaves no block to start a line from, so input 2 then stays unconnected.
    if (control.count > 0)
        addLine(model, control.index, chooser, 1, 2, {{30, 0}});
    addLine(model, third, chooser, 1, 3, {{30, 0}});
}
