#include "diagram/SvgText.h"

#include "CodePage.h"
#include "XmlText.h"
#include "common/TextServices.h"
#include "expressions/ExpressionText.h"

std::string svgUtf8(std::string_view text) {
    if (text.empty())
        return std::string();
    // Under a UTF-8 code page the conversion keeps valid text as it is; most of a diagram's texts are
    // plain ASCII, which needs no conversion object and no copies.
    static const bool utf8CodePage = CodePage::ansiCharset() == "UTF-8";
    if (utf8CodePage) {
        bool ascii = true;
        for (char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        return ascii ? std::string(text) : CodePage::sanitizeUtf8(text);
    }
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
