// Text conversions the code model calls while it writes diagrams.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text converted from the ANSI code page to valid UTF-8; nothing for an empty text or when the text
// cannot be converted.
std::optional<std::string> ansiToUtf8(std::string_view text);

// The text with "&", "<" and ">" written as entities; every other byte, multibyte characters included,
// is copied unchanged.
std::string escapeXml(std::string_view text);
