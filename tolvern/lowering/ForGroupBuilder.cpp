#include "conversion/DiagramLine.h"
#include "lowering/ForGroupBuilder.h"

#include "lowering/BlockFactory.h"
#include "conversion/ConstantText.h"
#include "conversion/ElementModel.h"
#include "lowering/ForHeader.h"
#include "lowering/LoopFrame.h"
#include "lowering/OperandBlocks.h"

namespace {

// A header part the model cannot express is left out of the loop, and the user told so.
void reportPart(Conversion& model, const GroupRecords& group, const std::string& part,
                const std::string& text) {
    const TagRecord& id = group[0];
    model.warnNotKept("for loop " + std::string(1, id.kind) + std::to_string(id.number) + " (" +
                      id.source_file + " line " + std::to_string(diagramLine(id.source_line)) + "): the " + part + " \"" +
                      text +
                      "\" is no assignment of the loop variable the model can express; the loop is "
                      "built without it");
}

void addInitialisation(Conversion& model, const ForInitialisation& init, int32_t x, int32_t y) {
    const std::string system = model.currentSystem();
    const size_t value = addOperandBlock(model, init.value, "the start value", system, x, y);
    const size_t write = addDataStoreRW(model, "DataStoreWrite", init.variable, system, 0, 0, 0, x + 180, y);
    addLine(model, value, write, 1, 1);
}

// Reads the loop variable, applies the step to it and writes it back, below the body's own blocks.
void addStep(Conversion& model, const ForStep& step, const std::string& body, int32_t x, int32_t y) {
    const size_t read = addDataStoreRW(model, "DataStoreRead", step.variable, body, 0, 0, 0, x, y);
    const std::array<int32_t, 4> r = model.elements[read].block->position;
    const size_t operand =
        addOperandBlock(model, step.operand, "the step's operand", body, x, r[BOTTOM] + 20);
    const bool sum = step.operation == '+' || step.operation == '-';
    const std::string signs = step.operation == '+'   ? "++"
                              : step.operation == '-' ? "+-"
                              : step.operation == '*' ? "**"
                                                      : "*/";
    const size_t operation =
        addSumProduct(model, sum ? "Sum" : "Product", body, signs, r[RIGHT] + 60, r[TOP] + 5);
    const std::array<int32_t, 4> p = model.elements[operation].block->position;
    const size_t write = addDataStoreRW(model, "DataStoreWrite", step.variable, body, 0, 0, 0,
                                        p[RIGHT] + (p[LEFT] - r[RIGHT]), p[TOP]);
    for (size_t block : {read, operand, operation, write})
        model.elements[block].block->move_below = true;
    addLine(model, read, operation, 1, 1);
    addLine(model, operand, operation, 1, 2, {{20, 0}, {0, -30}});
    addLine(model, operation, write, 1, 1);
}

// Computes a step's new value of the loop variable as an operand and writes it, below the body's own blocks.
void addStepAssignment(Conversion& model, const ForInitialisation& step, const std::string& body, int32_t x,
                       int32_t y) {
    const size_t value = addOperandBlock(model, step.value, "the step's value", body, x, y);
    const size_t write = addDataStoreRW(model, "DataStoreWrite", step.variable, body, 0, 0, 0, x + 205, y);
    for (size_t block : {value, write})
        model.elements[block].block->move_below = true;
    addLine(model, value, write, 1, 1);
}

} // namespace

void buildForGroup(Conversion& model, const GroupRecords& group) {
    const ForHeader header = readForHeader(group);
    const int32_t frameX = group[1].x;
    const int32_t frameY = group[1].y;

    if (!header.initialisation.empty()) {
        // `a = 0, b = n` assigns in C's order: the second part stands below the first, both above the loop's
        // frame (45 below), so that they run before it.
        const std::vector<std::string> parts = commaParts(header.initialisation);
        std::vector<ForInitialisation> inits;
        for (const std::string& part : parts)
            if (const std::optional<ForInitialisation> init = parseInitialisation(part))
                inits.push_back(*init);
        if (inits.size() != parts.size() || inits.size() > 2)
            reportPart(model, group, "initialisation", header.initialisation);
        else
            for (size_t k = 0; k < inits.size(); ++k)
                addInitialisation(model, inits[k], frameX, frameY + 20 * static_cast<int32_t>(k));
    }

    const LoopFrame frame =
        addLoopFrame(model, group, false, frameX + 172, frameY + 45, header.condition, frameX);
    const std::string body = model.elements[frame.body].block->system_key;
    // Each part of a step such as `i++, j--` is built below the one before it, so that they run in C's order
    // and the condition after the last.
    int32_t stepRows = 1;
    if (!header.step.empty()) {
        struct Part {
            std::optional<ForStep> step;
            std::optional<ForInitialisation> assignment;
        };
        std::vector<Part> parts;
        bool expressed = true;
        for (const std::string& text : commaParts(header.step)) {
            Part part{parseStep(text), std::nullopt};
            if (!part.step)
                part.assignment = parseStepAssignment(text);
            expressed = expressed && (part.step || part.assignment);
            parts.push_back(std::move(part));
        }
        if (!expressed) {
            reportPart(model, group, "step", header.step);
        } else {
            for (size_t k = 0; k < parts.size(); ++k) {
                const int32_t y = frameY + 100 * static_cast<int32_t>(k);
                if (parts[k].step)
                    addStep(model, *parts[k].step, body, frameX, y);
                else
                    addStepAssignment(model, *parts[k].assignment, body, frameX, y);
            }
            stepRows = static_cast<int32_t>(parts.size());
        }
    }
    // Where the last step's read block ends, whether or not the loop has a step.
    addBodyCondition(model, frame, header.condition, frameX, frameY + 20 + 80 + 100 * (stepRows - 1));
}
