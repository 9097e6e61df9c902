/*
 * Builds a C loop as a While Iterator subsystem that holds a body subsystem and the block that
 * repeats it. addLoopFrame lays out the frame and returns the element indices of the outer and
 * body blocks. addBodyCondition needs that frame, and places inside the body the condition tested
 * after each pass. Its Outport gives the body the output that addLoopFrame has already wired to
 * the iterator.
 */
#include "lowering/LoopFrame.h"

#include "lowering/BlockFactory.h"
#include "conversion/Conversion.h"
#include "lowering/ControlBlocks.h"
#include "conversion/ElementModel.h"
#include "lowering/ExpressionSubsystem.h"

#include <utility>

namespace {

const char* const CONDITION_NAME = "While Expression\\nSubsystem";

// A blank condition, as in `for (;;)`, becomes the constant 1 and so holds on every pass; "i < n"
// comes back unchanged.
std::string loopCondition(const std::string& condition) {
    return condition.find_first_not_of(" \t") == std::string::npos ? "1" : condition;
}

} // namespace

// Takes the first link after the group's leading record, or an empty string when there is none,
// which addLoopFrame passes on as no diagram.
std::string bodyDiagramOf(const GroupRecords& group) {
    for (size_t i = 1; i < group.size(); ++i)
        if (group[i].tag == "a")
            return group[i].href;
    return "";
}

LoopFrame addLoopFrame(Conversion& model, const GroupRecords& group, bool doWhile, int32_t left, int32_t top,
                       const std::string& condition, int32_t conditionX) {
    LoopFrame frame;
    Element outer = controlBlock(model, group, "SubSystem", "While Iterator\\nSubsystem", true);
    outer.block->position = {left, top, left + 115, top + 45};
    outer.block->system_key = outer.block->name;
    model.madeSystems.add(outer.block->system_key.str(), outer.system);
    // A while loop takes its initial condition through the Inport below.
    outer.block->ports[IN_PORTS] = doWhile ? 0 : 1;
    // Not moved, unlike the iterator, because the key is read from `outer` again just below.
    frame.outer = model.appendElement(outer);
    const std::string inside = outer.block->system_key;

    // A while loop tests before its first pass, so the condition is also computed outside the
    // loop; a do-while enters without a test.
    if (!doWhile) {
        const ExpressionSubsystem initial =
            buildExpressionSubsystem(model, {loopCondition(condition)}, CONDITION_NAME, model.currentSystem(),
                                     conditionX, top, 115, 45);
        if (initial.count > 0)
            addLine(model, initial.index, frame.outer, 1, 1);
    }

    const std::string body = bodyDiagramOf(group);
    const size_t bodyBlock =
        addSubSystem(model, "While Subsystem", inside,
                     body.empty() ? std::nullopt : std::optional<std::string>(body), 50, 15, 115, 45);
    // Its output is the Outport of the condition computed inside it.
    model.elements[bodyBlock].block->ports[OUT_PORTS] = 1;
    frame.body = bodyBlock;

    Element iterator = controlBlock(model, group, "WhileIterator", "While Iterator", false);
    iterator.system = inside;
    // Input 1 takes the condition from the body; input 2, present for a while loop alone, takes
    // the initial one.
    iterator.block->ports = {doWhile ? 1 : 2, 0};
    const std::array<int32_t, 4> b = model.elements[bodyBlock].block->position;
    // With two inputs the first sits a quarter of the way down, so the block drops by 11 to keep
    // the line level: for a body top of 15, both ends lie near 37.
    const int32_t iteratorTop = doWhile ? b[TOP] : b[TOP] + 11;
    iterator.block->position = {b[RIGHT] + 115, iteratorTop, b[RIGHT] + 230, iteratorTop + 45};
    const size_t iteratorBlock = model.appendElement(std::move(iterator));
    addLine(model, bodyBlock, iteratorBlock, 1, 1);

    if (!doWhile) {
        const size_t in = addInOutport(model, "Inport", "In", inside, b[LEFT], b[TOP] + 80, 1);
        addLine(model, in, iteratorBlock, 1, 2, {{115, 0}, {0, -45}});
    }
    return frame;
}

void addBodyCondition(Conversion& model, const LoopFrame& frame, const std::string& condition, int32_t x,
                      int32_t y) {
    const std::string inside = model.elements[frame.body].block->system_key;
    const ExpressionSubsystem c =
        buildExpressionSubsystem(model, {loopCondition(condition)}, CONDITION_NAME, inside, x, y, 115, 45);
    model.elements[c.index].block->move_below = true;
    const std::array<int32_t, 4> at = model.elements[c.index].block->position;
    const size_t out = addInOutport(model, "Outport", "Out", inside, at[RIGHT] + 110, at[TOP] + 12, 1);
    model.elements[out].block->move_below = true;
    addLine(model, c.index, out, 1, 1);
}
