#include "conversion/DiagramLine.h"
#include "lowering/ShiftBlocks.h"

#include "lowering/BlockFactory.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/ElementModel.h"
#include "conversion/InputFeeds.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

size_t addOperator(Conversion& model, const std::string& type, const std::string& operatorName,
                   const std::string& system, int32_t inputs, int32_t x, int32_t y) {
    const size_t block =
        addSumProduct(model, type, system, std::string(static_cast<size_t>(inputs), '*'), x, y);
    model.elements[block].block->inputs =
        type == "Product" ? std::string(static_cast<size_t>(inputs), '*') : "";
    if (!operatorName.empty())
        model.elements[block].block->typeTexts->operator_name = operatorName;
    return block;
}

} // namespace

void addShiftContents(Conversion& model, Element& node, bool left) {
    BlockPart& b = *node.block;
    // A key without a copy number, which the writer would read as no part of it.
    b.system_key = "shift " + std::to_string(model.elements.size());
    const std::string inside = b.system_key.str();
    model.madeSystems.add(inside, node.system, MadeSystems::Kind::Shift);
    // The diagram's links to and from the node give its port counts.

    const size_t value = addInOutport(model, "Inport", "In", inside, 50, 30, 1);
    const size_t count = addInOutport(model, "Inport", "In", inside, 50, 90, 2);
    const size_t two = addConstant(model, "2", inside, 130, 60);
    const size_t power = addOperator(model, "Math", "pow", inside, 2, 210, 60);
    addLine(model, two, power, 1, 1);
    addLine(model, count, power, 1, 2);
    // A right shift divides by the power rather than multiplying by 2 to the negated count: a count of an
    // unsigned type, negated in its own type, would wrap to a huge exponent.
    const size_t scaled = addOperator(model, "Product", "", inside, 2, 290, 30);
    if (!left)
        model.elements[scaled].block->inputs = "*/";
    addLine(model, value, scaled, 1, 1);
    addLine(model, power, scaled, 1, 2);
    size_t result = scaled;
    if (!left) {
        result = addOperator(model, "Rounding", "floor", inside, 1, 370, 30);
        addLine(model, scaled, result, 1, 1);
    }
    const size_t out = addInOutport(model, "Outport", "Out", inside, 450, 30, 1);
    addLine(model, result, out, 1, 1);
}

void reportShiftCounts(Conversion& model) {
    // Found once for each system that holds shifts: a diagram may hold many.
    std::unordered_map<std::string, InputFeeds> feeds;
    for (const Conversion::NotedNode& shift : model.shiftNodes) {
        const InputFeeds& ofSystem = feeds.try_emplace(shift.system, model, shift.system).first->second;
        const std::optional<std::string> value = ofSystem.constantInto(model, shift.name, 2);
        if (!value)
            continue;
        char* end = nullptr;
        const long count = std::strtol(value->c_str(), &end, 10);
        if (!value->empty() && end && *end == '\0' && count >= 0 && count <= 31)
            continue;
        model.console.warnAbout(model.diagramOf(shift.system),
                                functionOfDiagram(model.diagramOf(shift.system), shift.sourceFile),
                                "the shift (line " + std::to_string(diagramLine(shift.line)) + ") by " + *value +
                                    ", a count C defines for no value: the model scales by 2 to the power "
                                    "of the count");
    }
}
