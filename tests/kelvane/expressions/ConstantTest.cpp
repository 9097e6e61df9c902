// Constants: the evaluation of literals and of the constant identifiers of the prepared sources, their
// C texts (which keep the literal as written), labels, names and boxes.
#include "ExpressionBuilders.h"
#include "TestProgram.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgText.h"
#include "diagram/SvgWriter.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCsteFunct.h"
#include "model/KoEnumValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// One row of the evaluation table: a literal as it stands in C source, quotes and prefix included,
// the function that reads it and the int expected. Escapes stay in the text as a backslash and its
// letters, so '\\0' reaches the evaluator as backslash and zero and no real NUL cuts the text
// short.
struct LiteralCase {
    const char* text;
    int32_t (*evaluate)(std::string_view);
    int32_t value;
};

// Drops the two characters of 0x or 0X, since hexValue takes bare digits, and gives hex the same
// signature as the other evaluators in the table. substr(2) throws on a text shorter than two
// characters.
int32_t hexLiteral(std::string_view text) {
    return hexValue(text.substr(2));
}

TEST(ConstantLiterals, EvaluateAsTheTargetsInt) {
    // Results wrap to 32 bits: 4294967295 is 2^32-1 and gives -1. A narrow character is a signed
    // byte, so 0xE9 is 233-256 = -23, while the wide L'\\xff' stays 255. In 'ab' the sum is
    // 97*256+98 = 24930, and 'abcde' drops the a, leaving 0x62636465. The text with \xE9 followed
    // by a is written as two adjacent strings because C++ would otherwise read the a as a third
    // hex digit.
    const LiteralCase cases[] = {
        {"0x1F", hexLiteral, 31},         {"0XfF", hexLiteral, 255},       {"0xAB", hexLiteral, 171},
        {"017", octalValue, 15},          {"10L", decimalValue, 10},       {"10UL", decimalValue, 10},
        {"4294967295", decimalValue, -1}, {"", decimalValue, 0},           {"'A'", characterValue, 65},
        {"'\\n'", characterValue, 10},    {"'\\0'", characterValue, 0},    {"'\\101'", characterValue, 65},
        {"'\\x41'", characterValue, 65},  {"'\\q'", characterValue, 113},  {"'\xE9'", characterValue, -23},
        {"'\\xff'", characterValue, -1},  {"'\\377'", characterValue, -1}, {"'\\x1ff'", characterValue, -1},
        {"'\\\\'", characterValue, 92},   {"'\\''", characterValue, 39},
        // Several characters make an int of their bytes, as gcc reads them: the first highest, the last
        // four kept, escapes one byte each.
        {"'ab'", characterValue, 24930},  {"'abcde'", characterValue, 1650680933},
        {"'\\n\\0'", characterValue, 2560}, {"'\\377\\377\\377\\377'", characterValue, -1},
        {"'\xE9" "a'", characterValue, 59745},
        // A wide constant is its character's value.
        {"L'a'", characterValue, 97},     {"L'\\xff'", characterValue, 255},
    };
    for (const LiteralCase& c : cases)
        EXPECT_EQ(c.evaluate(c.text), c.value) << c.text;
}

// A constant identifier is the prefix, a number, an underscore and then the literal. The refused
// texts each break one part of that form: the first has no underscore and literal after its
// number, the second no number, and the third another prefix than the one asked for.
TEST(ConstantLiterals, ConstantIdentifierGivesItsLiteralPart) {
    std::string literal;
    EXPECT_TRUE(splitConstantIdentifier("__vandor_ci3_0x10", "__vandor_ci", literal));
    EXPECT_EQ(literal, "0x10");
    EXPECT_FALSE(splitConstantIdentifier("__vandor_ci3", "__vandor_ci", literal));
    EXPECT_FALSE(splitConstantIdentifier("__vandor_ci_12", "__vandor_ci", literal));
    EXPECT_FALSE(splitConstantIdentifier("__vandor_cf3_1P5", "__vandor_ci", literal));
    // No fixed buffer: a literal of any length is taken whole.
    std::string longText = "__vandor_ci7_" + std::string(5000, '9');
    // The prefix, the 7 and the underscore are cut off, so exactly the 5000 nines remain.
    EXPECT_TRUE(splitConstantIdentifier(longText, "__vandor_ci", literal));
    EXPECT_EQ(literal.size(), 5000u);
}

// The label and the box show the value, but the literal where its type is unsigned or its value beyond an
// int: the number alone would say int, or another number.
TEST(IntegerConstant, PrintsTheLiteralAsWrittenAndLabelsTheValue) {
    struct Case {
        // The member function to call, so that one loop can drive the hex, decimal, octal and
        // character readers.
        void (KoCste::*parse)(std::string_view);
        const char* text;
        int32_t value;
        const char* cText;
        const char* label;
    };
    // The label column turns on type and range. 10L is signed and fits, so it shows 10; 10UL is
    // unsigned and keeps its suffix. 0x7FFFFFFF is the largest int and shows as 2147483647, but
    // 0xFFFFFFF0 means 4294967280, which is stored as -16, so the literal is shown instead of a
    // misleading -16. '\\xff' really is the int -1 and shows so.
    const Case cases[] = {
        {&KoCste::parseHex, "0x1F", 31, "0x1F", "31"},
        {&KoCste::parseDecimal, "10UL", 10, "10UL", "10UL"},
        {&KoCste::parseDecimal, "3u", 3, "3u", "3u"},
        {&KoCste::parseDecimal, "10L", 10, "10L", "10"},
        {&KoCste::parseDecimal, "4294967295", -1, "4294967295", "4294967295"},
        {&KoCste::parseHex, "0xFFFFFFF0", -16, "0xFFFFFFF0", "0xFFFFFFF0"},
        {&KoCste::parseHex, "0x7FFFFFFF", INT32_MAX, "0x7FFFFFFF", "2147483647"},
        {&KoCste::parseCharacter, "'A'", 65, "'A'", "65"},
        {&KoCste::parseCharacter, "'\\xff'", -1, "'\\xff'", "-1"},
        {&KoCste::parseOctal, "017", 15, "017", "15"},
        {&KoCste::parseOctal, "037777777777", -1, "037777777777", "037777777777"},
    };
    for (const Case& c : cases) {
        // Starts from 0, a value no row expects, so a reader that stored nothing would fail the
        // check.
        KoCste constant(testProgram(), 0);
        (constant.*c.parse)(c.text);
        EXPECT_EQ(constant.value(), c.value) << c.text;
        EXPECT_EQ(cTextOf(&constant), c.cText);
        EXPECT_EQ(labelOf(&constant), c.label);
        EXPECT_EQ(constant.shownText(), c.label);
        // Only a text in the identifier form leaves an identifier behind; a plain literal has
        // none.
        EXPECT_TRUE(constant.constantIdentifier().empty());
    }
    // The sign goes in front of the kept literal and the suffix stays, because -3u is a large
    // unsigned number in C and not -3.
    KoCste* unsignedNegated = negated(decimal("3u"));
    EXPECT_EQ(labelOf(unsignedNegated), "-3u");
    delete unsignedNegated;
}

TEST(IntegerConstant, ValueOfAPassPrintsInDecimal) {
    KoCste folded(testProgram(), -31);
    EXPECT_EQ(cTextOf(&folded), "-31");
    // C has no negative literals: -2147483648 is a minus applied to 2147483648, which does not fit
    // an int and so has a wider type. The C text therefore writes the smallest int as a difference
    // of two ints, while the label, which no compiler reads, gives the plain number.
    KoCste smallest(testProgram(), INT32_MIN);
    EXPECT_EQ(cTextOf(&smallest), "(-2147483647-1)");
    EXPECT_EQ(labelOf(&smallest), "-2147483648");

    KoCste* literal = hex("0x10");
    // Setting a value must drop the literal it was read from; otherwise the C text would still say
    // 0x10, which is 16.
    literal->setValue(17);
    EXPECT_EQ(cTextOf(literal), "17");
    delete literal;
}

TEST(IntegerConstant, NegationFollowsTheLiteral) {
    KoCste* c = negated(hex("0x10"));
    EXPECT_EQ(c->value(), -16);
    EXPECT_EQ(cTextOf(c), "-0x10");
    // A second negation takes the sign away again. Adding another would give --0x10, which C reads
    // as a decrement.
    c->negate();
    EXPECT_EQ(cTextOf(c), "0x10");
    delete c;

    // The smallest int has no positive counterpart: 2147483648 is one more than INT32_MAX, so the
    // result wraps back to where it began.
    KoCste wraps(testProgram(), INT32_MIN);
    wraps.negate();
    EXPECT_EQ(wraps.value(), INT32_MIN);
}

TEST(IntegerConstant, EnumeratorPrintsItsNameWithTheSignAndACopyItsValue) {
    KoEnumValue red(testProgram(), "RED", 2);
    KoCste constant(testProgram(), 0);
    // Takes over the enumerator's value as well as its name: the constant was made with 0, yet its
    // copy prints 2. The constant is given the address of red, which is declared first and so
    // outlives it.
    constant.setEnumValue(&red);
    EXPECT_EQ(cTextOf(&constant), "RED");
    EXPECT_EQ(labelOf(&constant), "RED");
    KoExpression* copy = constant.clone();
    EXPECT_EQ(cTextOf(copy), "2");
    delete copy;

    // The negated constant still refers to the enumerator, so its text is the sign and the name,
    // while its copy is again a bare number, -2.
    constant.negate();
    EXPECT_EQ(constant.value(), -2);
    EXPECT_EQ(cTextOf(&constant), "-RED");
    EXPECT_EQ(labelOf(&constant), "-RED");
    copy = constant.clone();
    EXPECT_EQ(cTextOf(copy), "-2");
    delete copy;

    // A value made by a pass no longer stands for the enumerator.
    constant.setValue(5);
    EXPECT_TRUE(constant.enumeratorName().empty());
    EXPECT_EQ(cTextOf(&constant), "5");
    EXPECT_EQ(labelOf(&constant), "5");
}

TEST(IntegerConstant, CopyKeepsTheLiteralButNotTheIdentifier) {
    KoCste constant(testProgram(), 0);
    // parseHex takes a constant identifier as well as a plain literal. It evaluates the part after
    // the number, 0x10, to 16 and keeps the whole identifier beside it.
    constant.parseHex("__vandor_ci3_0x10");
    EXPECT_EQ(constant.constantIdentifier(), "__vandor_ci3_0x10");
    EXPECT_EQ(constant.value(), 16);
    auto* copy = static_cast<KoCste*>(constant.clone());
    EXPECT_EQ(cTextOf(copy), "0x10");
    EXPECT_TRUE(copy->constantIdentifier().empty());
    delete copy;
}

// The label has six decimals and the box six significant digits, where those are the number the literal
// means; otherwise both show the literal as written, as a float's always (its suffix makes it the float
// nearest its digits, which the reader of the diagram must compute with).
TEST(FloatingConstant, PrintsTheLiteralAsWrittenAndLabelsSixDecimals) {
    struct Case {
        const char* text;
        float value;
        const char* cText;
        const char* label;
        const char* box;
    };
    // 12.3456789 would become 12.345679 or 12.3457, other numbers, so label and box keep the
    // literal. For 1e-8 six decimals would give 0.000000, so the label keeps it, but six
    // significant digits suffice for the box. An L suffix does not force the literal, an f does.
    // In identifiers P stands for the point, en for e- and ep for e+: 2P5en3 is 2.5e-3, or 0.0025.
    const Case cases[] = {
        {"1.0", 1.0f, "1.0", "1.000000", "1"},
        {"0.25", 0.25f, "0.25", "0.250000", "0.25"},
        {"100.0", 100.0f, "100.0", "100.000000", "100"},
        {"12.3456789", 12.3456789f, "12.3456789", "12.3456789", "12.3456789"},
        {"3.14159265358979", 3.14159265358979f, "3.14159265358979", "3.14159265358979", "3.14159265358979"},
        {"123456789.0", 123456789.0f, "123456789.0", "123456789.0", "123456789.0"},
        {"1e-8", 1e-8f, "1e-8", "1e-8", "1e-08"},
        {"0.1L", 0.1f, "0.1L", "0.100000", "0.1"},
        {"1.5f", 1.5f, "1.5f", "1.5f", "1.5f"},
        {"0.1f", 0.1f, "0.1f", "0.1f", "0.1f"},
        {"__vandor_cf4_2P5en3", 0.0025f, "2.5e-3", "0.002500", "0.0025"},
        {"__vandor_cf5_1P5ep3", 1500.0f, "1.5e+3", "1500.000000", "1500"},
    };
    for (const Case& c : cases) {
        KoCsteFloat* constant = floating(c.text);
        EXPECT_FLOAT_EQ(constant->value(), c.value) << c.text;
        EXPECT_EQ(cTextOf(constant), c.cText);
        EXPECT_EQ(labelOf(constant), c.label);
        EXPECT_EQ(constant->boxText(), c.box) << c.text;
        delete constant;
    }
    // A value a pass made has no literal: the value's own texts.
    KoCsteFloat made(testProgram(), 0.1f);
    EXPECT_EQ(labelOf(&made), "0.100000");
    EXPECT_EQ(made.boxText(), "0.1");
}

TEST(FloatingConstant, ValueOfAPassReadsBackExactlyAsAFloatingLiteral) {
    // An unsuffixed C literal is a double, so the text must name the float's value as a double:
    // 0.1f is printed as 0.10000000149011612, since 0.1 is a different double. Whole values get .0
    // so that C does not read an int.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"},
        {0.5f, "0.5"},
        {-2.0f, "-2.0"},
        {1e30f, "1.0000000150474662e+30"},
        {0.1f, "0.10000000149011612"},
        {1.0f / 3, "0.3333333432674408"},
    };
    for (auto [value, text] : cases) {
        KoCsteFloat constant(testProgram(), value);
        EXPECT_EQ(cTextOf(&constant), text);
    }
}

TEST(FloatingConstant, ADivisionKeepsItsFloatingOperand) {
    // If 1.0 were printed as 1, the C text would be an integer division giving 0 instead of a
    // third.
    auto* e = new KoDiv(testProgram(), floating("1.0"), decimal("3"));
    EXPECT_EQ(cTextOf(e), "(1.0/3)");
    delete e;
}

TEST(FloatingConstant, NegationFollowsTheLiteral) {
    KoCsteFloat* c = floating("2.5");
    c->negate();
    EXPECT_FLOAT_EQ(c->value(), -2.5f);
    EXPECT_EQ(cTextOf(c), "-2.5");
    delete c;
}

TEST(StringConstant, KeepsTheLiteralAsWrittenAndEscapesItOnlyForTheDiagram) {
    KoCsteString text(testProgram(), "\"a<b\"");
    EXPECT_EQ(cTextOf(&text), "\"a<b\"");
    EXPECT_EQ(svgCText(&text), "\"a&lt;b\"");
    EXPECT_EQ(labelOf(&text), "\"a<b\"");

    KoCsteString joined(testProgram());
    // Two adjacent literals are kept as two and not joined into one.
    joined.setText("\"ab\"\"cd\"");
    EXPECT_STREQ(joined.text(), "\"ab\"\"cd\"");
    KoExpression* copy = joined.clone();
    // Changing the original after cloning shows that the copy's text does not follow it.
    joined.setText("\"x\"");
    EXPECT_EQ(cTextOf(copy), "\"ab\"\"cd\"");
    delete copy;
}

class ConstantBoxes : public ::testing::Test {
protected:
    void SetUp() override { context.setSourcePath("work/prog"); }

    // Returns the SVG of one constant. The position is set first because layout works from it, and
    // drawing follows layout; all three steps use the one context, so the name a constant got
    // before is the name drawn.
    std::string drawn(KoExpression& constant) {
        constant.setPosition(135, 96);
        NodeDrawing::layout(constant, context);
        SvgWriter svg(context);
        NodeDrawing::draw(constant, svg);
        return svg.text();
    }

    // gtest makes a new fixture for each test, so each starts with a fresh context and its first
    // constant is numbered 1.
    DrawingContext context;
};

// The value's style; the caption's below differs from it only in the font family.
constexpr const char* textStyle = "style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
                                  "font-style:normal;text-anchor:middle\"";
constexpr const char* captionStyle =
    "style=\"fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;"
    "font-style:normal;text-anchor:middle\"";

TEST_F(ConstantBoxes, ExtractedConstantCarriesItsIdentifierInAWhiteBox) {
    KoCste constant(testProgram(), 0);
    constant.parseHex("__vandor_ci3_0x10");
    EXPECT_EQ(NodeDrawing::name(constant, context).str(), "C1");
    // Negating changes the value shown but not the identifier in the group's id. The box shows
    // -16, not the literal. Its text is centred at 142+30/2 = 157, and the caption's y of 133 lies
    // below the box's lower edge at 101+21 = 122.
    constant.negate();
    EXPECT_EQ(drawn(constant), std::string("<g id=\"C1l0r0w1h1x135y96|prog|0|n__vandor_ci3_0x10\">\n"
                                           "<rect x=\"142\" y=\"101\" width=\"30\" height=\"21\" "
                                           "style=\"fill:white; stroke:black;stroke-width:1\"/>\n"
                                           "<text x=\"157\" y=\"111\" ") +
                                   textStyle + ">-16</text>\n<text x=\"157\" y=\"133\" " + captionStyle +
                                   ">Cste</text>\n</g>\n");
}

TEST_F(ConstantBoxes, PlainConstantIsAYellowBoxWithAnSName) {
    KoCsteFloat* constant = floating("12.3456789");
    EXPECT_EQ(NodeDrawing::name(*constant, context).str(), "S1");
    std::string svg = drawn(*constant);
    // Without an identifier the id ends after the 0, with no n part.
    EXPECT_NE(svg.find("<g id=\"S1l0r0w1h1x135y96|prog|0\">"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill:yellow"), std::string::npos);
    // Six significant digits would read back as another value: the box shows the literal as written.
    EXPECT_NE(svg.find(">12.3456789</text>"), std::string::npos);
    delete constant;
}

// A reader of the diagram computes with the text in the box: it must read back as the program's value,
// and stays the short default form wherever that does.
TEST(FloatConstantText, ReadsBackAsTheProgramsValue) {
    // These texts come from the value alone, with no literal to fall back on. 16777216 is 2^24,
    // which six digits would give as 1.67772e+07, another float, so more digits are used; 0.1
    // already reads back and stays short.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.25f, "0.25"},           {1.0f, "1"},          {0.1f, "0.1"},
                 {1000.0f, "1000"},         {-2.5f, "-2.5"},      {1e-05f, "1e-05"},
                 {0.0048828125f, "0.0048828125"}, {12.3456789f, "12.345679"}, {16777216.0f, "16777216"},
                 {3.14159265f, "3.1415927"}};
    for (const auto& c : cases) {
        EXPECT_EQ(KoCsteFloat::diagramText(c.value), c.text);
        // Compared exactly, not with EXPECT_FLOAT_EQ, whose tolerance would accept a neighbouring
        // float.
        EXPECT_EQ(std::strtof(KoCsteFloat::diagramText(c.value).c_str(), nullptr), c.value) << c.text;
    }
}

TEST_F(ConstantBoxes, StringBoxIsWhiteAndAlwaysEscapedUtf8) {
    // \xC3\xA9 is one character in UTF-8. Its two bytes must come out unchanged, while the <
    // becomes an entity.
    KoCsteString text(testProgram(), "\"a<b \xC3\xA9\"");
    std::string svg = drawn(text);
    EXPECT_NE(svg.find("fill:white"), std::string::npos);
    EXPECT_NE(svg.find(">\"a&lt;b \xC3\xA9\"</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">CsteString</text>"), std::string::npos);
}

} // namespace
