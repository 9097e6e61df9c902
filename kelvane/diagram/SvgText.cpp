#include "diagram/SvgText.h"

#include "CodePage.h"
#include "driver/TextServices.h"

std::string svgUtf8(std::string_view text) {
    if (text.empty())
        return std::string();
    if (std::optional<std::string> converted = ansiToUtf8(text))
        return *converted;
    return CodePage::sanitizeUtf8(text);
}

std::string svgAttribute(std::string_view text) {
    std::string out;
    for (char c : svgUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
