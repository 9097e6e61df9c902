#include "passes/IntegerConstant.h"

#include "expressions/KoCste.h"

#include <cctype>
#include <climits>
#include <string>
#include <string_view>

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// A decimal, octal or hexadecimal literal with its suffix, without sign.
std::optional<IntegerConstant> readLiteral(std::string_view text) {
    int base = 10;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
    }
    uint64_t value = 0;
    size_t digits = 0;
    while (digits < text.size() && digitValue(text[digits]) < base) {
        value = value * base + digitValue(text[digits]);
        if (value > UINT32_MAX)
            return std::nullopt;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    bool unsignedSuffix = false;
    for (char c : text.substr(digits)) {
        if (c == 'u' || c == 'U')
            unsignedSuffix = true;
        else
            return std::nullopt; // l, L or anything else: not an int or unsigned int
    }
    IntegerConstant constant;
    constant.bits = static_cast<uint32_t>(value);
    if (unsignedSuffix)
        constant.isUnsigned = true;
    else if (value > INT32_MAX) {
        // An unsuffixed decimal literal that does not fit an int is a long; octal and hex ones are unsigned.
        if (base == 10)
            return std::nullopt;
        constant.isUnsigned = true;
    }
    return constant;
}

} // namespace

KoCste* IntegerConstant::makeNode(KoProgram& program) const {
    if (!isUnsigned)
        return new KoCste(program, signedValue());
    auto* node = new KoCste(program, 0);
    node->parseDecimal(std::to_string(bits) + "u");
    return node;
}

std::optional<IntegerConstant> integerConstant(const KoExpression* expression) {
    if (!expression || !isKind<KoCste>(expression))
        return std::nullopt;
    const auto* constant = static_cast<const KoCste*>(expression);
    std::string_view text = constant->sourceText();
    // Enumerators, values made by passes and character literals are ints of the value the node holds.
    if (text.empty() || text.front() == '\'' || (text.size() > 1 && text[0] == '-' && text[1] == '\''))
        return IntegerConstant{static_cast<uint32_t>(constant->value()), false};
    bool negated = false;
    if (text.front() == '-') {
        negated = true;
        text.remove_prefix(1);
    }
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    std::optional<IntegerConstant> literal = readLiteral(text);
    if (!literal)
        return std::nullopt;
    if (negated) {
        // -INT_MIN does not occur: 2147483648 is no int literal.
        literal->bits = 0u - literal->bits;
    }
    // The node's own value must agree, or the literal is not what the node stands for.
    if (static_cast<uint32_t>(constant->value()) != literal->bits)
        return std::nullopt;
    return literal;
}
