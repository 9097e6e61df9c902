#include "XmlText.h"

namespace XmlText {

namespace {

// Copies the text with each of the given special characters replaced by its entity. Runs of plain
// characters are appended whole: most texts hold no special character at all.
std::string escaped(std::string_view text, std::string_view specials) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find_first_of(specials); at != std::string_view::npos;
         at = text.find_first_of(specials, start)) {
        out.append(text, start, at - start);
        switch (text[at]) {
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
        default: // '\''
            out += "&#39;";
            break;
        }
        start = at + 1;
    }
    out.append(text, start);
    return out;
}

} // namespace

std::string escapeText(std::string_view text) {
    return escaped(text, "&<>");
}

std::string escapeAttribute(std::string_view text) {
    return escaped(text, "&<>\"");
}

std::string escapeHtml(std::string_view text) {
    return escaped(text, "&<>\"'");
}

} // namespace XmlText
