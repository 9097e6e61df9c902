/*
 * Looks up properties in inline style text of the form "name: value; name: value" and converts
 * colours between text and packed numbers. The lookups for whole numbers, fractions and colours
 * all go through the plain text lookup and then convert what it found. When a property is missing
 * they return false and leave the caller's variable as it was, so a default can be set beforehand.
 * Point lists are read separately, straight from their own text.
 */
#include "StrX.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool isCssSpace(char c) {
    // A plain char may be signed, so bytes from 0x80 up are made positive before the call.
    return StrX_isSpace(static_cast<unsigned char>(c));
}

// Folds only A to Z; other bytes have to match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// The program's own palette: "green" and "gray" are darker than SVG's colours of those names, but
// "greenYellow", which fills the analyser's comment boxes, is SVG's yellowish green.
struct NamedColor {
    const char* name;
    int red, green, blue;
};

constexpr NamedColor namedColors[] = {
    {"white", 255, 255, 255},  {"black", 0, 0, 0},
    {"blue", 0, 0, 255},       {"red", 255, 0, 0},
    {"green", 0, 63, 0},       {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},  {"yellow", 255, 255, 0},
    {"gray", 63, 63, 63},      {"lightBlue", 178, 153, 229},
    {"orange", 255, 153, 0},   {"darkGreen", 0, 102, 0},
    {"lightGreen", 0, 255, 0}, {"greenYellow", 173, 255, 47},
};

// Red goes into the lowest byte, so 255, 153, 0 becomes 0x0099FF.
StrX_Color makeColor(int red, int green, int blue) {
    return static_cast<StrX_Color>(red) | (static_cast<StrX_Color>(green) << 8) |
           (static_cast<StrX_Color>(blue) << 16);
}

} // namespace

// Compares the name only at the start of each declaration and takes the first match. Looking for
// "stroke" in "fill: red ; stroke:blue", it fails at "fill", jumps behind the semicolon at index
// 10, skips the blank and returns "blue".
bool StrX_getCssValue(std::string_view style, std::string_view name, std::string& value) {
    size_t i = 0;
    for (;;) {
        while (i < style.size() && isCssSpace(style[i]))
            ++i;
        if (i >= style.size())
            return false;
        if (style.size() - i >= name.size() && sameIgnoringCase(style.substr(i, name.size()), name)) {
            size_t j = i + name.size();
            while (j < style.size() && isCssSpace(style[j]))
                ++j;
            // Without the colon the match is only a prefix: "stroke" must not accept
            // "stroke-width:2".
            if (j < style.size() && style[j] == ':') {
                ++j;
                while (j < style.size() && isCssSpace(style[j]))
                    ++j;
                size_t end = style.find(';', j);
                // For "fill:;" j already stands on the semicolon, so the value is empty and the
                // property still counts as found.
                std::string_view text =
                    style.substr(j, end == std::string_view::npos ? std::string_view::npos : end - j);
                while (!text.empty() && isCssSpace(text.back()))
                    text.remove_suffix(1);
                value.assign(text);
                return true;
            }
        }
        size_t semicolon = style.find(';', i);
        if (semicolon == std::string_view::npos)
            return false;
        i = semicolon + 1;
    }
}

bool StrX_getCssInt(std::string_view style, std::string_view name, int& value) {
    std::string text;
    if (!StrX_getCssValue(style, name, text))
        return false;
    value = StrX_atoi(text);
    return true;
}

bool StrX_getCssDouble(std::string_view style, std::string_view name, double& value) {
    std::string text;
    if (!StrX_getCssValue(style, name, text))
        return false;
    // Numbers are always read in the "C" numeric locale, which the programs never change.
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool StrX_getCssColor(std::string_view style, std::string_view name, StrX_Color& value) {
    std::string text;
    if (!StrX_getCssValue(style, name, text))
        return false;
    // Text that is no known colour gives 0, the same as black, and the result is still true.
    value = StrX_getColorValue(text);
    return true;
}

// Returns the number of points in the text, even beyond max, while the vectors keep at most max of
// them. "10,20 30,40" with max 1 returns 2 and stores only 10 and 20.
int StrX_scanPoints(std::string_view text, std::vector<int>& xs, std::vector<int>& ys, size_t max) {
    xs.clear();
    ys.clear();
    int count = 0;
    size_t i = 0;
    // The scan ends at the first point that does not begin with a digit.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        int x = StrX_atoi(text.substr(i));
        size_t comma = text.find(',', i);
        // An x without a comma behind it is not counted, so "10,20 30" gives 1.
        if (comma == std::string_view::npos)
            break;
        int y = StrX_atoi(text.substr(comma + 1));
        ++count;
        if (xs.size() < max) {
            xs.push_back(x);
            ys.push_back(y);
        }
        size_t blank = text.find_first_of(" \t\r\n", comma + 1);
        if (blank == std::string_view::npos)
            break;
        i = text.find_first_not_of(" \t\r\n", blank);
        if (i == std::string_view::npos)
            break;
    }
    return count;
}

// Tries the palette first, with exact case, then takes three numbers from behind the parenthesis
// and the two commas. The word in front of the parenthesis is not checked.
StrX_Color StrX_getColorValue(std::string_view text) {
    for (const NamedColor& color : namedColors)
        if (text == color.name)
            return makeColor(color.red, color.green, color.blue);
    size_t open = text.find('(');
    if (open == std::string_view::npos)
        return 0;
    size_t firstComma = text.find(',', open);
    if (firstComma == std::string_view::npos)
        return 0;
    size_t secondComma = text.find(',', firstComma + 1);
    if (secondComma == std::string_view::npos)
        return 0;
    // Each piece runs on to the end of the text, so this relies on StrX_atoi stopping at the comma
    // or parenthesis.
    return makeColor(StrX_atoi(text.substr(open + 1)), StrX_atoi(text.substr(firstComma + 1)),
                     StrX_atoi(text.substr(secondComma + 1)));
}

// Unpacks in the order makeColor packs, so 0x0099FF gives "rgb(255,153,0)", a form
// StrX_getColorValue reads. Bits above the lowest 24 are ignored.
std::string StrX_getColorText(StrX_Color colour) {
    char text[48];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", static_cast<int>(colour & 0xFF),
                  static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF));
    return text;
}
