/*
 * Builds a statement that counts a variable or an array element up or down by one as a read, a
 * constant 1, a sum and a write. The variable and direction come from the node's label through
 * parseStep; the caption only decides whether the node is looked at. The checks all stand before
 * the first block is added, so a false result leaves no half-built statement.
 */
#include "lowering/IncrementStatement.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "lowering/ForHeader.h"
#include "lowering/OperandText.h"

#include <optional>
#include <unordered_map>
#include <utility>

bool buildIncrementStatement(Conversion& model, const std::string& caption, const std::array<int32_t, 4>& at) {
    if (caption != "PostPlusPlus" && caption != "ForePlusPlus" && caption != "PostMinusMinus" &&
        caption != "ForeMinusMinus")
        return false;
    const TagRecord id = model.tagRecord(0);
    if (id.inputs != 0 || id.outputs != 0 || model.svg_tag_cnt < 3)
        return false;
    // The node's label, the text before its caption: "((i))++", "(--(i))".
    const std::optional<ForStep> step = parseStep(decodeEntities(model.tagRecord(model.svg_tag_cnt - 2).text));
    // A label such as `i += 2` also parses as a step, but the constant built below is fixed at 1.
    if (!step || step->operand != "1")
        return false;
    // Without a `[`, find gives npos and `base` is the whole variable. For `stock[i]` it is the
    // shorter `stock`, which marks an element.
    const std::string base = step->variable.substr(0, step->variable.find('['));
    const bool element = base.size() < step->variable.size();
    // An element of an array (`stock[i]--;`) is one subscript after a name.
    if (!isIdentifier(base) ||
        (element && (step->variable.back() != ']' || step->variable.find('[', base.size() + 1) != std::string::npos)))
        return false;

    const SharedText system = model.currentSystem();
    const int32_t x = at[0];
    const int32_t y = at[1];
    // The element is read through a subsystem of its own and written through another, as the analyser draws
    // `a[i] = a[i] - 1`.
    auto access = [&](const char* storeBlock, BlockType port, int32_t left) {
        if (!element)
            return addDataStoreRW(model, storeBlock, step->variable, system, id.kind, id.number, id.source_line,
                                  left, y);
        // The port sets the direction: the read hands its value out, the write takes one in.
        const size_t index = addElementAccess(model, step->variable, system, model.current_source_file, id.kind,
                                              id.number, id.source_line, left, y, port);
        model.elementNodes.push_back({base, system.str(), model.current_source_file, id.source_line});
        return index;
    };
    const size_t read = access("DataStoreRead", BlockType::Outport, x);
    const size_t one = addConstant(model, "1", system, x + 45, y);
    const size_t sum = addSumProduct(model, "Sum", system, step->operation == '+' ? "++" : "+-", x + 100, y);
    const size_t write = access("DataStoreWrite", BlockType::Inport, x + 205);
    // The read must feed port 1, which has the first sign: with `+-` the sum is the old value
    // minus 1, and swapped lines would give 1 minus the value.
    addLine(model, read, sum, 1, 1);
    addLine(model, one, sum, 1, 2);
    addLine(model, sum, write, 1, 1);
    if (!element)
        model.incrementNodes.push_back({step->variable, system.str(), model.current_source_file, id.source_line});
    return true;
}
