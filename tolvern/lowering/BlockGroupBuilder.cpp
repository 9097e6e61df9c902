#include "conversion/DiagramLine.h"
#include "lowering/BlockGroupBuilder.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/ModelDataType.h"
#include "lowering/ConditionalCalls.h"
#include "conversion/ConstantText.h"
#include "conversion/ElementModel.h"
#include "lowering/IncrementStatement.h"
#include "lowering/OperandBlocks.h"
#include "lowering/ShiftBlocks.h"
#include "conversion/TagRecord.h"
#include "EffectOperands.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

const char* const MULTIPLY_SIGN = "\xC3\x97";
const char* const DIVIDE_SIGN = "\xC3\xB7";
const char* const BITWISE_OPERATOR = "Bitwise Operator";

bool isIgnoredFunction(const std::string& name) {
    return name == "printf" || name == "scanf";
}

// The operator of a Logic, Math or RelationalOperator block, told by the group's caption.
std::string operatorOf(const std::string& caption, BlockType type) {
    const CaptionRow* row = captionRow(caption);
    return row && blockTypeOf(row->blockType) == type ? std::string(row->operatorName) : std::string();
}

// The argument texts of a call box: the text after each port label "Param 1", "Param 2" ..., matched
// exactly and in order, so that an argument such as getParam(x) is never taken for a label.
std::vector<std::string> callArguments(Conversion& model) {
    std::vector<std::string> arguments;
    for (size_t j = 4; j + 1 < model.svg_tag_cnt; ++j)
        if (model.tagRecord(j).text == "Param " + std::to_string(arguments.size() + 1)) {
            arguments.push_back(model.tagRecord(j + 1).text);
            ++j;
        }
    return arguments;
}

std::string nodeLineText(Conversion& model) {
    return lineText(model.tagRecord(0).source_line);
}

// A `return;` is drawn with no input; a return of a value with one.
bool isVoidReturn(Conversion& model) {
    return model.tagRecord(0).inputs == 0;
}

void reportUnknownNode(Conversion& model, const std::string& caption) {
    // The START and STOP boxes of every diagram compute nothing: their empty subsystems lose nothing.
    if (caption == "START" || caption == "STOP")
        return;
    model.warnNotKept("the node \"" + caption + "\" (" + nodeLineText(model) +
                      ") has no block; an empty subsystem stands for it and drives nothing");
}

} // namespace

void buildBlockGroup(Conversion& model) {
    const TagRecord& box = model.tagRecord(1);
    const bool commentBox = box.style.find("fill:greenYellow") != std::string::npos;
    const std::string caption = model.tagRecord(model.svg_tag_cnt - 1).text;

    Element b;
    b.kind = BLOCK;
    b.source_file = model.current_source_file;
    b.system = model.currentSystem();
    std::vector<std::string> arguments;
    bool arrayElement = false;
    // The row of the caption the block's type came from.
    const CaptionRow* row = nullptr;

    for (size_t i = model.svg_tag_cnt; i-- > 0;) {
        const std::string text = model.tagRecord(i).text;
        if (!text.empty() && text[0] == '\n') {
            if (model.tagRecord(i).style.find("fill:greenYellow") != std::string::npos)
                return;
            continue;
        }
        if (commentBox && !text.empty())
            addAnnotation(model, text, box.x + 60, box.y + 13 * static_cast<int32_t>(i));

        if (text == "+" || text == "-") {
            b.block->inputs += text;
            if (text == "-")
                b.block->typeTexts->gain = "-";
            b.block->typeTexts->gain += "1";
            continue;
        }
        if (text == MULTIPLY_SIGN) {
            b.block->inputs += "*";
            continue;
        }
        if (text == DIVIDE_SIGN)
            b.block->inputs += "/";

        if (b.block->block_type.empty()) {
            if ((row = captionRow(text)))
                b.block->block_type = row->blockType;
            continue;
        }
        if (!b.block->name.empty())
            continue;

        // The node's label, the text just before its caption.
        // A break makes no block: the statement tree holds it, and the rewrites build what it ends (a
        // break directly in a case body ends it, which the switch's model keeps).
        if (row->makesNoBlock)
            return;
        const BlockType type = blockTypeOf(b.block->block_type);
        b.block->name = type == BlockType::Outport ? "Out" : b.block->block_type;
        if (!row->becomes.empty()) {
            b.block->inputs = row->inputs;
            b.block->block_type = b.block->name = row->becomes;
        }
        switch (type) {
        case BlockType::DataStore:
            if (text.find('[') != std::string::npos && text.find(']') != std::string::npos) {
                addGroupSubSystem(model, text, b);
                arrayElement = true;
                model.elementNodes.push_back({text.substr(0, text.find('[')), b.system.str(),
                                              model.current_source_file, model.tagRecord(0).source_line});
                // A table of the file (drawn as a "P" node) has its memory at the model's root, its
                // elements at C's values; an array of more dimensions has one value starting at 0.
                if (model.tagRecord(0).kind == 'P' && text.find("][") != std::string::npos)
                    model.warnNotKept("the element \"" + text + "\" (" + nodeLineText(model) +
                                      ") of an array of the file of more than one dimension is kept in a "
                                      "memory that holds one value starting at 0, not the array's elements "
                                      "and their values");
            } else {
                b.block->data_store_name = text;
            }
            break;
        case BlockType::Constant:
            b.block->value = text;
            // The analyser labels a floating constant such as 2.0 "2"; written so, it would read as an int.
            if (caption == "CsteFloat" && text.find_first_of(".eExX") == std::string::npos)
                b.block->value = text + ".0";
            // A float's literal (0.1f) is the float's value, a constant of the float type; an unsigned
            // int's (3u, 0xFFFFFFF0) a constant of that type.
            if (const std::string type = constantDataType(text); !type.empty()) {
                b.block->value = constantValue(text).value_or(text);
                b.block->typeTexts->out_data_type = type;
            }
            break;
        case BlockType::Gain:
            if (b.block->typeTexts->gain.empty())
                b.block->typeTexts->gain = text;
            break;
        case BlockType::SubSystem:
            if (!arrayElement) {
                const std::string function = model.tagRecord(3).text;
                if (isIgnoredFunction(function))
                    return;
                b.block->name = function;
                // The key names the callee's diagram; it is bound once every listed diagram has been read.
                b.block->callee = function;
                arguments = callArguments(model);
                b.block->ports[IN_PORTS] = static_cast<int32_t>(arguments.size());
            }
            break;
        case BlockType::DataTypeConversion: {
            const std::string cast = model.tagRecord(2).text;
            // The analyser draws the box as "( double)": the type is what the parentheses hold, blanks aside.
            std::string type = cast.size() >= 2 ? cast.substr(1, cast.size() - 2) : "";
            type.erase(0, type.find_first_not_of(' '));
            type.erase(type.find_last_not_of(' ') + 1);
            // A type the model has no name for (a typedef name) is kept as C writes it, until the integer
            // arithmetic stage resolves it through the analyser's list of the file.
            b.block->typeTexts->out_data_type = modelDataType(type).empty() ? type : modelDataType(type);
            break;
        }
        case BlockType::Logic:
        case BlockType::Math:
        case BlockType::RelationalOperator:
            b.block->typeTexts->operator_name = operatorOf(caption, type);
            break;
        case BlockType::Reference:
            b.block->typeTexts->operator_name = operatorOf(caption, type);
            b.block->name = BITWISE_OPERATOR;
            break;
        default:
            break;
        }
        b.block->name = model.makeUniqueName(b.block->name);
        if (type == BlockType::Logic && (caption == "AndAnd" || caption == "OrOr"))
            noteShortCircuitBlock(model, b.block->name, model.tagRecord(0).source_line);
    }

    // A continue makes no block either.
    if (b.block->block_type.empty() && caption == "Continue")
        return;
    if (b.block->block_type.empty() && (caption == "LShift" || caption == "RShift")) {
        b.block->block_type = "SubSystem";
        b.block->name = model.makeUniqueName(caption);
        addShiftContents(model, b, caption == "LShift");
        model.shiftNodes.push_back(
            {b.block->name, b.system.str(), model.current_source_file, model.tagRecord(0).source_line});
    } else if (b.block->block_type.empty()) {
        if (buildIncrementStatement(model, caption, boxPosition(box)))
            return;
        if (!buildIncrementValue(model, caption, b)) {
            reportUnknownNode(model, caption);
            b.block->block_type = "SubSystem";
            b.block->name = model.makeUniqueName(caption);
        }
    } else if (b.block->name.empty()) {
        b.block->name = model.makeUniqueName(b.block->block_type);
    }
    std::string inputs = b.block->inputs;
    std::reverse(inputs.begin(), inputs.end());
    b.block->inputs = inputs;

    b.block->position = boxPosition(box);
    if (!arguments.empty()) {
        b.block->position[LEFT] += 60;
        b.block->position[RIGHT] += 60;
        b.x_shift += 60;
    }
    const TagRecord& group = model.tagRecord(0);
    b.block->node_kind = group.kind;
    b.block->node_no = group.number;
    b.block->src_line = group.source_line;
    if (blockTypeOf(b.block->block_type) == BlockType::Outport && isVoidReturn(model))
        model.voidReturns.insert(b.block->name);
    const size_t call = model.appendElement(std::move(b));

    const int32_t count = static_cast<int32_t>(arguments.size());
    std::vector<size_t> argumentBlocks;
    for (int32_t k = 0; k < count; ++k) {
        const std::string text = decodeEntities(arguments[k]);
        // It feeds the call through its one output.
        Element a = operandElement(model, text, "the argument", model.currentSystem());
        a.block->name = model.makeUniqueName(a.block->name);
        a.block->port = k + 1;
        const int32_t h = box.height / count;
        const int32_t top = box.y + k * h + h / 2 - 10;
        a.block->position = {box.x, top, box.x + 30, top + 20};
        argumentBlocks.push_back(model.appendElement(std::move(a)));
    }
    for (int32_t k = 0; k < count; ++k) {
        Element line;
        line.kind = LINE;
        line.source_file = model.current_source_file;
        line.system = model.currentSystem();
        line.generated = true;
        line.line->src_block = model.elements[argumentBlocks[k]].block->name;
        line.line->src_port = 1;
        line.line->dst_block = model.elements[call].block->name;
        line.line->dst_port = k + 1;
        model.appendElement(std::move(line));
    }
}
