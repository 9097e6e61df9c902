/*
 * Walks through markup with a TextRead and reports one step per call. Text in front of a tag costs
 * a step that only moves the reader to the next "<"; the following call parses the tag, and the
 * one after that reports the step behind it. Parser and caller share the reader's position: the
 * caller may move it forward between calls, but a position before the saved one is refused. The
 * end of the data has no result of its own, so the caller must notice it from the reader.
 */
#include "TagParse.h"

#include "StrX.h"

namespace {

constexpr std::string_view whiteSpace = " \t\r\n";
// "/" is not in this set, so an unquoted value such as a path keeps its slashes.
constexpr std::string_view attributeDelimiters = " =>\r\n\t";

// Looks at p[1] as well, so callers fetch two bytes. A "/" not followed by ">" is part of the
// name: "</td>" gives "/td", while "<br/>" gives "br".
bool isNameEnd(const char* p) {
    return whiteSpace.find(*p) != std::string_view::npos || *p == '>' ||
           ((*p == '/' || *p == '?') && p[1] == '>');
}

// The tag name ends at white space, at ">" and at the "/" or "?" of "/>" and "?>".
std::string readName(TextRead* reader) {
    std::string name;
    // Fetches anew for each byte, because a fetch may shift the window and make the old pointer
    // stale.
    while (const char* p = TextRead_fetch(reader, 2)) {
        if (isNameEnd(p))
            break;
        name += *p;
        TextRead_skip(reader, 1);
    }
    return name;
}

bool canStartName(unsigned char c) {
    return StrX_isAsciiAlpha(c) || c == '/' || c == '!' || c == '?';
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    std::string x, y;
    StrX_cpyLower(x, a);
    StrX_cpyLower(y, b);
    return x == y;
}

// However it stops, the reader is left on the closing ">" or at the end of the data, which is
// where TagParse_next goes on.
void parseAttributes(TagParse* parser) {
    TextRead* reader = parser->reader;
    TextRead_skipWhile(reader, whiteSpace);
    while (const char* p = TextRead_fetch(reader, 2)) {
        if (*p == '>')
            break;
        if ((*p == '/' || *p == '?') && p[1] == '>') {
            parser->closing = *p;
            TextRead_skip(reader, 1);
            break;
        }
        // Something that cannot be an attribute name ends the parsing; the attributes found so far
        // are kept.
        if (!StrX_isAsciiAlpha(static_cast<unsigned char>(*p))) {
            TextRead_findChar(reader, ">", 0);
            break;
        }
        std::string name, value;
        // The first byte is a letter and no delimiter, so every round moves the reader on.
        TextRead_readToken(reader, name, attributeDelimiters, true);
        StrX_cpyLower(name, name);
        p = TextRead_skipWhile(reader, whiteSpace);
        if (p == nullptr || *p == '>')
            break;
        // Blanks are allowed on both sides of "=". Without "=" the value stays empty.
        if (*p == '=') {
            TextRead_skip(reader, 1);
            TextRead_skipWhile(reader, whiteSpace);
            TextRead_readToken(reader, value, attributeDelimiters, true);
        }
        parser->attributes.emplace_back(std::move(name), std::move(value));
        TextRead_skipWhile(reader, whiteSpace);
    }
}

} // namespace

// Call this with the reader already at the starting point, since that becomes the earliest
// position accepted.
void TagParse_init(TagParse* parser, TextRead* reader) {
    *parser = TagParse{};
    parser->reader = reader;
    parser->saved = TextRead_getPos(reader);
}

int TagParse_next(TagParse* parser) {
    TextRead* reader = parser->reader;
    TextRead_Pos start = TextRead_getPos(reader);
    if (start.offset < parser->saved.offset)
        return parser->result = TagParse_BeforeSaved;
    // The reader is not moved in this step.
    if (parser->pending) {
        parser->pending = false;
        return parser->result = TagParse_AfterTag;
    }
    const char* p = TextRead_findChar(reader, "<", 0);
    // For "ab<c>" the first call stops here with the reader on the "<" at offset 2, and the second
    // call parses the tag.
    if (p == nullptr || reader->pos != start.offset) {
        parser->saved = TextRead_getPos(reader);
        return parser->result = TagParse_NoTagHere;
    }
    TextRead_skip(reader, 1);
    TextRead_Pos afterOpen = TextRead_getPos(reader);
    // Only the first byte decides whether a tag starts here. Deciding before the name is read keeps the
    // reader from running through the rest of the file for every stray "<".
    const char* first = TextRead_fetch(reader, 1);
    if (first == nullptr || !canStartName(static_cast<unsigned char>(*first))) {
        // Not a tag: the search goes on behind this "<".
        parser->saved = afterOpen;
        return parser->result = TagParse_NoTagHere;
    }
    // Cleared only now, so the attributes of the last tag remain readable during its following
    // step.
    parser->attributes.clear();
    parser->closing = 0;
    StrX_cpyLower(parser->name, readName(reader));
    const std::string& name = parser->name;
    if (name.empty()) {
        // "</>" or "<?>": the name ended at its first byte.
        TextRead_restore(reader, afterOpen);
        parser->saved = afterOpen;
        return parser->result = TagParse_NoTagHere;
    }
    if (name.rfind("!--", 0) == 0) {
        // A comment ends at the first "-->" behind its "<!--", whatever stands in between.
        parser->name = "!--";
        // Reading the name may have run into the comment: "<!--x-->" gives "!--x--". Going back to
        // just behind "<!--" lets the search see the whole "-->".
        TextRead_seekSkip(reader, afterOpen, 3);
        // Offset 2 puts the reader on the ">" of "-->", as parseAttributes does. An unclosed
        // comment runs to the end of the data.
        TextRead_findString(reader, "-->", 2, false);
    } else {
        parseAttributes(parser);
    }
    // A tag cut off by the end of the data has no ">" and is still reported.
    if (const char* end = TextRead_fetch(reader, 1); end && *end == '>')
        TextRead_skip(reader, 1);
    parser->saved = TextRead_getPos(reader);
    parser->pending = true;
    return parser->result = TagParse_Tag;
}

// The first of several equal names wins. An attribute without a value gives an empty string, not
// null. The pointer belongs to the parser and is good only until the attributes are cleared for
// another tag.
const char* TagParse_getAttr(const TagParse* parser, std::string_view name) {
    for (const auto& [attribute, value] : parser->attributes)
        if (sameIgnoringCase(attribute, name))
            return value.c_str();
    return nullptr;
}
