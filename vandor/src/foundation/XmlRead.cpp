/*
 * Steps through XML by letting the tag parser and the text functions share one window over the
 * file. XmlRead_next finds an item and records where it begins; the content functions then seek to
 * that position and read on from there. They move the shared read position, so the next step first
 * returns to the place the parser saved. A reader must be opened before it is stepped, and content
 * is read while its item is current.
 */
#include "XmlRead.h"

#include "StrX.h"

namespace {

// Shared end of both ways of opening. The parser is given the address of the reader's own text, so
// the reader must stay where it is in memory.
void startParsing(XmlRead* reader) {
    TextRead_setMbMap(&reader->text);
    TagParse_init(&reader->parser, &reader->text);
    reader->itemPos = TextRead_Pos{};
    reader->isText = false;
}

} // namespace

void XmlRead_open(XmlRead* reader, const std::string& path, size_t windowSize, size_t blockSize) {
    TextRead_open(&reader->text, path, windowSize, blockSize);
    startParsing(reader);
}

void XmlRead_openStream(XmlRead* reader, std::FILE* file, size_t windowSize, size_t blockSize) {
    TextRead_openStream(&reader->text, file, windowSize, blockSize);
    startParsing(reader);
}

void XmlRead_close(XmlRead* reader) {
    TextRead_close(&reader->text);
}

bool XmlRead_next(XmlRead* reader) {
    TextRead* text = &reader->text;
    reader->isText = false;
    // Undoes reading done by XmlRead_getText or XmlRead_getComment since the last step.
    TextRead_restore(text, reader->parser.saved);
    if (TextRead_fetch(text, 1) == nullptr)
        return false;
    for (;;) {
        TextRead_Pos searchStart = TextRead_getPos(text);
        int result = TagParse_next(&reader->parser);
        // Behind a tag, white space alone is no item: in "<a>  <b>" the blanks are skipped and the
        // loop goes on to "<b>", while in "<a> x" the text item begins at the "x".
        if (result == TagParse_AfterTag) {
            const char* p = TextRead_skipWhile(text, " \t\r\n");
            if (p == nullptr)
                return false;
            if (*p != '<') {
                reader->isText = true;
                reader->itemPos = TextRead_getPos(text);
                return true;
            }
            continue;
        }
        if (result == TagParse_Tag) {
            reader->itemPos = searchStart;
            return true;
        }
        TextRead_restore(text, reader->parser.saved);
        if (TextRead_fetch(text, 1) == nullptr)
            return false;
    }
}

int XmlRead_getTagType(const XmlRead* reader) {
    const std::string& name = reader->parser.name;
    // This test comes first because a text item still has the name and closing mark of the tag
    // before it.
    if (reader->isText)
        return XmlRead_Text;
    if (reader->parser.closing != 0)
        return XmlRead_EmptyTag;
    if (!name.empty() && name[0] == '/')
        return XmlRead_EndTag;
    if (!name.empty() && name[0] == '!')
        return XmlRead_EmptyTag;
    return XmlRead_StartTag;
}

const std::string& XmlRead_getTagName(const XmlRead* reader) {
    return reader->parser.name;
}

const char* XmlRead_getAttr(const XmlRead* reader, std::string_view name) {
    return TagParse_getAttr(&reader->parser, name);
}

std::string XmlRead_getText(XmlRead* reader, size_t skip) {
    TextRead* text = &reader->text;
    // Seeking from the item's start makes repeated calls return the same text.
    TextRead_seekSkip(text, reader->itemPos, skip);
    std::string out;
    while (const char* p = TextRead_fetch(text, 1)) {
        // A "<" byte that is the trail byte of a multi-byte character belongs to the text and does
        // not end it.
        if (*p == '<' && !TextRead_isTrail(text))
            break;
        out += *p;
        TextRead_skip(text, 1);
    }
    return StrX_trim(out);
}

std::string XmlRead_getComment(XmlRead* reader) {
    TextRead* text = &reader->text;
    // Steps over the four bytes of "<!--".
    TextRead_seekSkip(text, reader->itemPos, 4);
    std::string out;
    while (const char* p = TextRead_fetch(text, 3)) {
        // Three bytes are looked at but one is consumed, so the end mark is found at any offset:
        // "a--->" gives "a-".
        if (p[0] == '-' && p[1] == '-' && p[2] == '>')
            break;
        out += *p;
        TextRead_skip(text, 1);
    }
    return out;
}
