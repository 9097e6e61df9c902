#include "editor/FontFamilies.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cctype>
#include <unordered_map>

namespace {

struct Mapping {
    const char* key; // the name without blanks and hyphens, full-width letters made ASCII, lower case
    const char* installed;
};

// The IPA fonts are drawn to the metrics of the MS fonts: the same advance for the same text.
const Mapping mappings[] = {
    {"msmincho", "IPAMincho"},      {"ms明朝", "IPAMincho"},       {"mspmincho", "IPAPMincho"},
    {"msp明朝", "IPAPMincho"},      {"msgothic", "IPAGothic"},     {"msゴシック", "IPAGothic"},
    {"mspgothic", "IPAPGothic"},    {"mspゴシック", "IPAPGothic"}, {"msuigothic", "IPAPGothic"},
    {"msuiゴシック", "IPAPGothic"},
};

// Full-width ASCII (U+FF01-U+FF5E) and the ideographic space become their half-width forms.
std::string key(const std::string& face) {
    const QString wide = QString::fromUtf8(face);
    std::string out;
    for (QChar c : wide) {
        char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = char16_t(u - 0xFEE0);
        if (u == 0x3000 || u == ' ' || u == '-' || u == '_')
            continue;
        if (u < 0x80)
            out += char(std::tolower(int(u)));
        else
            out += QString(QChar(u)).toStdString();
    }
    return out;
}

} // namespace

std::string FontFamilies_installed(const std::string& face) {
    // Every text drawn asks; a drawing uses few faces.
    thread_local std::unordered_map<std::string, std::string> known;
    auto found = known.find(face);
    if (found != known.end())
        return found->second;
    std::string installed = face;
    const std::string wanted = key(face);
    for (const Mapping& mapping : mappings)
        if (wanted == mapping.key)
            installed = mapping.installed;
    known.emplace(face, installed);
    return installed;
}

void FontFamilies_installSubstitutions() {
    const char* const windowsNames[] = {"MS Mincho",       "MS PMincho", "MS Gothic",   "MS PGothic",
                                        "MS UI Gothic",    "ＭＳ 明朝",  "ＭＳ Ｐ明朝", "ＭＳ ゴシック",
                                        "ＭＳ Ｐゴシック", "ＭＳ明朝",   "MS-Mincho",   "MS-PMincho",
                                        "MS-Gothic",       "MS-PGothic"};
    for (const char* name : windowsNames) {
        const QString family = QString::fromUtf8(name);
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitution(family, QString::fromStdString(FontFamilies_installed(name)));
    }
}
