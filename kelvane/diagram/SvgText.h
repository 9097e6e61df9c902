// Texts on their way into an SVG document, which is UTF-8: model texts are in the ANSI code page.
#pragma once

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
