// Markup escaping shared by the programs' XML, SVG and HTML writers: the characters that would end or
// change the markup become entities; everything else, UTF-8 included, is copied as it stands.
#pragma once

#include <string>
#include <string_view>

namespace XmlText {

// For element text: & < > become &amp; &lt; &gt;.
std::string escapeText(std::string_view text);

// For an attribute value in double quotes: as escapeText, and " becomes &quot;.
std::string escapeAttribute(std::string_view text);

// For HTML text and attribute values in either quotes: as escapeAttribute, and ' becomes &#39;.
std::string escapeHtml(std::string_view text);

} // namespace XmlText
