/*
 * Both conversions pass through UTF-8; when the code page cannot convert, the text still comes
 * back, as UTF-8, instead of being lost.
 */
#include "mfc/QtText.h"

#include "CodePage.h"

QString fromAnsi(std::string_view text) {
    std::string utf8 = CodePage::ansiToUtf8(text).value_or(CodePage::sanitizeUtf8(text));
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toAnsi(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::string_view view(utf8.constData(), size_t(utf8.size()));
    return CodePage::utf8ToAnsi(view).value_or(std::string(view));
}
