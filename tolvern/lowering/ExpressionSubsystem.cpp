/*
 * Turns condition texts into one subsystem of logic, comparison and operand blocks, with one
 * Outport for each condition that yields tokens. Each text is split into postfix tokens that carry
 * a grid place and a consumer; every token becomes a block, and the consumers then decide the
 * lines. Block indexes lie in one flat list, token k of a condition at the token counts of the
 * earlier conditions plus k, so blocks and tokens must stay in step. Lines come last because they
 * need the positions of both ends.
 */
#include "lowering/ExpressionSubsystem.h"

#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "conversion/ConstantText.h"
#include "conversion/ElementModel.h"
#include "lowering/OperandBlocks.h"
#include "conversion/TagRecord.h"
#include "lowering/EffectOperands.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

Element tokenBlock(Conversion& model, const std::string& token, const SharedText& system) {
    Element e;
    e.kind = BLOCK;
    e.source_file = model.current_source_file;
    e.system = system;
    e.generated = true;
    BlockPart& b = *e.block;
    if (token == "&&" || token == "||" || token == "!") {
        b.block_type = b.name = "Logic";
        b.typeTexts->operator_name = token == "&&" ? "AND" : token == "||" ? "OR" : "NOT";
        b.ports = {token == "!" ? 1 : 2, 1};
    } else if (isOperatorToken(token)) {
        b.block_type = b.name = "RelationalOperator";
        // Not-equal is the one comparison spelled differently from C in the block.
        b.typeTexts->operator_name = token == "!=" ? "~=" : token;
        b.ports = {2, 1};
    } else {
        // A constant, a read or an operand's subsystem feeds its consumer through an output of its own.
        return operandElement(model, token, "the condition operand", system);
    }
    return e;
}

} // namespace

// Shifts the rows of `expressions` in place, so a caller that places more blocks by row must do so
// afterwards. The indexes returned follow the tokens, condition by condition.
std::vector<size_t> buildExpressionBlocks(Conversion& model, const SharedText& system,
                                          std::vector<SplitExpression>& expressions) {
    int32_t lowest = -2;
    for (size_t i = 0; i < expressions.size(); ++i) {
        std::vector<int32_t>& rows = expressions[i].rows;
        // Two conditions `a>0` and `b>0` each use rows 0 and 1; the second moves down by 1 + 2 to
        // rows 3 and 4, leaving one row free between them.
        if (i > 0)
            for (int32_t& row : rows)
                row += lowest + 2;
        if (!rows.empty())
            lowest = *std::max_element(rows.begin(), rows.end());
    }
    int32_t running = 0;
    std::vector<size_t> blocks;
    for (const SplitExpression& e : expressions)
        for (size_t k = 0; k < e.tokens.size(); ++k) {
            Element block = tokenBlock(model, e.tokens[k], system);
            block.block->name = model.makeUniqueName(block.block->name);
            // Column 1, row 0 gives {150, 15, 180, 35}: columns are 100 apart and blocks 30 wide,
            // which leaves 70 for the lines.
            const int32_t left = e.columns[k] * 100 + 50;
            const int32_t top = e.rows[k] * 50 + 15;
            block.block->position = {left, top, left + 30, top + 20};
            block.block->port = ++running;
            blocks.push_back(model.appendElement(std::move(block)));
        }
    return blocks;
}

ExpressionSubsystem buildExpressionSubsystem(Conversion& model, const std::vector<std::string>& conditions,
                                             const std::string& name, const SharedText& system, int32_t x,
                                             int32_t y, int32_t width, int32_t height) {
    std::vector<SplitExpression> expressions;
    for (const std::string& condition : conditions) {
        SplitExpression e = splitExpression(condition);
        // A blank condition gets no Outport, so later ones move up a number and the count can be
        // below `conditions.size()`.
        if (!e.tokens.empty())
            expressions.push_back(std::move(e));
    }

    ExpressionSubsystem result;
    result.index = addSubSystem(model, name, system, std::nullopt, x, y, width, height);
    result.count = static_cast<int32_t>(expressions.size());
    // Its outputs are the Outports below; the fix-up pass then adds none of its own.
    model.elements[result.index].block->ports[OUT_PORTS] = result.count;
    const std::string inside = model.elements[result.index].block->system_key;

    // A write on one side of && or || and a read on the other are ordered as C orders them once the right
    // side runs under the If; any other read of a written variable is reported.
    const std::set<std::pair<size_t, size_t>> ordered = sidesOrderedByWrites(model, expressions);
    const std::vector<size_t> blocks = buildExpressionBlocks(model, inside, expressions);
    // C computes the operands on the right of && or || only where the left side does not decide.
    size_t first = 0;
    for (size_t i = 0; i < expressions.size(); ++i) {
        const SplitExpression& e = expressions[i];
        for (size_t k = 0; k < e.tokens.size(); ++k) {
            if (e.tokens[k] != "&&" && e.tokens[k] != "||")
                continue;
            // Follows each earlier token up to k and keeps it if the path enters port 2. In `a &&
            // b > 0`, postfix a, b, 0, >, &&, this gathers b, 0 and >, while a enters port 1.
            // Looking before k is enough, as postfix puts inputs ahead of their operator.
            std::vector<std::string> right;
            for (size_t j = 0; j < k; ++j)
                for (int32_t at = static_cast<int32_t>(j); at >= 0 && e.consumers[at] >= 0;
                     at = e.consumers[at])
                    if (e.consumers[at] == static_cast<int32_t>(k)) {
                        if (e.ports[at] == 2)
                            right.push_back(e.tokens[j]);
                        break;
                    }
            noteShortCircuitText(model, model.elements[blocks[first + k]].block->name, right,
                                 ordered.count({i, k}) > 0, model.tagRecord(0).source_line);
        }
        first += e.tokens.size();
    }
    // Outport i is addressed as `firstOutport + i`, so nothing else may be appended between these
    // calls.
    const size_t firstOutport = model.elements.size();
    for (size_t i = 0; i < expressions.size(); ++i) {
        const SplitExpression& e = expressions[i];
        // The result is the last postfix token; empty token lists were dropped above, so this
        // cannot wrap.
        const size_t last = e.tokens.size() - 1;
        addInOutport(model, "Outport", "Out", inside, e.columns[last] * 100 + 150, e.rows[last] * 50 + 15,
                     static_cast<int32_t>(i + 1));
    }

    size_t before = 0;
    for (size_t i = 0; i < expressions.size(); ++i) {
        const SplitExpression& e = expressions[i];
        for (size_t k = 0; k < e.tokens.size(); ++k) {
            const size_t source = blocks[before + k];
            const int32_t consumer = e.consumers[k];
            // Only the result has no consumer; a token a malformed text leaves over stays unwired.
            if (consumer < 0 && k + 1 != e.tokens.size())
                continue;
            const size_t destination =
                consumer < 0 ? firstOutport + i : blocks[before + static_cast<size_t>(consumer)];
            // The line's horizontal run stops 20 short of the destination: from column 0 to column
            // 1 it is 150 - 80 - 20 = 50.
            const int32_t step = model.elements[destination].block->position[LEFT] -
                                 model.elements[source].block->position[RIGHT] - 20;
            addLine(model, source, destination, 1, e.ports[k] == 0 ? 1 : e.ports[k], {{step, 0}});
        }
        before += e.tokens.size();
    }
    return result;
}
