#include "lowering/OperandBlocks.h"

#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "conversion/ModelDataType.h"
#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"
#include "lowering/OperandText.h"
#include "lowering/ShiftBlocks.h"
#include "EffectOperands.h"

#include <algorithm>
#include <array>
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
    // 'q' (?:, its operands the value when true, the condition, the value when false), the bitwise '&',
    // '|', '^', '~', the shifts 'L' (<<) and 'R' (>>), 's' (an element of the array `variable`, its one
    // operand the index), 'k' (a cast of its one operand to the type `variable`) and 'e' (an assignment,
    // an increment or a decrement of a variable, its text in `variable`); 0 for a leaf.
    char operation = 0;
    std::optional<std::string> constant;
    std::string constantType; // a float literal's "single", an unsigned one's "uint32"
    std::string variable; // or the called function, or the comparison's operator
    std::vector<std::string> arguments;
    std::vector<std::unique_ptr<Term>> operands;
};

// C's arithmetic (+ - * / %), shifts, comparisons, bitwise & | ^ ~, && || ! and ?: over numbers, variables,
// elements of arrays of one dimension, calls, casts to arithmetic types, increments and decrements of a
// variable, assignments of one in parentheses, and parentheses, at C's precedence; none for anything else
// (an address, a member of an element), so that it stays reported.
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
    // 'o': || of &&, 'a': && of bitwise ors.
    std::unique_ptr<Term> logical(char level) {
        std::unique_ptr<Term> t = level == 'o' ? logical('a') : bitwise('|');
        while (t && takeToken(level == 'o' ? "||" : "&&"))
            t = binary(level, std::move(t), level == 'o' ? logical('a') : bitwise('|'));
        return t;
    }
    // '|' of '^' of '&' of comparisons; a single character that no second one of the same (&& ||) or '='
    // follows.
    std::unique_ptr<Term> bitwise(char level) {
        const char tighter = level == '|' ? '^' : '&';
        const auto operand = [&] { return level == '&' ? comparison() : bitwise(tighter); };
        const char token[2] = {level, 0};
        const char longer[3] = {level, '=', 0};
        std::unique_ptr<Term> t = operand();
        while (t && takeToken(token, longer))
            t = binary(level, std::move(t), operand());
        return t;
    }
    std::unique_ptr<Term> comparison() {
        std::unique_ptr<Term> t = shift();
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
            t = binary('r', std::move(t), shift(), relation);
        }
    }
    std::unique_ptr<Term> shift() {
        std::unique_ptr<Term> t = sum();
        for (;;) {
            if (takeToken("<<", "="))
                t = binary('L', std::move(t), sum());
            else if (takeToken(">>", "="))
                t = binary('R', std::move(t), sum());
            else
                return t;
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
    // A term that writes a variable, built from its text as an operand that is nothing else is.
    static std::unique_ptr<Term> effect(std::string text) {
        auto t = std::make_unique<Term>();
        t->operation = 'e';
        t->variable = std::move(text);
        return t;
    }
    static bool isPlainVariable(const std::unique_ptr<Term>& t) {
        return t && t->operation == 0 && !t->constant && t->variable.find_first_of(".-") == std::string::npos;
    }
    std::unique_ptr<Term> unary() {
        // C reads "--" and "++" as one token: a step, never two signs.
        for (const std::string_view step : {"++", "--"})
            if (takeToken(step)) {
                std::unique_ptr<Term> operand = unary();
                return isPlainVariable(operand) ? effect(std::string(step) + operand->variable) : nullptr;
            }
        std::unique_ptr<Term> t = prefixed();
        for (const std::string_view step : {"++", "--"})
            if (t && takeToken(step))
                return isPlainVariable(t) ? effect(t->variable + std::string(step)) : nullptr;
        return t;
    }
    // An assignment in parentheses, `(r = b * 2)`: its text up to the closing parenthesis, which it takes.
    std::unique_ptr<Term> assignment() {
        int depth = 1;
        for (size_t end = at_; end < text_.size(); ++end) {
            depth += text_[end] == '(' ? 1 : text_[end] == ')' ? -1 : 0;
            if (depth > 0)
                continue;
            const std::string inner(text_.substr(at_, end - at_));
            if (inner.find('=') == std::string::npos || !isEffectOperand(inner))
                return nullptr;
            at_ = end + 1;
            return effect(inner);
        }
        return nullptr;
    }
    std::unique_ptr<Term> prefixed() {
        const bool negation = take('-');
        const bool complement = !negation && take('~');
        if (negation || complement || takeToken("!", "=")) {
            std::unique_ptr<Term> operand = unary();
            if (!operand)
                return nullptr;
            auto t = std::make_unique<Term>();
            t->operation = negation ? 'n' : complement ? '~' : '!';
            t->operands.push_back(std::move(operand));
            return t;
        }
        if (take('(')) {
            if (std::optional<std::string> type = castType()) {
                std::unique_ptr<Term> operand = unary();
                if (!operand)
                    return nullptr;
                auto t = std::make_unique<Term>();
                t->operation = 'k';
                t->variable = std::move(*type);
                t->operands.push_back(std::move(operand));
                return t;
            }
            if (std::unique_ptr<Term> written = assignment())
                return written;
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
        if ((t->constant = constantValue(leaf))) {
            t->constantType = constantDataType(leaf);
            return t;
        }
        if (!isVariableName(leaf))
            return nullptr;
        t->variable = leaf;
        if (take('[')) {
            if (leaf.find_first_of(".-") != std::string::npos)
                return nullptr;
            std::unique_ptr<Term> index = conditional();
            if (!index || !take(']') || take('['))
                return nullptr;
            t->operation = 's';
            t->operands.push_back(std::move(index));
        }
        return t;
    }

    // After an opening parenthesis: the type a cast names, taking its closing parenthesis; none, taking
    // nothing, for anything else. C's own type words name a type wherever they stand ("(unsigned)-1"); a
    // single other name is a typedef name's only where an operand follows that no operator could begin
    // ("(u8)x", "(u8)(a + b)"), for "(a)-1" subtracts. The model's type of a typedef name is known once the
    // analyser's list of the file is read.
    std::optional<std::string> castType() {
        static const std::set<std::string> typeWords = {"char", "short", "int",   "long",     "signed",
                                                        "unsigned", "float", "double", "const", "volatile"};
        const size_t start = at_;
        std::vector<std::string> words;
        for (;;) {
            skip();
            size_t end = at_;
            if (!identifierEnd(end))
                break;
            words.emplace_back(text_.substr(at_, end - at_));
            at_ = end;
        }
        bool basic = !words.empty();
        std::string type;
        for (const std::string& word : words) {
            basic = basic && typeWords.count(word) > 0;
            if (word != "const" && word != "volatile")
                type += (type.empty() ? "" : " ") + word;
        }
        if (!words.empty() && take(')')) {
            if (basic && !modelDataType(type).empty())
                return type;
            skip();
            const char next = at_ < text_.size() ? text_[at_] : '\0';
            if (!basic && words.size() == 1 &&
                (std::isalnum(static_cast<unsigned char>(next)) || next == '_' || next == '(' || next == '~' ||
                 next == '!' || next == '\''))
                return type;
        }
        at_ = start;
        return std::nullopt;
    }
    bool identifierEnd(size_t& end) const {
        if (end >= text_.size() || !(std::isalpha(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
            return false;
        while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
            ++end;
        return true;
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
    if (t.operation == 'c' || t.operation == 'e')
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

// Adds what may fault that `t` computes whenever it is computed, written again: the divisors that may be
// 0, and the elements taken at an index that is no number; one that calls a function is unlike any other.
// What it computes only on a condition of its own (the right side of && and ||, the values of ?:) is left
// to that condition's own note.
void collectFaulting(const Term& t, std::set<std::string>& faulting) {
    const auto written = [&t](const Term& part, const std::string& prefix) {
        const std::optional<std::string> text = termText(part);
        return text ? prefix + *text : "call at " + std::to_string(reinterpret_cast<uintptr_t>(&t));
    };
    if ((t.operation == '/' || t.operation == '%') && !isNonZeroConstant(*t.operands[1]))
        faulting.insert(written(*t.operands[1], ""));
    if (t.operation == 's' && !(t.operands[0]->operation == 0 && t.operands[0]->constant))
        faulting.insert(written(t, "element "));
    if (t.operation == 'c')
        for (const std::string& argument : t.arguments)
            faulting.merge(alwaysFaulting(argument));
    if (t.operation == 'a' || t.operation == 'o')
        collectFaulting(*t.operands[0], faulting);
    else if (t.operation == 'q')
        collectFaulting(*t.operands[1], faulting);
    else
        for (const auto& operand : t.operands)
            collectFaulting(*operand, faulting);
}

std::set<std::string> faultingOf(const Term& t) {
    std::set<std::string> faulting;
    collectFaulting(t, faulting);
    return faulting;
}

// Whether the term writes a variable: by a step or an assignment of its own, or by a call's argument
// (`h(a++)`).
bool writesVariable(const Term& t) {
    if (t.operation == 'e')
        return true;
    if (t.operation == 'c')
        for (const std::string& argument : t.arguments)
            if (!writtenVariables(argument).empty())
                return true;
    return std::any_of(t.operands.begin(), t.operands.end(),
                       [](const auto& operand) { return writesVariable(*operand); });
}

// Notes what C runs only on a condition (the right side of && and ||, the values of ?:) and the block
// computes always: its calls and writes, a division by what may be 0 and an element taken at an index that
// may lie outside its array, and a write by the condition, which C makes before it. Where both values of
// ?: make the same, C makes it too, whichever it chooses.
void noteConditionallyRun(Conversion& model, const Term& t, const std::string& block) {
    std::vector<std::string> callees;
    bool mayFault = false;
    bool writes = false;
    if (t.operation == 'a' || t.operation == 'o') {
        collectCalls(*t.operands[1], callees);
        mayFault = !faultingOf(*t.operands[1]).empty();
        // A write on the left is ordered before the right side's reads once the If runs that side.
        writes = writesVariable(*t.operands[0]) || writesVariable(*t.operands[1]);
    } else if (t.operation == 'q') {
        collectCalls(*t.operands[0], callees);
        collectCalls(*t.operands[2], callees);
        mayFault = faultingOf(*t.operands[0]) != faultingOf(*t.operands[2]);
        writes = std::any_of(t.operands.begin(), t.operands.end(),
                             [](const auto& operand) { return writesVariable(*operand); });
    } else {
        return;
    }
    noteConditionalBlock(model, block, std::move(callees), mayFault, writes, model.tagRecord(0).source_line);
}

// A subsystem of one output the converter makes in `system`, named uniquely after `name`; not yet appended.
Element madeSubSystem(Conversion& model, const SharedText& system, const std::string& name, int32_t inputs,
                      const std::array<int32_t, 4>& position) {
    Element e;
    e.kind = BLOCK;
    e.system = system;
    e.source_file = model.current_source_file;
    e.generated = true;
    e.block->block_type = "SubSystem";
    e.block->name = model.makeUniqueName(name);
    e.block->ports = {inputs, 1};
    e.block->position = position;
    return e;
}

// Appends the term's blocks to `system`, operands left of their operator, and returns the block whose
// output is the term's value.
size_t addTerm(Conversion& model, const Term& t, const SharedText& system, int32_t depth, int32_t& row) {
    const int32_t x = 300 - 80 * depth;
    if (t.operation == 0) {
        const int32_t y = 30 + 40 * row++;
        if (!t.constant)
            return addDataStoreRW(model, "DataStoreRead", t.variable, system, 0, 0, 0, x, y);
        const size_t constant = addConstant(model, *t.constant, system, x, y);
        if (!t.constantType.empty())
            model.elements[constant].block->typeTexts->out_data_type = t.constantType;
        return constant;
    }
    if (t.operation == 'e')
        return addOperandBlock(model, t.variable, "the operand", system, x, 30 + 40 * row++);
    if (t.operation == 'c') {
        const int32_t y = 30 + 40 * row;
        std::vector<size_t> arguments;
        for (const std::string& argument : t.arguments)
            arguments.push_back(
                addOperandBlock(model, argument, "the argument", system, x - 80, 30 + 40 * row++));
        row = std::max(row, (y - 30) / 40 + 1);
        // Filed under the callee's diagram once every diagram has been read, as every call is.
        Element call = madeSubSystem(model, system, t.variable, static_cast<int32_t>(arguments.size()),
                                     {x, y, x + 60, y + 30});
        call.block->callee = t.variable;
        const size_t block = model.appendElement(std::move(call));
        for (size_t k = 0; k < arguments.size(); ++k)
            addLine(model, arguments[k], block, 1, static_cast<int32_t>(k) + 1);
        return block;
    }
    if (t.operation == 's') {
        const int32_t y = 30 + 40 * row++;
        const size_t table = addDataStoreRW(model, "DataStoreRead", t.variable, system, 0, 0, 0, x - 80, y);
        const size_t index = addTerm(model, *t.operands[0], system, depth + 1, row);
        const size_t element = addSelector(model, system, 10, x, y, 75, 21);
        // Told by the diagram being read, which the subsystems made for a condition are no part of.
        model.elementNodes.push_back({t.variable, model.currentSystem().str(), model.current_source_file,
                                      model.tagRecord(0).source_line});
        addLine(model, table, element, 1, 1);
        addLine(model, index, element, 1, 2);
        return element;
    }
    std::vector<size_t> operands;
    const int32_t firstRow = row;
    for (const auto& operand : t.operands)
        operands.push_back(addTerm(model, *operand, system, depth + 1, row));
    const int32_t y = 30 + 40 * firstRow;
    size_t block = 0;
    if (t.operation == 'n') {
        block = addSumProduct(model, "Sum", system, "-", x, y);
    } else if (t.operation == '&' || t.operation == '|' || t.operation == '^' || t.operation == '~') {
        block = addBitwiseOperator(model, system,
                                   t.operation == '&'   ? "AND"
                                   : t.operation == '|' ? "OR"
                                   : t.operation == '^' ? "XOR"
                                                        : "NOT",
                                   x, y);
    } else if (t.operation == 'k') {
        // A typedef name stays as written until the integer arithmetic resolves it.
        const std::string dataType = modelDataType(t.variable);
        block = addDataTypeConversion(model, dataType.empty() ? t.variable : dataType, system, x, y);
    } else if (t.operation == 'L' || t.operation == 'R') {
        // Built as a shift node of a diagram is, and its count checked alike.
        Element shift = madeSubSystem(model, system, t.operation == 'L' ? "LShift" : "RShift", 2,
                                      {x, y, x + 75, y + 20});
        addShiftContents(model, shift, t.operation == 'L');
        model.shiftNodes.push_back(
            {shift.block->name, system.str(), model.current_source_file, model.tagRecord(0).source_line});
        block = model.appendElement(std::move(shift));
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
        model.madeSystems.add(inside, system, MadeSystems::Kind::Operand);
        int32_t row = 0;
        const size_t value = addTerm(model, *term, inside, 0, row);
        const size_t out = addInOutport(model, "Outport", "Out", inside, 400, 30, 1);
        addLine(model, value, out, 1, 1);
        return e;
    }
    if (const OperandValue operand = operandValue(model, text, role); operand.constant) {
        b.block_type = b.name = "Constant";
        b.value = *operand.constant;
        if (!operand.constantType.empty())
            b.typeTexts->out_data_type = operand.constantType;
    } else {
        b.block_type = "DataStoreRead";
        b.name = "DataStore";
        b.data_store_name = operand.store;
    }
    return e;
}

std::set<std::string> alwaysFaulting(std::string_view text) {
    const std::string stripped = strippedOperand(text);
    const std::unique_ptr<Term> term = ArithmeticParser(stripped).parse();
    return term ? faultingOf(*term) : std::set<std::string>();
}

size_t addOperandBlock(Conversion& model, std::string_view text, const std::string& role,
                       const SharedText& system, int32_t x, int32_t y) {
    Element e = operandElement(model, text, role, system);
    e.block->name = model.makeUniqueName(e.block->name);
    e.block->position = {x, y, x + 30, y + 20};
    return model.appendElement(std::move(e));
}
