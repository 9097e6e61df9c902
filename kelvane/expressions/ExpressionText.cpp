#include "expressions/ExpressionText.h"

#include "expressions/KoExpression.h"
#include "model/KoObject.h"
#include "model/ScratchText.h"

#include <charconv>

std::string cText(KoExpression* expression) {
    if (!expression)
        return std::string();
    ScratchText text(expression->program().scratchTexts());
    expression->printSource(text.text());
    return text.str();
}

std::string labelText(KoObject* node) {
    if (!node)
        return std::string();
    RWCString label;
    node->appendLabel(label);
    return label.str();
}

namespace {

// Characters that form longer operator tokens when they meet: "--", "++", "&&", "||", "<<", ">>", "//",
// "/*".
bool runsTogether(char before, char after) {
    if (before == after)
        return before == '-' || before == '+' || before == '&' || before == '|' || before == '<' ||
               before == '>' || before == '/';
    return before == '/' && after == '*';
}

} // namespace

// The shortest "%g" form with six significant digits in the "C" locale, as a stream's default; without
// building a stream for every number of a diagram.
std::string defaultFloat(double value) {
    char text[32];
    std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, end.ptr);
}

SourceText& writeJoined(SourceText& os, std::string_view left, std::string_view symbol,
                          std::string_view right) {
    os << left;
    if (!left.empty() && !symbol.empty() && runsTogether(left.back(), symbol.front()))
        os << ' ';
    os << symbol;
    if (!right.empty() && !symbol.empty() && runsTogether(symbol.back(), right.front()))
        os << ' ';
    return os << right;
}

bool bindsAsPostfixOperand(KoExpression* expression) {
    return !expression ||
           isAnyKind<KoCallVar, KoCallAddress, KoCallField, KoCallFx, KoBinary, KoQuestion>(expression);
}
