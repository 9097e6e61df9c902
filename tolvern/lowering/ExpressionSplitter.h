// Cuts a C condition into the tokens the model computes it with: the logical and relational operators, and
// the operands between them, which stay whole (arithmetic, calls, subscripts, literals, conditional
// sub-expressions). The tokens are put in postfix order and laid out as a tree on a grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One condition, split and laid out. Each vector has one entry per postfix token.
struct SplitExpression {
    std::vector<std::string> tokens;
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
    // Index of the token that takes this one as an input; -1 for the result (and for any token a malformed
    // text leaves over).
    std::vector<int32_t> consumers;
    // Input port of the consumer this token feeds: 1 or 2, 0 for the operand of "!".
    std::vector<int32_t> ports;
};

// Binding strength of an operator token, the higher the tighter; operands and parentheses get -100.
int32_t operatorPrecedence(std::string_view token);
bool isOperatorToken(std::string_view token);

// The tokens of a condition in written order (parentheses included), operands merged as far as no
// operator stands between them: `f(a)+1>0` gives `f(a)+1`, ">", "0"; "((int)v>0)" gives "(", "(int)v",
// ">", "0", ")". Calls, subscripts, character and string literals and conditional sub-expressions are
// never cut, whatever characters they hold. The text is plain C: no XML entities.
std::vector<std::string> tokenizeCondition(std::string_view text);

// The tokens in postfix order, without parentheses; operators of equal precedence group from the right.
std::vector<std::string> toPostfix(const std::vector<std::string>& tokens);

// Fills columns, rows, consumers and ports for the postfix tokens of `expression`.
void layoutPostfix(SplitExpression& expression);

// All three steps for one condition.
SplitExpression splitExpression(std::string_view text);
