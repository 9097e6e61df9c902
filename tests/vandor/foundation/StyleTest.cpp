/*
 * Checks how StrX reads SVG style text: properties by name, numbers, colours and point lists. The
 * property functions return whether the name was found and deliver the value through a reference.
 * Numbers and colours are then taken from that kind of value, with colours packed into one integer
 * that has red in the low byte. None of these calls is expected to report an error, so the tests
 * run without the error fixture.
 */
#include "FoundationTest.h"

#include "StrX.h"

// Names must match whole: "opacity" is not found inside "fill-opacity", nor "font" in "font-size".
// Blanks around names and values are ignored.
TEST(StyleTest, CssPropertiesAreFoundByNameIgnoringCase) {
    const std::string style = "fill: red ; stroke :blue; fill-opacity:0.5;font-size: 8pt;stroke-width:3";
    struct Case {
        std::string name;
        bool found;
        std::string value;
    } cases[] = {
        {"stroke", true, "blue"},   {"STROKE", true, "blue"},      {"fill", true, "red"},
        {"opacity", false, ""},     {"fill-opacity", true, "0.5"}, {"stroke-width", true, "3"},
        {"font-size", true, "8pt"}, {"font", false, ""},
    };
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(StrX_getCssValue(style, c.name, value), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
    std::string value = "kept";
    // A property without a value is still found, and its empty text replaces the old contents. The
    // return value is what separates this from a missing property.
    EXPECT_TRUE(StrX_getCssValue("fill:  ;x:1", "fill", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(StrX_getCssValue("fill-opacity:0.5", "fill", value));
}

TEST(StyleTest, CssNumbersAndColours) {
    const std::string style = "stroke-width:3;fill-opacity:0.25;stroke:rgb(255,153,0);fill:lightBlue";
    int width = 0;
    EXPECT_TRUE(StrX_getCssInt(style, "stroke-width", width));
    EXPECT_EQ(width, 3);
    double opacity = 0;
    EXPECT_TRUE(StrX_getCssDouble(style, "fill-opacity", opacity));
    EXPECT_DOUBLE_EQ(opacity, 0.25);
    StrX_Color colour = 0;
    EXPECT_TRUE(StrX_getCssColor(style, "stroke", colour));
    // rgb(255,153,0) is FF, 99, 00 in hex; with red lowest this reads 0x0099FF. In the same way
    // lightBlue, 178, 153, 229, becomes 0xE599B2.
    EXPECT_EQ(colour, 0x0099FFu);
    EXPECT_TRUE(StrX_getCssColor(style, "fill", colour));
    EXPECT_EQ(colour, 0xE599B2u);
    EXPECT_FALSE(StrX_getCssInt(style, "missing", width));
}

// Colour names are case-sensitive, unlike property names: "LightBlue" is unknown. Text that cannot
// be read, such as "rgb(1,2)" or "#ff0000", gives 0, the same value as black. The word before the
// bracket is not checked, so "x(10,20,30)" works. The named values are this module's own; its
// green, for example, is not the one of CSS.
TEST(StyleTest, ColourNamesAndFunctionForms) {
    struct Case {
        std::string text;
        int red, green, blue;
    } cases[] = {
        {"white", 255, 255, 255},    {"black", 0, 0, 0},
        {"blue", 0, 0, 255},         {"red", 255, 0, 0},
        {"green", 0, 63, 0},         {"cyan", 0, 255, 255},
        {"magenta", 255, 0, 255},    {"yellow", 255, 255, 0},
        {"gray", 63, 63, 63},        {"lightBlue", 178, 153, 229},
        {"orange", 255, 153, 0},     {"darkGreen", 0, 102, 0},
        {"lightGreen", 0, 255, 0},   {"greenYellow", 173, 255, 47},
        {"LightBlue", 0, 0, 0},      {"rgb(1, 2,3)", 1, 2, 3},
        {"rgb(1,2)", 0, 0, 0},       {"#ff0000", 0, 0, 0},
        {"x(10,20,30)", 10, 20, 30},
    };
    for (const Case& c : cases) {
        StrX_Color expected = static_cast<StrX_Color>(c.red) | (static_cast<StrX_Color>(c.green) << 8) |
                              (static_cast<StrX_Color>(c.blue) << 16);
        EXPECT_EQ(StrX_getColorValue(c.text), expected) << c.text;
    }
    // Red is the low byte: a name read and written again keeps red and blue in their places.
    EXPECT_EQ(StrX_getColorText(StrX_getColorValue("orange")), "rgb(255,153,0)");
    EXPECT_EQ(StrX_getColorText(StrX_getColorValue("greenYellow")), "rgb(173,255,47)");
    EXPECT_EQ(StrX_getColorText(StrX_getColorValue("rgb(1,2,3)")), "rgb(1,2,3)");
}

// The return value counts the points in the text, even beyond the maximum: 3 here, with 2 stored.
// Callers must not use it as the size of the lists when they pass a maximum.
TEST(StyleTest, PointListsCountEveryPointAndStoreTheFirstMax) {
    std::vector<int> xs, ys;
    EXPECT_EQ(StrX_scanPoints("10,20 30,40 50,60", xs, ys, 2), 3);
    EXPECT_EQ(xs, (std::vector<int>{10, 30}));
    EXPECT_EQ(ys, (std::vector<int>{20, 40}));
    // A minus sign at the very start yields no points, while one later in the list, as in
    // "70,-135", is read.
    EXPECT_EQ(StrX_scanPoints("-5,5", xs, ys), 0);
    // Points may also be separated by a line break. The lists hold just the new points afterwards,
    // so earlier contents are replaced and not extended.
    EXPECT_EQ(StrX_scanPoints("67,141 64,135\n 70,-135", xs, ys), 3);
    EXPECT_EQ(ys, (std::vector<int>{141, 135, -135}));
    EXPECT_EQ(StrX_scanPoints("", xs, ys), 0);
}
