// Helpers for writing SVG text: printf-style appending and escaping of attribute values and text content.
#pragma once

#include <string>
#include <string_view>

void SvgOut_printf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// An attribute value inside double quotes: &, <, > and " become entities.
std::string SvgOut_escapeAttribute(std::string_view value);
// Element text: & becomes &amp;, then > &gt;, then < &lt;.
std::string SvgOut_escapeText(std::string_view text);
