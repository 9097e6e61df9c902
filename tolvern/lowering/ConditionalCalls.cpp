/*
 * Records in `model.conditionalBlocks` the blocks whose operands may go unevaluated in C, with
 * what those operands would do: the functions they call, whether they may fault, and whether a
 * write is involved. The texts of a short circuit's right side or of a choice's two arms are
 * scanned for these effects, and the result goes through one function that adds the current system
 * and source file. A short-circuit block known only by name is recorded directly, with no effects
 * listed. The records depend on the model's current system and file, so they must be made while
 * the block's own diagram is being built.
 */
#include "lowering/ConditionalCalls.h"

#include "conversion/Conversion.h"
#include "lowering/EffectOperands.h"
#include "lowering/ExpressionSplitter.h"
#include "lowering/OperandBlocks.h"

#include <cctype>
#include <utility>

namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// Finds each name followed by "(", blanks between allowed. Names come in text order and repeats
// are kept: "f(a) + s.g(f (b))" gives "f", "f", since a name after a dot is passed over.
std::vector<std::string> calledFunctions(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size();) {
        // Testing the previous character also stops a rejected name from being picked up at its
        // second letter, as "et" in ".get(".
        if (!(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_') ||
            (i > 0 && (isNameCharacter(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == '\''))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        size_t next = end;
        while (next < text.size() && text[next] == ' ')
            ++next;
        if (next < text.size() && text[next] == '(')
            names.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return names;
}

void noteConditionalBlock(Conversion& model, const std::string& block, std::vector<std::string> callees,
                          bool mayFault, bool writes, int32_t idLine) {
    model.conditionalBlocks.push_back({{block, model.currentSystem(), model.current_source_file, idLine},
                                       true,
                                       std::move(callees),
                                       mayFault,
                                       writes});
}

// The effects of all the texts in `right` are merged into one record; `ordersWrite` sets the write
// flag even when none of them writes.
void noteShortCircuitText(Conversion& model, const std::string& block, const std::vector<std::string>& right,
                          bool ordersWrite, int32_t idLine) {
    std::vector<std::string> callees;
    bool mayFault = false;
    bool writes = ordersWrite;
    for (const std::string& text : right) {
        for (std::string& callee : calledFunctions(text))
            callees.push_back(std::move(callee));
        mayFault = mayFault || !alwaysFaulting(text).empty();
        writes = writes || !writtenVariables(text).empty();
    }
    noteConditionalBlock(model, block, std::move(callees), mayFault, writes, idLine);
}

void noteChosenValues(Conversion& model, const std::string& block, std::string_view condition,
                      std::string_view whenTrue, std::string_view otherwise, int32_t idLine) {
    std::vector<std::string> callees = calledFunctions(whenTrue);
    for (std::string& callee : calledFunctions(otherwise))
        callees.push_back(std::move(callee));
    bool writes = !writtenVariables(whenTrue).empty() || !writtenVariables(otherwise).empty();
    // A write in the condition counts only if an arm mentions the variable, as in "i++ ? i : 0",
    // where the arm must see the new value.
    for (const std::string& variable : writtenVariables(condition))
        writes = writes || mentionsVariable(whenTrue, variable) || mentionsVariable(otherwise, variable);
    // Faults found equally in both arms do not depend on the choice, so only a difference counts.
    noteConditionalBlock(model, block, std::move(callees), alwaysFaulting(whenTrue) != alwaysFaulting(otherwise),
                         writes, idLine);
}

// Calls and writes count at once; otherwise each operand is checked for faults, of which those
// starting with "element " are disregarded.
bool skippedConditionHasEffects(std::string_view condition) {
    if (!calledFunctions(condition).empty() || !writtenVariables(condition).empty())
        return true;
    for (const std::string& token : splitExpression(condition).tokens) {
        if (isOperatorToken(token))
            continue;
        // A divisor that may be 0.
        for (const std::string& faulting : alwaysFaulting(token))
            if (faulting.rfind("element ", 0) != 0)
                return true;
    }
    return false;
}

void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine) {
    model.conditionalBlocks.push_back(
        {{block, model.currentSystem(), model.current_source_file, idLine}, false, {}, false, false});
}
