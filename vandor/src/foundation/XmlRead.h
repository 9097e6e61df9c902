// Walks an XML file item by item without loading it whole: start tags, end tags, empty-element tags
// (and declarations and comments), and the character data behind a tag.
#pragma once

#include "TagParse.h"
#include "TextRead.h"

#include <string>
#include <string_view>

// Item kinds.
inline constexpr int XmlRead_StartTag = 1;
inline constexpr int XmlRead_EndTag = 2;   // its name begins with "/"
inline constexpr int XmlRead_EmptyTag = 3; // closed by "/>" or "?>", or a name beginning with "!"
inline constexpr int XmlRead_Text = 4;     // the character data behind the current tag

struct XmlRead {
    TextRead text;
    TagParse parser;
    TextRead_Pos itemPos; // where the current item begins
    bool isText = false;

    XmlRead() = default;
    XmlRead(const XmlRead&) = delete; // the parser points at `text`
    XmlRead& operator=(const XmlRead&) = delete;
};

// Opens a file; the window holds (windowSize - 1) / blockSize whole blocks.
void XmlRead_open(XmlRead* reader, const std::string& path, size_t windowSize = 1024, size_t blockSize = 256);
// The same for a stream the caller opened; the reader owns it from here on.
void XmlRead_openStream(XmlRead* reader, std::FILE* file, size_t windowSize = 1024, size_t blockSize = 256);
void XmlRead_close(XmlRead* reader);
// Moves to the next item; false at the end of the file.
bool XmlRead_next(XmlRead* reader);
int XmlRead_getTagType(const XmlRead* reader);
// The lower-cased name of the current tag ("svg", "/g", "?xml", "!--"); a text item keeps its tag's name.
const std::string& XmlRead_getTagName(const XmlRead* reader);
// The value of the attribute of that name (compared without regard to case); null when the tag has none.
const char* XmlRead_getAttr(const XmlRead* reader, std::string_view name);
// The character data from the current item's position plus `skip` bytes up to the next "<", without
// leading and trailing white space.
std::string XmlRead_getText(XmlRead* reader, size_t skip);
// The text of the current comment item ("!--") between "<!--" and "-->", as it stands; up to the end of
// the file when the comment is not closed.
std::string XmlRead_getComment(XmlRead* reader);
