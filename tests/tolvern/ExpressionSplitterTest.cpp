/*
 * Checks how the text of a C condition becomes a tree of operators and operands. The tables of the
 * first two tests drive tokenizeCondition and toPostfix alone; the last two tests mostly go
 * through splitExpression, which yields tokens in postfix order. Its columns, rows, consumers and
 * ports run parallel to those tokens, so one index describes one node of the tree.
 */
#include "lowering/ExpressionSplitter.h"

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::string>;

// A parenthesis is a token of its own only when a cut is made inside it: "(a>b)&&!c" loses its
// pair to the list, "(x)" stays whole. A conditional expression is never cut, so "(c>1?a:b)" stays
// whole despite its ">", while the "?" within the subscript of "(a[c?1:2]>0)" does not stop the
// cut outside it.
TEST(ExpressionSplitter, CutsAtLogicalAndRelationalOperatorsOnly) {
    struct Case {
        const char* text;
        Tokens tokens;
    };
    const Case cases[] = {
        {"x&&y", {"x", "&&", "y"}},
        {"f(a,b)>3", {"f(a,b)", ">", "3"}},
        {"x+f(a)>g(b)", {"x+f(a)", ">", "g(b)"}},
        {"f(a)+1>0", {"f(a)+1", ">", "0"}},
        {"a+b>=c*2", {"a+b", ">=", "c*2"}},
        {"(x)", {"(x)"}},
        {"((int)v>0)", {"(", "(int)v", ">", "0", ")"}},
        {"a!=b", {"a", "!=", "b"}},
        {"(a>b)&&!c", {"(", "a", ">", "b", ")", "&&", "!", "c"}},
        // Blanks around operands are no part of them.
        {"x > 0", {"x", ">", "0"}},
        {"(a) && (b)", {"(a)", "&&", "(b)"}},
        // Literals, subscripts, shifts and arguments hold characters that are operators elsewhere.
        {"c=='$'", {"c", "==", "'$'"}},
        {"c=='('||c==')'", {"c", "==", "'('", "||", "c", "==", "')'"}},
        {"s[0]!='\\0'", {"s[0]", "!=", "'\\0'"}},
        {"a[i<3]>0", {"a[i<3]", ">", "0"}},
        {"(x>>2)<(y<<1)", {"(x>>2)", "<", "(y<<1)"}},
        {"p->x>0", {"p->x", ">", "0"}},
        {"f(g(x)>1,\"a)\")&&y", {"f(g(x)>1,\"a)\")", "&&", "y"}},
        {"(c?a:b)>0", {"(c?a:b)", ">", "0"}},
        {"x>(c>1?a:b)", {"x", ">", "(c>1?a:b)"}},
        {"c?a:b", {"c?a:b"}},
        {"(a[c?1:2]>0)", {"(", "a[c?1:2]", ">", "0", ")"}},
        {"f(c?1:2)>0", {"f(c?1:2)", ">", "0"}},
        // The placeholder characters of other converters are ordinary text here.
        {"a@b>$c", {"a@b", ">", "$c"}},
        {"statement_count>0", {"statement_count", ">", "0"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokenizeCondition(c.text), c.tokens) << c.text;
}

TEST(ExpressionSplitter, PutsTokensInPostfixOrder) {
    struct Case {
        Tokens infix;
        Tokens postfix;
    };
    // Equal logical operators group to the right: a second "&&" does not push out the first, so
    // both follow "c". Between different ones "&&" binds tighter than "||", and "!" tighter than
    // "==".
    const Case cases[] = {
        {{"(", "a", ">", "b", ")", "&&", "!", "c"}, {"a", "b", ">", "c", "!", "&&"}},
        {{"a", "&&", "b", "&&", "c"}, {"a", "b", "c", "&&", "&&"}},
        {{"a", "||", "b", "&&", "c"}, {"a", "b", "c", "&&", "||"}},
        {{"a", "&&", "b", "||", "c"}, {"a", "b", "&&", "c", "||"}},
        {{"!", "a", "==", "b"}, {"a", "!", "b", "=="}},
        {{"!", "(", "a", "<", "b", ")"}, {"a", "b", "<", "!"}},
        // Unbalanced parentheses neither crash nor reach the output.
        {{"a", ")", "&&", "b"}, {"a", "b", "&&"}},
        {{"(", "(", "a"}, {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toPostfix(c.infix), c.postfix);
}

TEST(ExpressionSplitter, LaysTheTreeOutOnAGrid) {
    const SplitExpression e = splitExpression("(a>b)&&!c");
    EXPECT_EQ(e.tokens, (Tokens{"a", "b", ">", "c", "!", "&&"}));
    // An operand stands in column 0, an operator one column right of its deepest operand: "&&"
    // takes ">" and "!", both in column 1, and lands in 2.
    EXPECT_EQ(e.columns, (std::vector<int32_t>{0, 0, 1, 0, 1, 2}));
    // Operands take the next free row, a 0, b 1 and c 2; an operator takes the row of its first
    // operand.
    EXPECT_EQ(e.rows, (std::vector<int32_t>{0, 1, 0, 2, 2, 0}));
    // Each entry is the index of the operator that uses the token, -1 for the root: a and b go to
    // ">" at index 2.
    EXPECT_EQ(e.consumers, (std::vector<int32_t>{2, 2, 5, 4, 5, -1}));
    // Operands of a binary operator carry 1 and 2; the sole operand of "!" and the root carry 0.
    EXPECT_EQ(e.ports, (std::vector<int32_t>{1, 2, 1, 0, 2, 0}));

    // An operator without its operands takes what there is.
    const SplitExpression lone = splitExpression("&&");
    EXPECT_EQ(lone.tokens, Tokens{"&&"});
    EXPECT_EQ(lone.consumers, std::vector<int32_t>{-1});
}

TEST(ExpressionSplitter, HasNoLimitOfTokensOrText) {
    // Past the 128 tokens and 1,023 characters of a fixed table.
    std::string text = "v0";
    for (int i = 1; i < 200; ++i)
        text += "&&v" + std::to_string(i);
    text += "||" + std::string(2000, 'w');
    const SplitExpression e = splitExpression(text);
    // 200 operands v0 to v199, their 199 "&&", the long name and "||" make 401. The "&&" end at
    // index 398, as "||" pushes them all out before the long name is read.
    ASSERT_EQ(e.tokens.size(), 401u);
    EXPECT_EQ(e.tokens.back(), "||");
    EXPECT_EQ(e.tokens[398], "&&");
    EXPECT_EQ(e.tokens[399], std::string(2000, 'w'));
    EXPECT_EQ(e.rows[399], 200);
    // The right-grouped "&&" fill columns 1 to 199, so "||" stands in 200.
    EXPECT_EQ(e.columns.back(), 200);

    // Past 128 calls in one condition.
    std::string calls = "f0(x)";
    for (int i = 1; i < 130; ++i)
        calls += "+f" + std::to_string(i) + "(x)";
    EXPECT_EQ(tokenizeCondition(calls + ">0"), (Tokens{calls, ">", "0"}));

    // Deeply nested texts are split in one pass over them.
    const size_t depth = 50000;
    const std::string open(depth, '(');
    const std::string close(depth, ')');
    EXPECT_EQ(splitExpression(open + "a" + close + "&&" + open + "b?c:d" + close).tokens,
              (Tokens{open + "a" + close, open + "b?c:d" + close, "&&"}));
}

} // namespace
