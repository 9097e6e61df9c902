/*
 * Sorts an operand's text into a constant, a data store's name, or an expression that is reported
 * and kept as a name. operandValue drives it: it strips the text, then tries a literal, a variable
 * name and folded integer arithmetic in that order, and the first that fits decides. The folding
 * is a small recursive-descent parser over one cursor, where an empty optional means failure and
 * travels up to value().
 */
#include "lowering/OperandText.h"

#include "conversion/ConstantText.h"
#include "conversion/Conversion.h"

#include <cctype>

namespace {

bool enclosedWhole(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        // Depth back at 0 before the last character means the first parenthesis closes early:
        // "(a)+(b)" gets there at index 2, so its outer characters are no pair and must stay.
        if (depth == 0 && i + 1 < text.size())
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Moves `at` past the identifier only on success, so a caller can go on from there; a leading
// digit is refused.
bool identifierAt(std::string_view text, size_t& at) {
    if (at >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        return false;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        ++at;
    return true;
}

// Integer arithmetic of decimal constants, such as "((9)-(1))" that a macro leaves: + - * / and
// parentheses, evaluated as C does (division truncates). None for anything else.
class ConstantArithmetic {
public:
    explicit ConstantArithmetic(std::string_view text) : text_(text) {}
    std::optional<long long> value() {
        const std::optional<long long> v = sum();
        skip();
        // Text left unread makes the result none: "(9)-(1)" is read to its end and gives 8, while
        // "(9) 1" stops after the 9.
        return at_ == text_.size() ? v : std::nullopt;
    }

private:
    void skip() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool take(char c) {
        skip();
        // A mismatch consumes blanks only, so a failed take('+') leaves the character for
        // take('-') or for the caller.
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::optional<long long> sum() {
        std::optional<long long> v = product();
        for (;;) {
            if (!v)
                return v;
            if (take('+')) {
                const auto r = product();
                // Folding into v at once groups from the left: "9-3-1" becomes 6-1 = 5, not 9-2 =
                // 7.
                v = r ? std::optional(*v + *r) : std::nullopt;
            } else if (take('-')) {
                const auto r = product();
                v = r ? std::optional(*v - *r) : std::nullopt;
            } else {
                return v;
            }
        }
    }
    std::optional<long long> product() {
        std::optional<long long> v = unary();
        for (;;) {
            if (!v)
                return v;
            if (take('*')) {
                const auto r = unary();
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else if (take('/')) {
                const auto r = unary();
                // A zero divisor gives none before any division is carried out.
                v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
            } else {
                return v;
            }
        }
    }
    std::optional<long long> unary() {
        if (take('-')) {
            const auto v = unary();
            return v ? std::optional(-*v) : std::nullopt;
        }
        if (take('(')) {
            const auto v = sum();
            return take(')') ? v : std::nullopt;
        }
        skip();
        long long v = 0;
        size_t digits = 0;
        // The loop ends at the 12th digit and such a number yields none; up to 11 digits fit a
        // long long without overflow.
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) && digits < 12) {
            v = v * 10 + (text_[at_++] - '0');
            ++digits;
        }
        return digits > 0 && digits < 12 ? std::optional(v) : std::nullopt;
    }

    std::string_view text_;
    size_t at_ = 0;
};

} // namespace

std::string strippedOperand(std::string_view text) {
    text = trimmed(text);
    while (enclosedWhole(text))
        text = trimmed(text.substr(1, text.size() - 2));
    return std::string(text);
}

bool isIdentifier(std::string_view text) {
    size_t at = 0;
    return identifierAt(text, at) && at == text.size();
}

bool isVariableName(std::string_view text) {
    size_t at = 0;
    if (!identifierAt(text, at))
        return false;
    // Each pass takes one separator and needs a name after it: "p->a.b" passes, "p->" and "t[0]"
    // do not.
    while (at < text.size()) {
        if (text[at] == '.')
            at += 1;
        else if (text.substr(at, 2) == "->")
            at += 2;
        else
            return false;
        if (!identifierAt(text, at))
            return false;
    }
    return true;
}

OperandValue operandValue(Conversion& model, std::string_view text, const std::string& role) {
    const std::string stripped = strippedOperand(text);
    if (std::optional<std::string> constant = constantValue(stripped))
        return {constant, "", constantDataType(stripped)};
    if (isVariableName(stripped))
        return {std::nullopt, stripped};
    if (const std::optional<long long> folded = ConstantArithmetic(stripped).value())
        return {std::to_string(*folded), ""};
    // The warning and the store name use the text as given, not the stripped one.
    model.warnNotKept(role + " \"" + std::string(text) +
                      "\" is an expression the converter does not build into blocks; the model reads a data "
                      "store of that name, which nothing writes");
    return {std::nullopt, std::string(text)};
}
