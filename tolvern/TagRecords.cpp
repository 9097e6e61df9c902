/*
 * Turns the events of a diagram's elements into tag records and, when a group closes, hands the
 * records to the builder for that kind of group. The calls for an element come in order:
 * startElement names the record at svg_tag_cnt, setAttribute and setElementText fill it, and the
 * open and close calls move the counter on. The group itself is record 0 and its children follow
 * from 1. Attributes are routed by the tag stored in the record, so the tag has to be set first.
 * Comments take a separate path and bring declarations and initialisations.
 */
#include "TagRecords.h"

#include "BlockFactory.h"
#include "BlockGroupBuilder.h"
#include "Conversion.h"
#include "ElementModel.h"
#include "ForGroupBuilder.h"
#include "GroupRecords.h"
#include "IfGroupBuilder.h"
#include "LineGroupBuilder.h"
#include "QuestionGroupBuilder.h"
#include "Declarations.h"
#include "DiagramComments.h"
#include "SwitchGroupBuilder.h"
#include "WhileGroupBuilder.h"

#include <algorithm>
#include <climits>

namespace {

TagRecord& current(Conversion& model) {
    return model.tagRecord(model.svg_tag_cnt);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Largest number read from a diagram. Far beyond any coordinate or node number the analyser writes, and
// small enough that the builders' sums of positions and sizes never overflow.
constexpr int64_t MAX_NUMBER = 1 << 24;

// Reads the run of decimal digits at `pos` (0 when there is none) and moves past it.
int32_t readDigits(std::string_view text, size_t& pos) {
    int64_t value = 0;
    // Capping at every digit keeps the product small however long the run is, and the digits past
    // the cap are still consumed, so the next field starts at its separator. 99999999 gives
    // 16777216.
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        value = std::min<int64_t>(value * 10 + (text[pos] - '0'), MAX_NUMBER);
    return static_cast<int32_t>(value);
}

// At the end of the text this gives a null character and leaves `pos` alone, so an id that is cut
// short yields zeros for its missing fields.
char readChar(std::string_view text, size_t& pos) {
    return pos < text.size() ? text[pos++] : '\0';
}

void skipChar(std::string_view text, size_t& pos) {
    if (pos < text.size())
        ++pos;
}

// The fields of both id forms are reset together, so a record that held a link id keeps none of it
// when it takes a node id.
void clearIdFields(TagRecord& r) {
    r.kind = 0;
    r.number = r.inputs = r.outputs = r.cell_w = r.cell_h = r.grid_x = r.grid_y = 0;
    r.source_file.clear();
    r.source_line = 0;
    r.link_kind = r.src_kind = r.dst_kind = 0;
    r.link_no = r.src_no = r.src_side = r.src_port = r.dst_no = r.dst_side = r.dst_port = 0;
}

void setRectAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (name == "x")
        r.x = numberAttribute(value);
    else if (name == "y")
        r.y = numberAttribute(value);
    else if (name == "width")
        r.width = numberAttribute(value);
    else if (name == "height")
        r.height = numberAttribute(value);
    else if (name == "style")
        r.style = value;
}

void setPolygonAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (name == "points")
        r.points = value;
}

void setEllipseAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (name == "cx")
        r.cx = numberAttribute(value);
    else if (name == "cy")
        r.cy = numberAttribute(value);
    else if (name == "rx")
        r.rx = numberAttribute(value);
    else if (name == "ry")
        r.ry = numberAttribute(value);
}

void setLineAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (name == "x1")
        r.x1 = numberAttribute(value);
    else if (name == "y1")
        r.y1 = numberAttribute(value);
    else if (name == "x2")
        r.x2 = numberAttribute(value);
    else if (name == "y2")
        r.y2 = numberAttribute(value);
}

void setLinkAttribute(TagRecord& r, std::string_view name, std::string_view value) {
    if (name == "xlink:href")
        r.href = value;
}

// The caption decides first; only a group with none of the captions below is judged by the tag of
// its first child. Initialisation is noted before that, for every group that closes.
void dispatchGroup(Conversion& model) {
    const GroupRecords group(model.tag_records, model.svg_tag_cnt);
    noteInitialisation(model, group);
    const std::string label = group.caption();
    if (label == "IfElseIfElse")
        return buildIfElseIfGroup(model, group);
    if (label == "Switch")
        return buildSwitchGroup(model, group);
    if (label == "Question")
        return buildQuestionGroup(model, group);
    if (label == "For")
        return buildForGroup(model, group);
    if (label == "While" || label == "DoWhile")
        return buildWhileGroup(model, group, label);
    // Opening the group moves the counter to 1 and finishing a child moves it to 2, so below 2
    // there is no finished child to judge by.
    if (model.svg_tag_cnt < 2)
        return;
    // Every record a builder may read exists before it takes references to them.
    model.tagRecord(std::max<size_t>(model.svg_tag_cnt, 4));
    const std::string& firstChild = model.tagRecord(1).tag;
    if (firstChild == "rect" || firstChild == "polygon" || firstChild == "ellipse")
        buildBlockGroup(model);
    else if (firstChild == "line" && model.tagRecord(0).link_kind == 'L')
        // Only a link id names the two ends of a connection; the flow line of the flowchart display and its
        // connectors ("O" ids) join no blocks.
        buildLineGroup(model);
}

} // namespace

void TagRecord::clear() {
    tag.clear();
    clearIdFields(*this);
    x = y = width = height = 0;
    style.clear();
    points.clear();
    cx = cy = rx = ry = 0;
    x1 = y1 = x2 = y2 = 0;
    text.clear();
    href.clear();
}

// Takes leading white space, one optional sign and the digits up to the first other character: "
// -12.7" gives -12, and a text without digits gives 0. The cap in readDigits keeps the negation
// from overflowing.
int32_t numberAttribute(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    int64_t value = readDigits(text, pos);
    return static_cast<int32_t>(negative ? -value : value);
}

// The first letter picks one of two layouts. Separators are skipped without a look at which
// character they are, so only their places count.
void parseElementId(TagRecord& r, std::string_view id) {
    clearIdFields(r);
    size_t pos = 0;
    if (!id.empty() && id[0] == 'L') {
        // For example, "L7B3_1_2B5_0_1" gives link 7 from B 3, side 1, port 2 to B 5, side 0, port
        // 1. Nothing is skipped before dst_kind, because that letter itself ends the digits of the
        // source port.
        r.link_kind = readChar(id, pos);
        r.link_no = readDigits(id, pos);
        r.src_kind = readChar(id, pos);
        r.src_no = readDigits(id, pos);
        skipChar(id, pos);
        r.src_side = readDigits(id, pos);
        skipChar(id, pos);
        r.src_port = readDigits(id, pos);
        r.dst_kind = readChar(id, pos);
        r.dst_no = readDigits(id, pos);
        skipChar(id, pos);
        r.dst_side = readDigits(id, pos);
        skipChar(id, pos);
        r.dst_port = readDigits(id, pos);
    } else {
        r.kind = readChar(id, pos);
        r.number = readDigits(id, pos);
        for (int32_t* field : {&r.inputs, &r.outputs, &r.cell_w, &r.cell_h, &r.grid_x, &r.grid_y}) {
            skipChar(id, pos);
            *field = readDigits(id, pos);
        }
        skipChar(id, pos);
        size_t bar = id.find('|', pos);
        // An id without its second "|" names a source file and no line.
        r.source_file = std::string(id.substr(
            std::min(pos, id.size()), bar == std::string_view::npos ? std::string_view::npos : bar - pos));
        if (bar != std::string_view::npos) {
            pos = bar + 1;
            r.source_line = readDigits(id, pos);
        }
    }
}

void startElement(Conversion& model, std::string_view name) {
    if (name == "g") {
        // A new outermost group starts from empty records, so that nothing of an earlier group is taken
        // for part of this one (a missing caption, a text line of a comment).
        if (model.groupDepth == 0)
            model.clearTagRecords();
        // Nested groups count from record 0 again too, but only an outermost group has the records
        // cleared first.
        model.svg_tag_cnt = 0;
    }
    current(model).tag = name;
}

void setAttribute(Conversion& model, std::string_view name, std::string_view value) {
    TagRecord& r = current(model);
    if (r.tag == "g") {
        if (name == "id") {
            parseElementId(r, value);
            // Every element built from the group shares the text; it seldom changes from group to group.
            if (model.current_source_file != r.source_file)
                model.current_source_file = r.source_file;
        }
    } else if (r.tag == "rect") {
        setRectAttribute(r, name, value);
    } else if (r.tag == "polygon") {
        setPolygonAttribute(r, name, value);
    } else if (r.tag == "ellipse") {
        setEllipseAttribute(r, name, value);
    } else if (r.tag == "line") {
        setLineAttribute(r, name, value);
    } else if (r.tag == "a") {
        setLinkAttribute(r, name, value);
    } else if (r.tag == "text") {
        // Where a text stands tells which label it is drawn beside.
        if (name == "x")
            r.x = numberAttribute(value);
        else if (name == "y")
            r.y = numberAttribute(value);
    }
}

void setElementText(Conversion& model, std::string_view text) {
    current(model).text = text;
}

void openElement(Conversion& model, std::string_view name) {
    if (name == "g")
        ++model.groupDepth;
    // These two hold other elements, so their children need the records after their own. For other
    // elements the counter waits until they close, so that their text still reaches their own
    // record.
    if (name == "g" || name == "a")
        ++model.svg_tag_cnt;
}

void closeEmptyElement(Conversion& model) {
    ++model.svg_tag_cnt;
}

void closeElement(Conversion& model, std::string_view name) {
    if (name != "g") {
        // An "a" was counted when it opened and is counted again here, so one untouched record
        // lies between its last child and the next sibling.
        ++model.svg_tag_cnt;
        return;
    }
    if (model.groupDepth > 0)
        --model.groupDepth;
    // The counter is left as the children set it, because dispatchGroup uses it as the extent of
    // the group's records.
    dispatchGroup(model);
}

void handleComment(Conversion& model, std::string_view text) {
    std::string plain = replaceAll(text, "--", "");
    std::vector<std::string> fields;
    size_t start = 0;
    // The last field ends at the end of the text, and stepping past that ends the loop. Empty
    // fields are dropped: "a,,b" gives just a and b, so the sizes tested below count fields with
    // text.
    while (start <= plain.size()) {
        size_t comma = plain.find(',', start);
        if (comma == std::string::npos)
            comma = plain.size();
        if (comma > start)
            fields.push_back(plain.substr(start, comma - start));
        start = comma + 1;
    }
    if (fields.size() >= 4 && fields[0] == DiagramComments::declare) {
        addDataStoreMemory(model, fields[3]);
        noteDeclaration(model, fields[3], fields[1], fields[2]);
    } else if (fields.size() >= 2 && fields[0] == DiagramComments::initialized) {
        noteInitialised(model, fields[1]);
    } else {
        // Reached by every other comment, including one that starts with a known word but has too
        // few fields.
        model.initialiserMayFollow = false;
    }
}
