/*
 * Turns the parser's calls, replayed in order by ParsedDiagram::applyTo, into numbered tag records
 * of the conversion, and hands them on whenever a group closes. The element under way is the
 * record at svg_tag_cnt: startElement writes its tag, setAttribute chooses the fields to fill by
 * that tag, and the open and close calls move the count on. An outermost group clears the records
 * when it starts, and its end tag passes the model to the handler. Comments bypass the records:
 * they are split into fields and reported as declarations or initialisers.
 */
#include "reading/TagRecords.h"
#include "reading/FileScopeValues.h"

#include "conversion/Conversion.h"
#include "conversion/DiagramGroupHandler.h"
#include "conversion/ElementModel.h"
#include "DiagramComments.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Whether `text` is `literal`, compared at the literal's fixed length, which the compiler compares in place:
// every attribute of every element is told apart by these.
template <size_t N>
bool is(std::string_view text, const char (&literal)[N]) {
    // The size is tested first, so memcmp never reads past the end of a shorter text; N - 1 leaves
    // out the literal's closing zero.
    return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

TagRecord& current(Conversion& model) {
    return model.tagRecord(model.svg_tag_cnt);
}

// Gives '\0' once the text is used up and leaves pos there, so an id cut short can still be read
// field by field.
char readChar(std::string_view text, size_t& pos) {
    return pos < text.size() ? text[pos++] : '\0';
}

void skipChar(std::string_view text, size_t& pos) {
    if (pos < text.size())
        ++pos;
}

// An attribute not named here leaves the record as it was; the setters below do the same.
void setRectAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (is(name, "x"))
        r.x = numberAttribute(value);
    else if (is(name, "y"))
        r.y = numberAttribute(value);
    else if (is(name, "width"))
        r.width = numberAttribute(value);
    else if (is(name, "height"))
        r.height = numberAttribute(value);
    else if (is(name, "style"))
        r.style = value;
}

void setPolygonAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (is(name, "points"))
        r.points = value;
}

void setEllipseAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (is(name, "cx"))
        r.cx = numberAttribute(value);
    else if (is(name, "cy"))
        r.cy = numberAttribute(value);
    else if (is(name, "rx"))
        r.rx = numberAttribute(value);
    else if (is(name, "ry"))
        r.ry = numberAttribute(value);
}

void setLineAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (is(name, "x1"))
        r.x1 = numberAttribute(value);
    else if (is(name, "y1"))
        r.y1 = numberAttribute(value);
    else if (is(name, "x2"))
        r.x2 = numberAttribute(value);
    else if (is(name, "y2"))
        r.y2 = numberAttribute(value);
}

void setLinkAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (is(name, "xlink:href"))
        r.href = value;
}

} // namespace

void parseElementId(TagRecord& r, std::string_view id) {
    // A link id and any other id fill different fields, so those of an earlier id must go first.
    r.clearIdFields();
    size_t pos = 0;
    // A first letter 'L' alone marks a link, so no other kind can use it. Separators are skipped
    // without being checked: "L3B1|0|2B4|1|0" gives link 3 from B1, side 0, port 2, to B4, side 1,
    // port 0.
    if (!id.empty() && id[0] == 'L') {
        r.link_kind = readChar(id, pos);
        r.link_no = readDiagramNumber(id, pos);
        r.src_kind = readChar(id, pos);
        r.src_no = readDiagramNumber(id, pos);
        skipChar(id, pos);
        r.src_side = readDiagramNumber(id, pos);
        skipChar(id, pos);
        r.src_port = readDiagramNumber(id, pos);
        r.dst_kind = readChar(id, pos);
        r.dst_no = readDiagramNumber(id, pos);
        skipChar(id, pos);
        r.dst_side = readDiagramNumber(id, pos);
        skipChar(id, pos);
        r.dst_port = readDiagramNumber(id, pos);
    } else {
        r.kind = readChar(id, pos);
        r.number = readDiagramNumber(id, pos);
        for (int32_t* field : {&r.inputs, &r.outputs, &r.cell_w, &r.cell_h, &r.grid_x, &r.grid_y}) {
            skipChar(id, pos);
            *field = readDiagramNumber(id, pos);
        }
        skipChar(id, pos);
        size_t bar = id.find('|', pos);
        // An id without its second "|" names a source file and no line.
        r.source_file = std::string(id.substr(
            std::min(pos, id.size()), bar == std::string_view::npos ? std::string_view::npos : bar - pos));
        if (bar != std::string_view::npos) {
            pos = bar + 1;
            r.source_line = readDiagramNumber(id, pos);
        }
    }
}

void startElement(Conversion& model, std::string_view name) {
    if (is(name, "g")) {
        // A new outermost group starts from empty records, so that nothing of an earlier group is taken
        // for part of this one (a missing caption, a text line of a comment).
        if (model.groupDepth == 0)
            model.clearTagRecords();
        // A nested group also counts from 0 again, but without clearing, so it writes over the
        // records of the group around it.
        model.svg_tag_cnt = 0;
    }
    current(model).tag = name;
}

void setAttribute(Conversion& model, std::string_view name, std::string_view value) {
    TagRecord& r = current(model);
    if (is(r.tag, "g")) {
        if (is(name, "id")) {
            parseElementId(r, value);
            // Every element built from the group shares the text; it seldom changes from group to group.
            if (model.current_source_file != r.source_file)
                model.current_source_file = r.source_file;
        }
    } else if (is(r.tag, "rect")) {
        setRectAttribute(r, name, value);
    } else if (is(r.tag, "polygon")) {
        setPolygonAttribute(r, name, value);
    } else if (is(r.tag, "ellipse")) {
        setEllipseAttribute(r, name, value);
    } else if (is(r.tag, "line")) {
        setLineAttribute(r, name, value);
    } else if (is(r.tag, "a")) {
        setLinkAttribute(r, name, value);
    } else if (is(r.tag, "text")) {
        // Where a text stands tells which label it is drawn beside.
        if (is(name, "x"))
            r.x = numberAttribute(value);
        else if (is(name, "y"))
            r.y = numberAttribute(value);
    }
}

void setElementText(Conversion& model, std::string_view text) {
    current(model).text = text;
}

// A group or link gives up its record on opening, as its children need their own; other elements
// keep theirs until the end tag, so that their text lands in it. In a group holding a link around
// one empty rect, the group has record 0, the link 1 and the rect 2.
void openElement(Conversion& model, std::string_view name) {
    if (is(name, "g"))
        ++model.groupDepth;
    if (is(name, "g") || is(name, "a"))
        ++model.svg_tag_cnt;
}

// An empty element gets no closeElement call, so the count moves on here.
void closeEmptyElement(Conversion& model) {
    ++model.svg_tag_cnt;
}

void closeElement(Conversion& model, DiagramGroupHandler& handler, std::string_view name) {
    if (!is(name, "g")) {
        ++model.svg_tag_cnt;
        return;
    }
    // The parser counts end tags without comparing names, so a "g" may close another element; the
    // test keeps the depth from falling below 0. The depth drops before the handler runs, which
    // therefore sees 0 for an outermost group.
    if (model.groupDepth > 0)
        --model.groupDepth;
    handler.groupClosed(model);
}

void handleComment(Conversion& model, DiagramGroupHandler& handler, std::string_view text) {
    std::string plain = replaceAll(text, "--", "");
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= plain.size()) {
        size_t comma = plain.find(',', start);
        if (comma == std::string::npos)
            comma = plain.size();
        // Empty fields are dropped and later ones move up: "a,,b" gives two fields, a and b.
        if (comma > start)
            fields.push_back(plain.substr(start, comma - start));
        // After the last field comma is plain.size(), so start passes the end and the loop stops;
        // npos + 1 would wrap to 0 and start over.
        start = comma + 1;
    }
    if (fields.size() >= 4 && fields[0] == DiagramComments::declare) {
        // A diagram from before the dimensions were given has none: its arrays are kept as they were.
        const std::string dimensions = fields.size() >= 5 ? fields[4] : std::string();
        // Empty both when no dimensions were given and when the array's shape has no zero value;
        // "[3]" gives "zeros(1,3)".
        const std::string zeroValue =
            dimensions.empty() ? std::string() : fileScopeZeroValue(dimensions, "").value_or(std::string());
        handler.variableDeclared(model, fields[3], fields[1], fields[2], dimensions, zeroValue);
    } else if (fields.size() >= 2 && fields[0] == DiagramComments::initialized) {
        handler.initialiserClosed(model, fields[1]);
    } else {
        // Any other comment, also a declaration with fewer than four fields, ends the wait for an
        // initialiser.
        model.initialiserMayFollow = false;
    }
}
