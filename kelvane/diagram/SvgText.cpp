/*
 * Turns model texts into UTF-8 for an SVG document, escaping them where needed. The stream
 * operators test each text first: one that passes as it is goes straight into the writer, and any
 * other takes the string-making conversions.
 */
#include "diagram/SvgText.h"

#include "CodePage.h"
#include "XmlText.h"
#include "common/TextServices.h"
#include "expressions/ExpressionText.h"

namespace {

bool utf8CodePage() {
    // Asked once, at the first call; the answer then holds for the rest of the run.
    static const bool utf8 = CodePage::ansiCharset() == "UTF-8";
    return utf8;
}

bool ascii(std::string_view text) {
    // Gathers the bits of all bytes: one byte of 0x80 or above is enough to set the top bit. An
    // empty text leaves 0 and counts as ASCII.
    unsigned char any = 0;
    for (char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

} // namespace

std::string svgUtf8(std::string_view text) {
    if (text.empty())
        return std::string();
    // Under a UTF-8 code page the conversion keeps valid text as it is; most of a diagram's texts are
    // plain ASCII, which needs no conversion object and no copies.
    if (utf8CodePage())
        return ascii(text) ? std::string(text) : CodePage::sanitizeUtf8(text);
    // If the conversion fails, the original bytes are sanitised instead, so the caller still gets
    // a text.
    if (std::optional<std::string> converted = ansiToUtf8(text))
        return *converted;
    return CodePage::sanitizeUtf8(text);
}

std::string svgAttribute(std::string_view text) {
    return XmlText::escapeAttribute(svgUtf8(text));
}

std::string svgText(std::string_view text) {
    return svgUtf8(escapeXml(text));
}

std::string svgCText(KoExpression* expression) {
    return svgText(cText(expression));
}

bool svgPassesAsIs(std::string_view text) {
    return utf8CodePage() && ascii(text);
}

SvgWriter& operator<<(SvgWriter& os, SvgUtf8 text) {
    if (svgPassesAsIs(text.text))
        return os << text.text;
    return os << svgUtf8(text.text);
}

SvgWriter& operator<<(SvgWriter& os, SvgAttributeValue text) {
    if (svgPassesAsIs(text.text))
        return os.appendEscaped(text.text, true);
    return os << svgAttribute(text.text);
}

SvgWriter& operator<<(SvgWriter& os, SvgEscapedText text) {
    if (svgPassesAsIs(text.text))
        return os.appendEscaped(text.text, false);
    return os << svgText(text.text);
}
