/*
 * Checks the pull reader for XML and SVG by turning each item into one line of text and comparing
 * lists of such lines. The path is the same in most tests: write or find a file, open a reader on
 * it with a window and a block size, call XmlRead_next until it returns false, then close the
 * reader. Running the same input with small windows shows that the items do not depend on where
 * the buffer ends. The remaining tests bound the bytes read for malformed files and compare the
 * items of real diagrams with plain text searches.
 */
#include "FoundationTest.h"

#include "XmlRead.h"

#include <algorithm>

namespace {

using XmlReadTest = FoundationTest;

// One item as a line of text: kind, name, then the attributes (or the character data of a text item).
std::string describe(XmlRead* reader) {
    // The kinds seen in the expected lines are 1 for a start tag, 2 for an end tag, 3 for a
    // self-closed tag, comment or declaration, and 4 for character data. A text item carries the
    // name of the tag before it, so <a>kept gives "4 a: kept".
    int kind = XmlRead_getTagType(reader);
    std::string line = std::to_string(kind) + " " + XmlRead_getTagName(reader);
    if (kind == XmlRead_Text)
        return line + ": " + XmlRead_getText(reader, 0);
    for (const auto& [name, value] : reader->parser.attributes)
        line += " " + name + "=" + value;
    return line;
}

// Each item is described before the next XmlRead_next call, since the reader holds one current
// item at a time. The defaults are used where the window size is not the point of a test.
std::vector<std::string> readItems(const std::string& path, size_t windowSize = 1024,
                                   size_t blockSize = 256) {
    XmlRead reader;
    XmlRead_open(&reader, path, windowSize, blockSize);
    std::vector<std::string> items;
    while (XmlRead_next(&reader))
        items.push_back(describe(&reader));
    XmlRead_close(&reader);
    return items;
}

class XmlTextTest : public XmlReadTest {
protected:
    std::vector<std::string> itemsOf(const std::string& text) {
        return readItems(folder.write("t.xml", text));
    }

    TempFolder folder{"xmlread"};
};

size_t countOf(const std::string& text, const std::string& key) {
    size_t count = 0;
    // The search goes on one byte behind the last hit, so overlapping hits would count too; the
    // tag keys used here cannot overlap.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        ++count;
    return count;
}

// Text elements whose character data begins right behind the start tag.
size_t countTextsWithData(const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("<text "); at != std::string::npos; at = text.find("<text ", at + 1)) {
        // Takes the first '>' as the end of the tag, so this works only for files whose text
        // attributes hold no '>'. A following '<' means that there is no character data.
        size_t close = text.find('>', at);
        if (close != std::string::npos && close + 1 < text.size() && text[close + 1] != '<')
            ++count;
    }
    return count;
}

} // namespace

TEST_F(XmlTextTest, TagsAttributesAndCharacterData) {
    // Some results are less obvious. An unquoted value takes the slash with it, so <rect x=1/> is
    // a start tag with x=1/. Names turn to lower case but values do not. Blank text between tags
    // gives no item, and other text loses its outer blanks. A '<' before a blank ends the text, so
    // of "1 < 2" only the 1 remains. A last attribute without a value is dropped, while one with
    // another attribute behind it is kept as empty.
    struct Case {
        std::string text;
        std::vector<std::string> items;
    } cases[] = {
        {"<rect x=\"1\" y=\"2\"/>", {"3 rect x=1 y=2"}},
        {"<rect x=1/>", {"1 rect x=1/"}},
        {"<rect x='2'>", {"1 rect x='2'"}},
        {"<text>abc</text>", {"1 text", "4 text: abc", "2 /text"}},
        {"<g>  <line/>", {"1 g", "3 line"}},
        {"<line\tx1=\"1\"\r\n/>", {"3 line x1=1"}},
        {"<g\n>", {"1 g"}},
        {"<!-- a > b -->", {"3 !--"}},
        {"<!--x--><a>kept<!--y-->", {"3 !--", "1 a", "4 a: kept", "3 !--"}},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {"3 ?xml version=1.0 encoding=UTF-8"}},
        {"<!DOCTYPE svg PUBLIC \"-//W3C\">", {"3 !doctype svg= public="}},
        {"<input checked x=\"1\">", {"1 input checked= x=1"}},
        {"<a name>", {"1 a"}},
        {"<t v=\"a\"\"b\" w=\"\">", {"1 t v=a\"\"b w="}},
        {"<t v=\"a b>c\">", {"1 t v=a b>c"}},
        {"<SVG Width=\"10\">", {"1 svg width=10"}},
        {"<t>1 < 2</t><u/>", {"1 t", "4 t: 1", "2 /t", "3 u"}},
        {"<t> spaced \r\n text </t>", {"1 t", "4 t: spaced \r\n text", "2 /t"}},
        {"<!-- never closed <a>", {"3 !--"}},
        {"<<1< <a>", {"1 a"}},
        {"</><?><b/>", {"3 b"}},
        {"no tags at all", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsOf(c.text), c.items) << c.text;
}

TEST_F(XmlTextTest, AttributeLookUpIgnoresCase) {
    XmlRead reader;
    XmlRead_open(&reader, folder.write("t.xml", "<svg width=\"10\" xlink:href=\"a.svg\">"));
    // The attributes belong to the current item, so a tag has to be read before any look-up.
    ASSERT_TRUE(XmlRead_next(&reader));
    ASSERT_NE(XmlRead_getAttr(&reader, "WIDTH"), nullptr);
    EXPECT_STREQ(XmlRead_getAttr(&reader, "WIDTH"), "10");
    EXPECT_STREQ(XmlRead_getAttr(&reader, "XLink:Href"), "a.svg");
    // A missing attribute gives a null pointer, which a caller can tell from an empty value.
    EXPECT_EQ(XmlRead_getAttr(&reader, "height"), nullptr);
    EXPECT_FALSE(XmlRead_next(&reader));
    XmlRead_close(&reader);
}

TEST_F(XmlTextTest, CommentTextsAsTheyStand) {
    // The 300 blanks and the comment of 100 letters are both longer than the window of 17 bytes,
    // so the second run has to refill in the middle of them. The comment with nothing inside gives
    // an empty text, and the unclosed one gives everything up to the end of the file.
    const std::string path = folder.write(
        "t.xml", "<!--declare,auto,int,i--><a/>\n<!-- x > y -- z\n--><!---->" + std::string(300, ' ') +
                     "<!--" + std::string(100, 'q') + "--><!-- never closed");
    for (auto [window, block] : {std::pair<size_t, size_t>{1024, 256}, {17, 8}}) {
        XmlRead reader;
        XmlRead_open(&reader, path, window, block);
        std::vector<std::string> comments;
        while (XmlRead_next(&reader))
            if (XmlRead_getTagName(&reader) == "!--")
                comments.push_back(XmlRead_getComment(&reader));
        XmlRead_close(&reader);
        EXPECT_EQ(comments, (std::vector<std::string>{"declare,auto,int,i", " x > y -- z\n", "",
                                                      std::string(100, 'q'), " never closed"}))
            << window;
    }
}

TEST_F(XmlTextTest, LongValuesAndManyAttributesAreKeptWhole) {
    // The value of 5000 bytes is far longer than the default window of 1024, so it cannot be taken
    // from one filling of the buffer.
    std::string points(5000, '7');
    std::string text = "<polygon points=\"" + points + "\"";
    for (int i = 0; i < 60; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    text += "/>";
    std::vector<std::string> items = itemsOf(text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].substr(0, 10), "3 polygon ");
    // The first extra attribute follows straight behind the last digit, which shows that the long
    // value was not cut and that the order of the file is kept.
    EXPECT_NE(items[0].find("points=" + points + " a0=0"), std::string::npos);
    EXPECT_EQ(items[0].substr(items[0].size() - 7), " a59=59");
}

// Stray "<" and unclosed tags, texts and comments: the reader reads each byte of the file a few times at
// most, whatever the window, so a large hostile file ends as fast as a diagram of its size.
TEST_F(XmlTextTest, HostileFilesAreReadInLinearTime) {
    const size_t size = 200000;
    // Appends whole pieces until the size is reached, so the text can be a little longer than
    // 200000 bytes and never ends inside a piece.
    auto repeat = [&](const std::string& piece) {
        std::string text;
        while (text.size() < size)
            text += piece;
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        // For the texts case a piece has 6 bytes, and 200000 / 6 is 33333 with a rest, so there
        // are 33334 pieces. Each gives a start tag and a text, 66668 items in all. The unclosed
        // cases swallow the rest of the file in their last item.
        size_t items;
    } cases[] = {
        {"stray <", std::string(size, '<'), 0},
        {"< and a digit", repeat("<1"), 0},
        {"< and a multibyte character", repeat("<\xe3\x81\x82"), 0},
        {"texts", repeat("<t>a<1"), 2 * (size / 6 + 1)},
        {"unclosed name", "<a" + repeat("<a"), 1},
        {"unclosed value", "<a v=\"" + repeat("<a v=\""), 1},
        {"unclosed comment", repeat("<!--<"), 1},
        {"unclosed text", "<t>" + repeat("x "), 2},
    };
    for (const Case& c : cases) {
        for (auto [window, block] : {std::pair<size_t, size_t>{1024, 256}, {65, 16}}) {
            XmlRead reader;
            XmlRead_open(&reader, folder.write("hostile.xml", c.text), window, block);
            size_t items = 0;
            // Texts are fetched as well, so whatever reading that causes falls under the limit
            // below.
            for (; XmlRead_next(&reader); ++items)
                if (XmlRead_getTagType(&reader) == XmlRead_Text)
                    XmlRead_getText(&reader, 0);
            EXPECT_EQ(items, c.items) << c.name << ", window " << window;
            // Counting bytes instead of time keeps the result independent of the machine. A file
            // of 200000 bytes may cost 800000 bytes of reading; going back to the start of an open
            // tag at each '<' would cost far more.
            EXPECT_LE(reader.text.bytesRead, 4 * static_cast<long long>(c.text.size()))
                << c.name << ", window " << window;
            XmlRead_close(&reader);
        }
    }
}

TEST_F(XmlReadTest, OwnFixtureReadsItemByItemWhateverTheWindow) {
    std::string path = fixturePath("vandor/xmlread-cases.svg");
    std::vector<std::string> items = readItems(path);
    // Asserted, not just expected, because the indexes below reach up to 20.
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[0], "3 ?xml version=1.0 encoding=UTF-8");
    EXPECT_EQ(items[1], "3 !--");
    EXPECT_EQ(items[2], "1 svg xmlns=http://www.w3.org/2000/svg xmlns:xlink=http://www.w3.org/1999/xlink "
                        "width=405 height=647");
    EXPECT_EQ(items[3], "3 !--");
    EXPECT_EQ(items[4], "1 text x=67 y=48");
    EXPECT_EQ(items[5], "4 text: after a short comment");
    EXPECT_EQ(items[6], "2 /text");
    EXPECT_EQ(items[7], "1 g id=S2l0r0w1h1x135y96|prog|0");
    EXPECT_EQ(items[8], "3 line");
    EXPECT_EQ(items[9], "3 line x1=67 y1=58 x2=67 y2=589 style=fill:none;stroke:red;stroke-width:1");
    // The points value of 1,039 bytes comes whole.
    const std::string polygon = "3 polygon style=fill:green;stroke:black;stroke-width:3 points=";
    EXPECT_EQ(items[10].substr(0, polygon.size() + 12), polygon + "100,500 103,");
    EXPECT_EQ(items[10].size(), polygon.size() + 1039);
    EXPECT_EQ(items[10].substr(items[10].size() - 8), " 487,371");
    EXPECT_EQ(items[12], "4 text: 日本語の説明 &amp; a&lt;b");
    EXPECT_EQ(items[14], "2 /g");
    EXPECT_EQ(items[15], "1 a xlink:href=prog_main_for1.svg");
    EXPECT_EQ(items[17], "4 text: for");
    EXPECT_EQ(items[19], "2 /a");
    EXPECT_EQ(items[20], "2 /svg");

    // Tags and multibyte characters crossing the window's edges read the same.
    for (size_t window : {64, 130, 513})
        EXPECT_EQ(readItems(path, window, 16), items) << window;
}

TEST_F(XmlReadTest, AnalyserDiagramsReadItemByItem) {
    for (const char* name : {"kelvane/prog_main.svg", "kelvane/prog_main_simulink.svg"}) {
        std::string path = fixturePath(name);
        // The skip leaves the whole test, so a missing first diagram means that the second is not
        // tried either.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the analyser's diagram fixtures are not there";
        std::string text = readBytes(path);
        std::vector<std::string> items = readItems(path);
        ASSERT_FALSE(items.empty()) << name;
        EXPECT_EQ(items.front(), "3 ?xml version=1.0 encoding=UTF-8") << name;
        EXPECT_EQ(items.back(), "2 /svg") << name;

        // Counts the items that start with the prefix. The blank at the end matters: "1 g "
        // matches only a g with attributes, while "1 g" also matches one without, so their
        // difference is compared with the plain <g> tags.
        auto count = [&](const std::string& prefix) {
            return static_cast<size_t>(
                std::count_if(items.begin(), items.end(),
                              [&](const std::string& item) { return item.rfind(prefix, 0) == 0; }));
        };
        EXPECT_EQ(count("1 g "), countOf(text, "<g id=")) << name;
        EXPECT_EQ(count("1 g") - count("1 g "), countOf(text, "<g>")) << name;
        EXPECT_EQ(count("2 /g"), countOf(text, "</g>")) << name;
        EXPECT_EQ(count("3 line "), countOf(text, "<line ")) << name;
        EXPECT_EQ(count("3 rect "), countOf(text, "<rect ")) << name;
        EXPECT_EQ(count("3 polygon "), countOf(text, "<polygon ")) << name;
        EXPECT_EQ(count("1 text "), countOf(text, "<text ")) << name;
        EXPECT_EQ(count("4 text: "), countTextsWithData(text)) << name;
        // A small window must give the very same list, as with the fixture above.
        EXPECT_EQ(readItems(path, 100, 32), items) << name;
    }
}

TEST_F(XmlReadTest, MissingFileIsReported) {
    XmlRead reader;
    // The error has to come from opening, before any item is asked for.
    EXPECT_EQ(reportedBy([&] { XmlRead_open(&reader, "/no/such/file.svg"); }).code, FileX_Err_CannotReadOpen);
}
