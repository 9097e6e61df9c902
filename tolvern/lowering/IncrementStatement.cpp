#include "lowering/IncrementStatement.h"

#include "lowering/BlockFactory.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "lowering/ForHeader.h"
#include "lowering/OperandText.h"
#include "tree/StatementTree.h"

#include <optional>
#include <set>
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

void reportPointerIncrements(Conversion& model, StatementTree& tree) {
    if (model.incrementNodes.empty())
        return;
    // The names each function declares as of type void, by the function's diagram: a pointer, or a
    // variable of a typedef name or an enumeration, whose arithmetic type the analyser hands over.
    std::set<std::pair<std::string, std::string>> pointers;
    for (const Conversion::Declaration& d : model.declarations)
        if (d.type == "void")
            pointers.emplace(tree.functionOf(d.diagram), d.name);
    for (const Conversion::NotedNode& n : model.incrementNodes) {
        const std::string diagram = tree.functionOf(n.system);
        if (!pointers.count({diagram, n.name}) ||
            model.localTypes.count(functionOfDiagram(diagram, n.sourceFile) + '\n' + n.name))
            continue;
        model.console.warnAbout(n.system, functionOfDiagram(n.system, n.sourceFile),
                                "the increment of the pointer \"" + n.name + "\" (" + lineText(n.line) +
                                    ") adds 1 to its value, where C steps it by the size of what it points to");
    }
}
