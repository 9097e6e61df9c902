#include "lowering/IncrementStatement.h"

#include "lowering/BlockFactory.h"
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
    if (!step || !isIdentifier(step->variable) || step->operand != "1")
        return false;

    const SharedText system = model.currentSystem();
    const int32_t x = at[0];
    const int32_t y = at[1];
    const size_t read =
        addDataStoreRW(model, "DataStoreRead", step->variable, system, id.kind, id.number, id.source_line, x, y);
    const size_t one = addConstant(model, "1", system, x + 45, y);
    const size_t sum = addSumProduct(model, "Sum", system, step->operation == '+' ? "++" : "+-", x + 100, y);
    const size_t write = addDataStoreRW(model, "DataStoreWrite", step->variable, system, id.kind, id.number,
                                        id.source_line, x + 205, y);
    addLine(model, read, sum, 1, 1);
    addLine(model, one, sum, 1, 2);
    addLine(model, sum, write, 1, 1);
    model.incrementNodes.push_back({step->variable, system.str(), model.current_source_file, id.source_line});
    return true;
}
