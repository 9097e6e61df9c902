/*
 * Sorts the text of an operand into a constant or the name of a variable. operandValue() strips
 * outer blanks and parentheses, tries the constant first and then the name, and fills just one of
 * the two fields. Any other expression is reported to the model and its text is used as a name.
 */
#include "OperandText.h"

#include "ConstantText.h"
#include "Conversion.h"

#include <cctype>

namespace {

bool enclosedWhole(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        // Depth 0 before the last character means the first parenthesis closes early: (a)+(b) is
        // not enclosed as a whole, ((a)+(b)) is.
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

// Moves at past the identifier; when none starts there, at stays where it was.
bool identifierAt(std::string_view text, size_t& at) {
    if (at >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        return false;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        ++at;
    return true;
}

} // namespace

std::string strippedOperand(std::string_view text) {
    text = trimmed(text);
    while (enclosedWhole(text))
        text = trimmed(text.substr(1, text.size() - 2));
    return std::string(text);
}

bool isVariableName(std::string_view text) {
    size_t at = 0;
    if (!identifierAt(text, at))
        return false;
    while (at < text.size()) {
        if (text[at] == '.')
            at += 1;
        else if (text.substr(at, 2) == "->")
            at += 2;
        else
            return false;
        // A name must follow each separator, so a.b->c passes while a. and a[0] do not.
        if (!identifierAt(text, at))
            return false;
    }
    return true;
}

OperandValue operandValue(Conversion& model, std::string_view text, const std::string& role) {
    const std::string stripped = strippedOperand(text);
    if (std::optional<std::string> constant = constantValue(stripped))
        return {constant, ""};
    if (isVariableName(stripped))
        return {std::nullopt, stripped};
    model.warnNotKept(role + " \"" + std::string(text) +
                      "\" is an expression the converter does not build into blocks; the model reads a data "
                      "store of that name, which nothing writes");
    // Keeps the text as given, with its blanks and parentheses, so it matches the warning.
    return {std::nullopt, std::string(text)};
}
