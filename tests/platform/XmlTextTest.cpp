/*
 * Runs one table of texts through the three escaping forms: text leaves both quotes alone,
 * attributes escape the double quote, and HTML escapes the single quote too. An ampersand is
 * escaped even where it already begins an entity.
 */
#include "XmlText.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlText, EachFormEscapesItsOwnCharacters) {
    const struct {
        std::string_view text;
        const char* asText;
        const char* asAttribute;
        const char* asHtml;
    } cases[] = {
        {"", "", "", ""},
        {"plain", "plain", "plain", "plain"},
        {"a<b && c>d", "a&lt;b &amp;&amp; c&gt;d", "a&lt;b &amp;&amp; c&gt;d", "a&lt;b &amp;&amp; c&gt;d"},
        {"S1|\"x\" & 'y'", "S1|\"x\" &amp; 'y'", "S1|&quot;x&quot; &amp; 'y'",
         "S1|&quot;x&quot; &amp; &#39;y&#39;"},
        {"&amp;", "&amp;amp;", "&amp;amp;", "&amp;amp;"},
        {"<>", "&lt;&gt;", "&lt;&gt;", "&lt;&gt;"},
        // UTF-8 and other bytes pass unchanged.
        {"\xe6\xad\xa3\t\n", "\xe6\xad\xa3\t\n", "\xe6\xad\xa3\t\n", "\xe6\xad\xa3\t\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(XmlText::escapeText(c.text), c.asText);
        EXPECT_EQ(XmlText::escapeAttribute(c.text), c.asAttribute);
        EXPECT_EQ(XmlText::escapeHtml(c.text), c.asHtml);
    }
    // The explicit lengths carry the null byte inside the text: three bytes become six, as "<"
    // grows to four.
    EXPECT_EQ(XmlText::escapeText(std::string_view("a\0<", 3)), std::string("a\0&lt;", 6));
}
