/*
 * Checks how the parts of a C for header are taken apart: parseStep finds variable, operation and
 * operand of a step, parseInitialisation finds the variable and its first value, and
 * stripParentheses removes pairs around a whole text. Both parsers return an optional that is
 * empty for a text they refuse.
 */
#include "lowering/ForHeader.h"

#include <gtest/gtest.h>

namespace {

// The different spellings end in one form: "++" and "--" become an addition or subtraction of 1,
// and "i += 2" reads like "i = i + 2". Parentheses around the variable, the operand or the whole
// step do not show in the result.
TEST(ForHeader, StepsOfTheLoopVariable) {
    struct Case {
        const char* text;
        const char* variable;
        char operation;
        const char* operand;
    };
    const Case cases[] = {
        {"(((i))++)", "i", '+', "1"},
        {"((++(i)))", "i", '+', "1"},
        {"(((i)--))", "i", '-', "1"},
        {"--k", "k", '-', "1"},
        {"(i = (i + 1))", "i", '+', "1"},
        {"(i = (i+1))", "i", '+', "1"},
        {"i = i - 2", "i", '-', "2"},
        {"i = i * k", "i", '*', "k"},
        {"(i = (i)/(2))", "i", '/', "2"},
        {"i += 2", "i", '+', "2"},
        {"i -= (n)", "i", '-', "n"},
        {"p++", "p", '+', "1"},
        {"((j[0]).timer)++", "(j[0]).timer", '+', "1"},
        // The operation applied last decides: i + (1 * 2).
        {"i = i + 1 * 2", "i", '+', "1 * 2"},
        {"i = ((i)+(-1))", "i", '+', "-1"},
    };
    for (const Case& c : cases) {
        const std::optional<ForStep> step = parseStep(c.text);
        ASSERT_TRUE(step) << c.text;
        EXPECT_EQ(step->variable, c.variable) << c.text;
        EXPECT_EQ(step->operation, c.operation) << c.text;
        EXPECT_EQ(step->operand, c.operand) << c.text;
    }
}

// Only a step whose right side starts from the loop variable is one the model can build; the others
// are no steps of the loop variable or not such arithmetic.
TEST(ForHeader, OtherStepsAreRefused) {
    // In "i = i - 1 + 2" the addition is applied last and its left side is "i - 1", not the
    // variable alone, so it is refused although it starts with i.
    for (const char* text : {"i = j + 1", "i = 2 * i", "(v = (v&((v)-(1))))", "i = i - 1 + 2", "i = i % 3",
                             "i = i", "i <<= 1", "f(i)", "i", "", "++", "i = (i < n)", "a, b"})
        EXPECT_FALSE(parseStep(text)) << text;
}

TEST(ForHeader, InitialisationsAssignTheLoopVariable) {
    struct Case {
        const char* text;
        const char* variable; // none when null
        const char* value;
    };
    // Only a single plain assignment counts: "==" and "<=" are comparisons, and "i = j = 0"
    // assigns twice. The "=" within a character constant is no second assignment.
    const Case cases[] = {
        {"(i = 0)", "i", "0"},        {"(i = (degree)-(1))", "i", "(degree)-(1)"},
        {"(p = s)", "p", "s"},        {"(i = (n))", "i", "n"},
        {"i == 0", nullptr, nullptr}, {"i <= 0", nullptr, nullptr},
        {"f()", nullptr, nullptr},    {"i = j = 0", nullptr, nullptr},
        {"i =", nullptr, nullptr},    {"c = '='", "c", "'='"},
    };
    for (const Case& c : cases) {
        const std::optional<ForInitialisation> init = parseInitialisation(c.text);
        if (!c.variable) {
            EXPECT_FALSE(init) << c.text;
            continue;
        }
        ASSERT_TRUE(init) << c.text;
        EXPECT_EQ(init->variable, c.variable);
        EXPECT_EQ(init->value, c.value);
    }
}

TEST(ForHeader, StripsTheParenthesesAroundTheWholeText) {
    // A pair goes only when the first parenthesis closes at the very end, so "(a)+(b)" keeps both
    // of its pairs. A lone "(" has no partner and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"((i))", "i"}, {"(a)+(b)", "(a)+(b)"}, {" ( x ) ", "x"}, {"((a)+(b))", "(a)+(b)"}, {"()", ""},
        {"(", "("},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(stripParentheses(text), stripped) << text;
    // The "++" behind the last parenthesis means that no pair encloses the whole text, so nothing
    // may be removed. The step below then has to get through one outer pair and 50000 inner ones.
    const std::string deep = std::string(50000, '(') + "i" + std::string(50000, ')');
    EXPECT_EQ(stripParentheses(deep + "++"), deep + "++");
    EXPECT_EQ(parseStep("(" + deep + "++)")->variable, "i");
}

} // namespace
