// The box group of a constant: white for an extracted constant (whose identifier the group id carries)
// and for string literals, yellow for every other constant.
#pragma once

#include "diagram/SvgText.h"
#include "diagram/SvgWriter.h"
#include <string>
#include <string_view>

class KoObject;

enum class ConstantFill { White, Yellow };

// Writes the group with the node's element id (followed by "|", "n" or "p" and the identifier when
// `constantIdentifier` is not empty), the box, the centred `boxText` (a text of the ANSI code page, escaped
// for XML and converted to UTF-8 as it is written) and the caption.
SvgWriter& drawConstantBox(SvgWriter& os, KoObject& node, ConstantFill fill, SvgEscapedText boxText,
                           const std::string& constantIdentifier, bool negative);

// The same for an integer or floating constant: white with an identifier, else yellow; `boxText` is the
// plain text of the ANSI code page.
SvgWriter& drawConstantBox(SvgWriter& os, KoObject& node, std::string_view boxText,
                           const std::string& constantIdentifier, bool negative);
