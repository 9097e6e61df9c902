// Texts on their way into an SVG document, which is UTF-8: model texts are in the ANSI code page.
#pragma once

#include <string>
#include <string_view>

// The text as valid UTF-8: converted from the ANSI code page, bytes that cannot be converted replaced.
std::string svgUtf8(std::string_view text);

// An attribute value: valid UTF-8 with "&", "<", ">" and '"' written as entities.
std::string svgAttribute(std::string_view text);
