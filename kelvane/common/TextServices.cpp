#include "common/TextServices.h"

#include "CodePage.h"
#include "XmlText.h"

std::optional<std::string> ansiToUtf8(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::optional<std::string> converted = CodePage::ansiToUtf8(text);
    if (!converted || converted->empty())
        return std::nullopt;
    // Under a UTF-8 locale nothing is converted, so stray bytes are replaced here as the system's own
    // conversion does; the result is always valid UTF-8.
    return CodePage::sanitizeUtf8(*converted);
}

std::string escapeXml(std::string_view text) {
    return XmlText::escapeText(text);
}
