// Texts on their way into an SVG document, which is UTF-8: model texts are in the ANSI code page.
#pragma once

#include "diagram/SvgWriter.h"

#include <string>
#include <string_view>

class KoExpression;

// The text as valid UTF-8: converted from the ANSI code page, bytes that cannot be converted replaced.
std::string svgUtf8(std::string_view text);

// An attribute value: valid UTF-8 with "&", "<", ">" and '"' written as entities.
std::string svgAttribute(std::string_view text);

// A text of the ANSI code page escaped for XML and converted to UTF-8.
std::string svgText(std::string_view text);
// The C text as a diagram shows it: escaped for XML and in UTF-8. C text is printed plain everywhere and
// escaped only where it enters a diagram (here and in the table boxes' value cells), so printing has no
// mode.
std::string svgCText(KoExpression* expression);

// The same texts appended to a document as it is drawn. Nearly every text of a diagram is plain ASCII
// under a UTF-8 code page, which is copied or escaped in place with no string made on the way; any other
// text takes the conversions above.
struct SvgUtf8 {
    std::string_view text;
};
struct SvgAttributeValue {
    std::string_view text;
};
struct SvgEscapedText {
    std::string_view text;
};
SvgWriter& operator<<(SvgWriter& os, SvgUtf8 text);
SvgWriter& operator<<(SvgWriter& os, SvgAttributeValue text);
SvgWriter& operator<<(SvgWriter& os, SvgEscapedText text);

// Whether the text enters a document as it is, escaping aside: ASCII under a UTF-8 code page.
bool svgPassesAsIs(std::string_view text);
