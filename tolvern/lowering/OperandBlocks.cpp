#include "lowering/OperandBlocks.h"

#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "lowering/OperandText.h"
#include "EffectOperands.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// One node of an operand's arithmetic: a leaf (a number or a variable) or an operator over its operands.
struct Term {
    // '+', '-', '*', '/', '%', 'n' (negation), 'c' (a call), 'r' (a comparison), 'a' (&&), 'o' (||), '!',
    // 'q' (?:, its operands the value when true, the condition, the value when false); 0 for a leaf.
    char operation = 0;
    std::optional<std::string> constant;
    std::string variable; // or the called function, or the comparison's operator
    std::vector<std::string> arguments;
    std::vector<std::unique_ptr<Term>> operands;
};

// C's arithmetic (+ - * / %), comparisons, && || ! and ?: over numbers, variables, calls and parentheses;
// none for anything else, so that an array element, a bitwise operator or a shift stays reported.
class ArithmeticParser {
public:
    explicit ArithmeticParser(std::string_view text) : text_(text) {}
    std::unique_ptr<Term> parse() {
        std::unique_ptr<Term> t = conditional();
        skip();
        return t && at_ == text_.size() ? std::move(t) : nullptr;
    }

private:
    void skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    bool take(char c) {
        skip();
        // "->" names a member, no subtraction.
        if (at_ < text_.size() && text_[at_] == c && !(c == '-' && text_.substr(at_, 2) == "->")) {
            ++at_;
            return true;
        }
        return false;
    }
    // A token of two characters, or one that no second character of `longer` follows: "<" is not the start
    // of "<=" nor of "<<", "!" not of "!=".
    bool takeToken(std::string_view token, std::string_view longer = "") {
        skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        if (at_ + token.size() < text_.size() && longer.find(text_[at_ + token.size()]) != std::string::npos)
            return false;
        at_ += token.size();
        return true;
    }
    static std::unique_ptr<Term> binary(char operation, std::unique_ptr<Term> l, std::unique_ptr<Term> r,
                                        std::string relation = "") {
        if (!l || !r)
            return nullptr;
        auto t = std::make_unique<Term>();
        t->operation = operation;
        t->variable = std::move(relation);
        t->operands.push_back(std::move(l));
        t->operands.push_back(std::move(r));
        return t;
    }
    std::unique_ptr<Term> conditional() {
        std::unique_ptr<Term> t = logical('o');
        if (!t || !takeToken("?"))
            return t;
        std::unique_ptr<Term> whenTrue = conditional();
        if (!whenTrue || !takeToken(":"))
            return nullptr;
        std::unique_ptr<Term> otherwise = conditional();
        if (!otherwise)
            return nullptr;
        auto choice = std::make_unique<Term>();
        choice->operation = 'q';
        choice->operands.push_back(std::move(whenTrue));
        choice->operands.push_back(std::move(t));
        choice->operands.push_back(std::move(otherwise));
        return choice;
    }
    // 'o': || of &&, 'a': && of comparisons.
    std::unique_ptr<Term> logical(char level) {
        std::unique_ptr<Term> t = level == 'o' ? logical('a') : comparison();
        while (t && takeToken(level == 'o' ? "||" : "&&"))
            t = binary(level, std::move(t), level == 'o' ? logical('a') : comparison());
        return t;
    }
    std::unique_ptr<Term> comparison() {
        std::unique_ptr<Term> t = sum();
        for (;;) {
            std::string relation;
            if (takeToken("=="))
                relation = "==";
            else if (takeToken("!="))
                relation = "~=";
            else if (takeToken("<="))
                relation = "<=";
            else if (takeToken(">="))
                relation = ">=";
            else if (takeToken("<", "<="))
                relation = "<";
            else if (takeToken(">", ">="))
                relation = ">";
            else
                return t;
            t = binary('r', std::move(t), sum(), relation);
        }
    }
    std::unique_ptr<Term> sum() {
        std::unique_ptr<Term> t = product();
        for (;;) {
            if (take('+'))
                t = binary('+', std::move(t), product());
            else if (take('-'))
                t = binary('-', std::move(t), product());
            else
                return t;
        }
    }
    std::unique_ptr<Term> product() {
        std::unique_ptr<Term> t = unary();
        for (;;) {
            if (take('*'))
                t = binary('*', std::move(t), unary());
            else if (take('/'))
                t = binary('/', std::move(t), unary());
            else if (take('%'))
                t = binary('%', std::move(t), unary());
            else
                return t;
        }
    }
    std::unique_ptr<Term> unary() {
        const bool negation = take('-');
        if (negation || takeToken("!", "=")) {
            std::unique_ptr<Term> operand = unary();
            if (!operand)
                return nullptr;
            auto t = std::make_unique<Term>();
            t->operation = negation ? 'n' : '!';
            t->operands.push_back(std::move(operand));
            return t;
        }
        if (take('(')) {
            std::unique_ptr<Term> t = conditional();
            return take(')') ? std::move(t) : nullptr;
        }
        skip();
        const size_t start = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\'')
                ++at_;
            else if (text_.substr(at_, 2) == "->")
                at_ += 2;
            else
                break;
        }
        const std::string leaf(text_.substr(start, at_ - start));
        auto t = std::make_unique<Term>();
        if (take('(')) {
            // A call of a function by its name: its arguments are operands of their own.
            if (leaf.empty() || leaf.find_first_of(".'-") != std::string::npos || !isVariableName(leaf))
                return nullptr;
            t->operation = 'c';
            t->variable = leaf;
            return callArguments(t->arguments) ? std::move(t) : nullptr;
        }
        if ((t->constant = constantValue(leaf)))
            return t;
        if (!isVariableName(leaf))
            return nullptr;
        t->variable = leaf;
        return t;
    }

    // The texts between the commas at the call's own depth, up to its closing parenthesis.
    bool callArguments(std::vector<std::string>& arguments) {
        int depth = 0;
        std::string argument;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (depth == 0 && (c == ',' || c == ')')) {
                if (c == ')' && arguments.empty() && argument.find_first_not_of(' ') == std::string::npos) {
                    ++at_;
                    return true;
                }
                arguments.push_back(argument);
                argument.clear();
                if (c == ')') {
                    ++at_;
                    return true;
                }
                continue;
            }
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            argument += c;
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};

void collectCalls(const Term& t, std::vector<std::string>& callees) {
    if (t.operation == 'c') {
        callees.push_back(t.variable);
        for (const std::string& argument : t.arguments)
            for (std::string& inner : calledFunctions(argument))
                callees.push_back(std::move(inner));
    }
    for (const auto& operand : t.operands)
        collectCalls(*operand, callees);
}

// A number other than 0, or its negation: a divisor that never faults.
bool isNonZeroConstant(const Term& t) {
    if (t.operation == 'n')
        return isNonZeroConstant(*t.operands[0]);
    return t.operation == 0 && t.constant && std::strtod(t.constant->c_str(), nullptr) != 0;
}

// The term written again, operators in full parentheses; none when it calls a function, whose value may
// differ from one call to the next.
std::optional<std::string> termText(const Term& t) {
    if (t.operation == 0)
        return t.constant ? *t.constant : t.variable;
    if (t.operation == 'c')
        return std::nullopt;
    std::string text = std::string(1, t.operation) + t.variable + "(";
    for (const auto& operand : t.operands) {
        const std::optional<std::string> inner = termText(*operand);
        if (!inner)
            return std::nullopt;
        text += *inner + ",";
    }
    return text + ")";
}

// Adds the divisors that may be 0 and that `t` divides by whenever it is computed, written again; one that
// calls a function is unlike any other. What it computes only on a condition of its own (the right side of
// && and ||, the values of ?:) is left to that condition's own note.
void collectDivisors(const Term& t, std::set<std::string>& divisors) {
    if ((t.operation == '/' || t.operation == '%') && !isNonZeroConstant(*t.operands[1])) {
        const std::optional<std::string> text = termText(*t.operands[1]);
        divisors.insert(text ? *text : "call at " + std::to_string(reinterpret_cast<uintptr_t>(&t)));
    }
    if (t.operation == 'c')
        for (const std::string& argument : t.arguments)
            divisors.merge(alwaysDivisors(argument));
    if (t.operation == 'a' || t.operation == 'o')
        collectDivisors(*t.operands[0], divisors);
    else if (t.operation == 'q')
        collectDivisors(*t.operands[1], divisors);
    else
        for (const auto& operand : t.operands)
            collectDivisors(*operand, divisors);
}

std::set<std::string> divisorsOf(const Term& t) {
    std::set<std::string> divisors;
    collectDivisors(t, divisors);
    return divisors;
}

// Notes what C runs only on a condition (the right side of && and ||, the values of ?:) and the block
// computes always: its calls, and a division by what may be 0. Where both values of ?: divide by the same,
// C divides by it too, whichever it chooses.
void noteConditionallyRun(Conversion& model, const Term& t, const std::string& block) {
    std::vector<std::string> callees;
    bool divides = false;
    if (t.operation == 'a' || t.operation == 'o') {
        collectCalls(*t.operands[1], callees);
        divides = !divisorsOf(*t.operands[1]).empty();
    } else if (t.operation == 'q') {
        collectCalls(*t.operands[0], callees);
        collectCalls(*t.operands[2], callees);
        divides = divisorsOf(*t.operands[0]) != divisorsOf(*t.operands[2]);
    } else {
        return;
    }
    noteConditionalBlock(model, block, std::move(callees), divides, model.tagRecord(0).source_line);
}

// Appends the term's blocks to `system`, operands left of their operator, and returns the block whose
// output is the term's value.
size_t addTerm(Conversion& model, const Term& t, const SharedText& system, int32_t depth, int32_t& row) {
    const int32_t x = 300 - 80 * depth;
    if (t.operation == 0) {
        const int32_t y = 30 + 40 * row++;
        return t.constant ? addConstant(model, *t.constant, system, x, y)
                          : addDataStoreRW(model, "DataStoreRead", t.variable, system, 0, 0, 0, x, y);
    }
    if (t.operation == 'c') {
        const int32_t y = 30 + 40 * row;
        std::vector<size_t> arguments;
        for (const std::string& argument : t.arguments)
            arguments.push_back(
                addOperandBlock(model, argument, "the argument", system, x - 80, 30 + 40 * row++));
        row = std::max(row, (y - 30) / 40 + 1);
        // Filed under the callee's diagram once every diagram has been read, as every call is.
        Element call;
        call.kind = BLOCK;
        call.system = system;
        call.source_file = model.current_source_file;
        call.generated = true;
        call.block->block_type = "SubSystem";
        call.block->name = model.makeUniqueName(t.variable);
        call.block->callee = t.variable;
        call.block->ports = {static_cast<int32_t>(arguments.size()), 1};
        call.block->position = {x, y, x + 60, y + 30};
        const size_t block = model.appendElement(std::move(call));
        for (size_t k = 0; k < arguments.size(); ++k)
            addLine(model, arguments[k], block, 1, static_cast<int32_t>(k) + 1);
        return block;
    }
    std::vector<size_t> operands;
    const int32_t firstRow = row;
    for (const auto& operand : t.operands)
        operands.push_back(addTerm(model, *operand, system, depth + 1, row));
    const int32_t y = 30 + 40 * firstRow;
    size_t block = 0;
    if (t.operation == 'n') {
        block = addSumProduct(model, "Sum", system, "-", x, y);
    } else if (t.operation == 'q') {
        // The first input passes while the second is not 0, as C's ?: chooses.
        block = addSumProduct(model, "Switch", system, "***", x, y);
        model.elements[block].block->inputs = "";
    } else if (t.operation == 'r' || t.operation == 'a' || t.operation == 'o' || t.operation == '!') {
        const bool relation = t.operation == 'r';
        block = addSumProduct(model, relation ? "RelationalOperator" : "Logic", system,
                              t.operation == '!' ? "*" : "**", x, y);
        BlockPart& b = *model.elements[block].block;
        b.inputs = "";
        b.typeTexts->operator_name = relation             ? t.variable
                                     : t.operation == 'a' ? "AND"
                                     : t.operation == 'o' ? "OR"
                                                          : "NOT";
    } else if (t.operation == '%') {
        block = addSumProduct(model, "Math", system, "**", x, y);
        BlockPart& remainder = *model.elements[block].block;
        remainder.inputs = "";
        remainder.typeTexts->operator_name = "rem";
    } else {
        const bool sum = t.operation == '+' || t.operation == '-';
        const std::string signs = std::string(1, sum ? '+' : '*') + t.operation;
        block = addSumProduct(model, sum ? "Sum" : "Product", system, signs, x, y);
    }
    for (size_t k = 0; k < operands.size(); ++k)
        addLine(model, operands[k], block, 1, static_cast<int32_t>(k) + 1);
    noteConditionallyRun(model, t, model.elements[block].block->name);
    return block;
}

} // namespace

Element operandElement(Conversion& model, std::string_view text, const std::string& role,
                       const SharedText& system) {
    if (std::optional<Element> effect = effectOperandElement(model, text, role, system))
        return std::move(*effect);
    Element e;
    e.kind = BLOCK;
    e.source_file = model.current_source_file;
    e.system = system;
    e.generated = true;
    BlockPart& b = *e.block;
    b.ports = {0, 1};
    const std::string stripped = strippedOperand(text);
    const bool plain = constantValue(stripped) || isVariableName(stripped);
    std::unique_ptr<Term> term = plain ? nullptr : ArithmeticParser(stripped).parse();
    if (term && term->operation != 0) {
        b.block_type = "SubSystem";
        b.name = model.makeUniqueName("Operand\\nSubsystem");
        // A key without a copy number, which the writer would read as no part of it.
        // Numbered by a count of their own: an operand's arguments make theirs before anything of this one is
        // appended.
        b.system_key = "operand " + std::to_string(++model.operandSystems);
        const SharedText inside = b.system_key.str();
        model.generatedSystems.emplace(inside.str(), system.str());
        int32_t row = 0;
        const size_t value = addTerm(model, *term, inside, 0, row);
        const size_t out = addInOutport(model, "Outport", "Out", inside, 400, 30, 1);
        addLine(model, value, out, 1, 1);
        return e;
    }
    if (const OperandValue operand = operandValue(model, text, role); operand.constant) {
        b.block_type = b.name = "Constant";
        b.value = *operand.constant;
    } else {
        b.block_type = "DataStoreRead";
        b.name = "DataStore";
        b.data_store_name = operand.store;
    }
    return e;
}

std::set<std::string> alwaysDivisors(std::string_view text) {
    const std::string stripped = strippedOperand(text);
    const std::unique_ptr<Term> term = ArithmeticParser(stripped).parse();
    return term ? divisorsOf(*term) : std::set<std::string>();
}

size_t addOperandBlock(Conversion& model, std::string_view text, const std::string& role,
                       const SharedText& system, int32_t x, int32_t y) {
    Element e = operandElement(model, text, role, system);
    e.block->name = model.makeUniqueName(e.block->name);
    e.block->position = {x, y, x + 30, y + 20};
    return model.appendElement(std::move(e));
}
