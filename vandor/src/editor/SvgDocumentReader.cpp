/*
 * Turns an SVG stream into primitives of a DrawingDocument, one XML item at a time.
 * SvgDocumentReader_read opens the file, clears the document and feeds every item to Reader::Item,
 * which passes it to the method for its element. Primitives enter the document list at once and,
 * inside a g, are also noted as members; when the outermost g closes they either get one group as
 * parent or are replaced by a single cornered line. Replaced primitives are freed only in Finish,
 * which therefore runs before ids are parsed, branches linked and simulation marks restored.
 */
#include "editor/SvgDocumentReader.h"

#include "editor/BlockGroupA.h"
#include "editor/BlockGroupC.h"
#include "editor/BlockGroupP.h"
#include "editor/BlockGroupR.h"
#include "editor/BlockGroupS.h"
#include "editor/BlockGroupV.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DiagramLinking.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/SimulationMarks.h"
#include "editor/TextPrim.h"
#include "foundation/Errors.h"
#include "foundation/FileX.h"
#include "foundation/ListX.h"
#include "foundation/StrX.h"
#include "foundation/XmlRead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_set>

namespace {

// The search goes on behind each match in the unchanged text, so inserted text is not scanned
// again. from must not be empty: the search would find the same position forever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    // start moves past every match, so zero means there was none and text can stay as it is.
    if (start == 0)
        return;
    out.append(text, start);
    text = std::move(out);
}

// Callers carry on as if the tested condition held, so this must not return: CloseGroup takes from
// its stacks right after the check.
[[noreturn]] void reportFormatError(const SvgReadOptions& options) {
    const std::string message = SvgDocumentReader_formatMessage(options.japanese);
    if (options.showFormatMessage)
        options.showFormatMessage(message);
    Errors_printf("Lumaset", 2284, CLumasetApp_Err_Format, "CLumasetApp_Err_Format", "%s", message.c_str());
}

// Numbers are clamped as they are read: far beyond any drawing, and small enough that the sums, doubled
// radii and zoomed values made of them stay within int.
int clampNumber(long long value) {
    return int(std::clamp<long long>(value, -SvgDocumentReader_numberLimit, SvgDocumentReader_numberLimit));
}

// The fallback is for a missing attribute only. Text that is no number gives 0, "12.7" gives 12,
// and a number too long for strtoll saturates there and is then clamped.
int atoiOrDefault(const char* text, int fallback) {
    return text ? clampNumber(std::strtoll(text, nullptr, 10)) : fallback;
}

// A missing attribute reads as 0, so a caller that needs to know whether it was there has to test
// for it first.
int attrInt(const XmlRead& reader, std::string_view name) {
    return atoiOrDefault(XmlRead_getAttr(&reader, name), 0);
}

// A missing attribute and an empty one look the same to the caller: both give an empty string.
std::string attrText(const XmlRead& reader, std::string_view name) {
    const char* value = XmlRead_getAttr(&reader, name);
    return value ? XmlUnescape(value) : std::string();
}

// The angle of a transform: the integer after the first "(" behind "rotate"; a translation before it
// stands for a turn about another centre, which the file stores as minus half the angle.
int readAngle(const XmlRead& reader) {
    const char* transform = XmlRead_getAttr(&reader, "transform");
    if (!transform)
        return 0;
    const char* rotate = std::strstr(transform, "rotate");
    if (!rotate)
        return 0;
    const char* open = std::strchr(rotate, '(');
    if (!open)
        return 0;
    // atoi stops at the comma, so "rotate(30,100,50)" gives 30. With a translation in the same
    // attribute, "rotate(-90)" becomes -(-90 / 2), which is 45.
    int angle = std::atoi(open + 1);
    if (std::strstr(transform, "translate"))
        angle = -(angle / 2);
    return angle;
}

bool hasTranslate(const XmlRead& reader) {
    const char* transform = XmlRead_getAttr(&reader, "transform");
    return transform && std::strstr(transform, "translate");
}

// The initial values apply when a style names nothing; ReadText sets its own family first and
// ReadTspan its own size.
struct FontStyle {
    std::string family;
    int size = 8;
    std::string weight = "normal";
    std::string style;
    std::string anchor;
    bool hasAnchor = false;
    bool hasSize = false;
};

// Only properties present in style overwrite font, so the defaults the caller has put in survive.
void readFontStyle(std::string_view style, FontStyle& font) {
    std::string value;
    if (StrX_getCssValue(style, "font-family", value))
        font.family = value;
    int size;
    if (StrX_getCssInt(style, "font-size", size)) {
        font.size = size;
        font.hasSize = true;
    }
    if (StrX_getCssValue(style, "font-weight", value))
        font.weight = value;
    if (StrX_getCssValue(style, "font-style", value))
        font.style = value;
    if (StrX_getCssValue(style, "text-anchor", value)) {
        font.anchor = value;
        font.hasAnchor = true;
    }
}

// The analyser names the Japanese fonts by their ASCII names; the editor uses the real font names.
std::string editorFontName(const std::string& name) {
    if (name == "MS-Gothic")
        return "ＭＳ ゴシック";
    if (name == "MS-PGothic")
        return "ＭＳ Ｐゴシック";
    if (name == "MS-Mincho")
        return "ＭＳ 明朝";
    if (name == "MS-PMincho")
        return "ＭＳ Ｐ明朝";
    return name;
}

// Both notations count: "bold" and "700" are bold, "400" is not, and other words such as "normal"
// give 0 from atoi.
bool isBold(const std::string& weight) {
    return strcasecmp(weight.c_str(), "bold") == 0 || std::atoi(weight.c_str()) > 400;
}

// Deeper groups are read as part of the group at this depth; drawings nest a few levels at most.
constexpr size_t MaxGroupNesting = 32;

bool isLine(const CadPrim* prim) {
    return prim->GetType() == PrimType_Line;
}

// The comparison is exact: (10,20)-(10,80) passes, (10,20)-(11,80) does not. A line of zero length
// passes too.
bool isOrthogonalLine(const CadPrim* prim) {
    if (!isLine(prim))
        return false;
    const auto* line = static_cast<const LinePrim*>(prim);
    return line->x1 == line->x2 || line->y1 == line->y2;
}

// Keeps references to the document, path and options, so it must not outlive them. Appended
// primitives belong to the document's list; a group on groupStack is in no list yet and is the
// reader's to append or delete.
class Reader {
public:
    Reader(DrawingDocument& document, const std::string& path, const SvgReadOptions& options)
        : document(document), path(path), options(options), stroke(options.windowTextColour),
          fill(options.buttonFaceColour) {}

    void Item(XmlRead& reader);
    void Finish();

    // The outermost groups that stayed groups, in file order. Those turned into cornered lines are
    // not among them.
    std::vector<GroupPrim*> keptGroups;

private:
    void Append(CadPrim* prim, bool member = true);
    void OpenGroup(const XmlRead& reader);
    void CloseGroup();
    void TakeEndShapes(size_t first);
    void ConvertToCorneredLine(GroupPrim* group);
    void ReadLine(const XmlRead& reader);
    void ReadFigure(const XmlRead& reader, const std::string& name);
    void ReadPolygon(const XmlRead& reader);
    void ReadText(const XmlRead& reader);
    void ReadTspan(const XmlRead& reader);
    void ReadFigureStyle(const XmlRead& reader, RectPrim& figure);
    // Takes a primitive the reader made back out of the drawing: it leaves the list in one sweep when the
    // file is read (DropDeleted), so that dropping the arrow heads of a large file stays linear.
    void Delete(CadPrim* prim);
    void DropDeleted();

    DrawingDocument& document;
    const std::string& path;
    const SvgReadOptions& options;
    // stroke and fill live as long as the reader, so a colour read for one element is the starting
    // value for the next. Text colours pass through stroke as well.
    Color stroke;
    Color fill;
    std::string link;
    // Equals groupStack.size() plus flattenedGroups, so it is zero exactly when the outermost g
    // has been closed.
    int depth = 0;
    std::vector<GroupPrim*> groupStack; // innermost last
    std::vector<CadPrim*> members;      // read inside the outermost open group, in file order
    std::vector<size_t> markers;        // for each open group, where its members begin
    PrimNode* tail = nullptr;           // the last node of the document list
    TextPrim* currentText = nullptr;
    TextPrim* currentTspan = nullptr;
    GroupPrim* tspanGroup = nullptr;
    bool tspanOfCurrentText = false;
    int linePosition = 0;
    // The comments read since the last kept group, written as they stood; the next kept group takes them.
    std::string pendingComments;
    std::unordered_set<const CadPrim*> deleted;
    // Groups opened past the nesting limit: their members count as the enclosing group's.
    int flattenedGroups = 0;
};

// member is false for primitives the reader makes itself, such as a group or a cornered line,
// which must not be collected as contents of an open g.
void Reader::Append(CadPrim* prim, bool member) {
    PrimNode** head = tail ? &tail->next : &document.primList;
    tail = ListX_insertNew(head, &PrimNode::next, nullptr);
    tail->prim = prim;
    prim->SetId(document.NewElementId());
    if (member && !groupStack.empty())
        members.push_back(prim);
}

// The caller also has to take prim out of members, or the enclosing group would adopt it. The
// object stays valid until DropDeleted, so its fields may still be read.
void Reader::Delete(CadPrim* prim) {
    // Nothing links to a primitive or marks it before the whole file is read.
    prim->SetDetachedCopy(true);
    deleted.insert(prim);
}

// link is the pointer that leads to the current node, so the first node is unlinked like any
// other. After a removal link stays put, because it already leads to the next node. tail is
// rebuilt on the way, since the old last node may be among those freed.
void Reader::DropDeleted() {
    if (deleted.empty())
        return;
    PrimNode** link = &document.primList;
    tail = nullptr;
    while (PrimNode* node = *link) {
        if (deleted.count(node->prim)) {
            *link = node->next;
            delete node->prim;
            StdPlus_free(node);
        } else {
            tail = node;
            link = &node->next;
        }
    }
    deleted.clear();
}

// Start tags open state that later items use: the link, a group, or the text that character data
// goes into. End tags undo the link and the group. Shapes and comments are taken from items of the
// empty-tag kind.
void Reader::Item(XmlRead& reader) {
    const int kind = XmlRead_getTagType(&reader);
    const std::string& name = XmlRead_getTagName(&reader);
    if (kind == XmlRead_Text) {
        if (name == "text" && currentText) {
            currentText->text = XmlUnescape(XmlRead_getText(&reader, 0));
        } else if (name == "tspan" && currentTspan) {
            // The content now sits in the line texts, so the enclosing text is emptied; otherwise
            // the same place would show both.
            currentTspan->text = XmlUnescape(XmlRead_getText(&reader, 0));
            if (currentText)
                currentText->text.clear();
        }
        return;
    }
    if (kind == XmlRead_StartTag) {
        if (name == "svg") {
            document.canvas.width = atoiOrDefault(XmlRead_getAttr(&reader, "width"), 500);
            document.canvas.height = atoiOrDefault(XmlRead_getAttr(&reader, "height"), 300);
        } else if (name == "a") {
            link = attrText(reader, "xlink:href");
            // The link is resolved against the drawing's own path; an empty one is left alone so
            // that it still means no link.
            if (!link.empty())
                StrX_toFullPathByFile(link, path);
        } else if (name == "g") {
            OpenGroup(reader);
        } else if (name == "text") {
            ReadText(reader);
        } else if (name == "tspan") {
            ReadTspan(reader);
        }
        return;
    }
    if (kind == XmlRead_EndTag) {
        if (name == "/a")
            link.clear();
        else if (name == "/g")
            CloseGroup();
        return;
    }
    if (kind != XmlRead_EmptyTag)
        return;
    if (name == "!--")
        pendingComments += "<!--" + XmlRead_getComment(&reader) + "-->\n";
    else if (name == "line")
        ReadLine(reader);
    else if (name == "rect" || name == "circle" || name == "ellipse" || name == "image")
        ReadFigure(reader, name);
    else if (name == "polygon")
        ReadPolygon(reader);
}

void Reader::OpenGroup(const XmlRead& reader) {
    ++depth;
    // Each open group looks again at the members of the groups inside it for end shapes; a bounded
    // nesting keeps that work linear in the file.
    if (groupStack.size() >= MaxGroupNesting) {
        ++flattenedGroups;
        return;
    }
    const std::string id = attrText(reader, "id");
    GroupPrim* group;
    // Only the first letter of the id picks the class, so "P12" makes a BlockGroupP. A missing or
    // empty id takes the default, a plain group.
    switch (id.empty() ? '\0' : id[0]) {
    case 'L':
    case 'O':
        group = new ConnectGroupPrim(document);
        break;
    case 'S':
        group = new BlockGroupS(document);
        break;
    case 'A':
        group = new BlockGroupA(document);
        break;
    case 'P':
        group = new BlockGroupP(document);
        break;
    case 'V':
        group = new BlockGroupV(document);
        break;
    case 'R':
        group = new BlockGroupR(document);
        break;
    case 'C':
        group = new BlockGroupC(document);
        break;
    default:
        group = new GroupPrim(document);
        break;
    }
    group->idText = id;
    groupStack.push_back(group);
    // If three members have been read already, the new group's marker is 3 and members[3] will be
    // its first own member.
    markers.push_back(members.size());
}

void Reader::CloseGroup() {
    // A stray end tag is checked before anything is taken off the stacks.
    if (groupStack.empty() || markers.empty())
        reportFormatError(options);
    --depth;
    // Once the limit is reached every deeper g is flattened, so flattened groups are always the
    // innermost ones and close first. Their members simply stay where they are.
    if (flattenedGroups > 0) {
        --flattenedGroups;
        return;
    }
    GroupPrim* group = groupStack.back();
    groupStack.pop_back();
    const size_t first = markers.back();
    markers.pop_back();
    if (first >= members.size()) {
        // An empty g draws nothing; it is dropped instead of making the file unreadable.
        delete group;
        if (markers.empty())
            members.clear();
        return;
    }
    // Has to come before the test for orthogonal lines: the slanted strokes of an arrow head would
    // make a plain connector fail it.
    TakeEndShapes(first);
    // An inner group leaves no object behind. Its members stay in the vector above the outer
    // group's marker, and the outermost group takes them all.
    if (depth > 0) {
        delete group;
    } else {
        // A g made only of horizontal and vertical lines is a connector and becomes one cornered
        // line. A single slanted line, text or figure keeps it a group.
        bool orthogonal = true;
        for (CadPrim* member : members)
            orthogonal = orthogonal && isOrthogonalLine(member);
        if (orthogonal) {
            ConvertToCorneredLine(group);
        } else {
            for (CadPrim* member : members) {
                if (member->GetParent())
                    continue; // the line texts of a multi-line text already belong to its line group
                member->SetParent(group);
            }
            // The group follows its members in the document list, as they were appended while it
            // was being read.
            Append(group, false);
            keptGroups.push_back(group);
            group->label = std::move(pendingComments);
            pendingComments.clear();
        }
    }
    // Only the close of the outermost group may clear the members; an enclosing group still needs
    // them.
    if (markers.empty())
        members.clear();
}

// Folds the arrow heads and circles that follow a group's first line into that line's end shapes
// and removes their primitives. Groups that do not start with a line are left as they are. Since
// the shapes leave members, an enclosing group that scans the same range later does not take them
// twice.
void Reader::TakeEndShapes(size_t first) {
    if (!isLine(members[first]))
        return;
    auto* line = static_cast<LinePrim*>(members[first]);
    // The line may already carry a mark, when it was also the first line of an inner group; the
    // tips found then have to survive.
    if (!line->readerMark)
        line->readerMark = std::make_unique<SvgReaderMark>();
    auto* mark = static_cast<SvgReaderMark*>(line->readerMark.get());
    auto takeShape = [&](int shape, int x, int y) {
        // The first shape found goes to shape1 and a later one to shape2, each with the position
        // where it was drawn.
        if (line->shape1 == LineShape_Normal) {
            line->shape1 = shape;
            mark->tip1x = x, mark->tip1y = y;
        } else {
            line->shape2 = shape;
            mark->tip2x = x, mark->tip2y = y;
        }
    };
    size_t i = first + 1;
    while (i < members.size()) {
        CadPrim* m = members[i];
        CadPrim* n = i + 1 < members.size() ? members[i + 1] : nullptr;
        if (isLine(m) && n && isLine(n)) {
            auto* a = static_cast<LinePrim*>(m);
            auto* b = static_cast<LinePrim*>(n);
            // An arrow head is two strokes leaving the same point: (100,50)-(92,46) and
            // (100,50)-(92,54) become an arrow with its tip at (100,50). Consecutive pieces of a
            // connector join end to start instead and do not match.
            if (a->x1 == b->x1 && a->y1 == b->y1) {
                takeShape(LineShape_Arrow, int(a->x1), int(a->y1));
                members.erase(members.begin() + long(i), members.begin() + long(i) + 2);
                Delete(a);
                Delete(b);
                continue; // the member after the pair now stands at i
            }
            i += 2;
            continue;
        }
        if (m->GetType() == PrimType_Figure && static_cast<RectPrim*>(m)->shape == FigureShape_Ellipse) {
            const Rect& g = static_cast<RectPrim*>(m)->geometry;
            // Undoes the box ReadFigure made: a circle at cx 50 with r 10 has x 40 and width 21,
            // and 40 plus half of 21 gives 50 again.
            takeShape(LineShape_Circle, int(g.x + g.w / 2), int(g.y + g.h / 2));
            members.erase(members.begin() + long(i));
            Delete(m);
            continue;
        }
        ++i;
    }
}

// Replaces the member lines by one CorneredLinePrim from the start of the first to the end of the
// last. members must hold at least one entry and only lines, which CloseGroup has checked. The
// first line's direction picks the corner form, and the second line gives the position of the
// middle piece.
void Reader::ConvertToCorneredLine(GroupPrim* group) {
    auto* f = static_cast<LinePrim*>(members.front());
    auto* e = static_cast<LinePrim*>(members.back());
    // A one-line connector has no second line: its own line stands in for it.
    auto* f2 = members.size() > 1 ? static_cast<LinePrim*>(members[1]) : f;
    auto* c = new CorneredLinePrim(document);
    c->x1 = f->x1, c->y1 = f->y1, c->x2 = e->x2, c->y2 = e->y2;
    c->width = e->width, c->colour = e->colour, c->dashed = e->dashed;
    c->autoCentre = false;
    const int fx1 = int(f->x1), fx2 = int(f->x2), fy2 = int(f->y2);
    const int cx2 = int(c->x2), cy2 = int(c->y2);
    const int gx1 = int(f2->x1), gx2 = int(f2->x2), gy1 = int(f2->y1), gy2 = int(f2->y2);
    // First line leftwards: (50,10)-(20,10), (20,10)-(20,90), (20,90)-(60,90) gives tx 20 and, as
    // the second line already reaches the final height, ty 50, halfway along it.
    if (fx2 < fx1) {
        c->tx = gx2;
        c->ty = gy2 == cy2 ? (gy1 + gy2) / 2 : gy2;
        c->direction = CornerDirection_N;
    } else if (fx1 == fx2) {
        // First line vertical: (10,10)-(10,50), (10,50)-(80,50), (80,50)-(80,10) gives ty 50 and
        // tx 45, the middle of the horizontal piece.
        c->tx = gx2 <= cx2 ? (gx1 + gx2) / 2 : gx2;
        c->ty = gy1;
        c->direction = CornerDirection_N;
    } else {
        c->direction = CornerDirection_Z;
        // First line rightwards but short of the end: (0,0)-(40,0), (40,0)-(40,60),
        // (40,60)-(100,60) gives tx 40 and ty 30.
        if (fx2 < cx2) {
            c->tx = fx2, c->ty = (gy1 + gy2) / 2;
        } else if (fx2 == cx2) {
            // The first line already reaches the final x, so there is just one corner, at its end.
            // A single horizontal line drawn rightwards also lands here.
            c->tx = fx2, c->ty = fy2;
        } else {
            c->tx = gx2;
            c->ty = gy2 <= cy2 ? (gy1 + gy2) / 2 : gy2;
        }
    }
    if (f->readerMark) {
        c->readerMark = std::move(f->readerMark);
        c->shape1 = f->shape1;
    }
    // The last line can hold a shape of its own if it began an inner group. With a single line e
    // is f, whose mark has just been moved out, so it must not be looked at twice.
    if (e != f && e->readerMark) {
        if (c->shape1 == LineShape_Normal) {
            c->readerMark = std::move(e->readerMark);
            c->shape1 = e->shape1;
        } else {
            c->shape2 = e->shape1;
        }
    }
    delete group;
    // The lines are only marked here, after everything needed has been copied from them. With
    // members emptied, the new line enters the list as a free primitive.
    for (CadPrim* member : members)
        Delete(member);
    members.clear();
    Append(c, false);
}

void Reader::ReadLine(const XmlRead& reader) {
    // Only x1 decides whether the file is refused; the other coordinates read as 0 when they are
    // missing.
    if (!XmlRead_getAttr(&reader, "x1"))
        reportFormatError(options);
    auto* line = new LinePrim(document);
    line->x1 = attrInt(reader, "x1");
    line->y1 = attrInt(reader, "y1");
    line->x2 = attrInt(reader, "x2");
    line->y2 = attrInt(reader, "y2");
    const std::string style = attrText(reader, "style");
    StrX_getCssColor(style, "stroke", stroke);
    int width = 1;
    StrX_getCssInt(style, "stroke-width", width);
    std::string dash;
    line->width = clampNumber(width);
    line->colour = stroke;
    line->dashed = StrX_getCssValue(style, "stroke-dasharray", dash);
    Append(line);
}

// Shared by rectangles, round figures and polygons. The stroke and fill found here stay in the
// reader's fields for the elements that follow.
void Reader::ReadFigureStyle(const XmlRead& reader, RectPrim& figure) {
    const std::string style = attrText(reader, "style");
    StrX_getCssColor(style, "stroke", stroke);
    StrX_getCssColor(style, "fill", fill);
    int width = 1;
    StrX_getCssInt(style, "stroke-width", width);
    double opacity = 1.0;
    StrX_getCssDouble(style, "fill-opacity", opacity);
    figure.strokeWidth = clampNumber(width);
    figure.strokeColor = stroke;
    figure.fillColor = fill;
    // Rounded, so that 0.29 stays 29 percent.
    figure.opacity = int(std::lround(opacity * 100));
    figure.angle = readAngle(reader);
    figure.filter = attrText(reader, "filter");
}

void Reader::ReadFigure(const XmlRead& reader, const std::string& name) {
    const bool centred = name == "circle" || name == "ellipse";
    // Tested before the figure is created, so a refused file leaves no figure without an owner.
    if (!XmlRead_getAttr(&reader, centred ? "cx" : "x"))
        reportFormatError(options);
    auto* figure = new RectPrim(document);
    if (name == "rect" || name == "image") {
        Rect_init(&figure->geometry, attrInt(reader, "x"), attrInt(reader, "y"), attrInt(reader, "width"),
                  attrInt(reader, "height"));
    } else if (name == "circle") {
        const int cx = attrInt(reader, "cx"), cy = attrInt(reader, "cy"), r = attrInt(reader, "r");
        // The box includes the centre point, hence the extra 1: cx 50 and r 10 give x 40 and width
        // 21. TakeEndShapes relies on this when it works out the centre.
        Rect_init(&figure->geometry, cx - r, cy - r, 2 * r + 1, 2 * r + 1);
    } else {
        const int cx = attrInt(reader, "cx"), cy = attrInt(reader, "cy");
        const int rx = attrInt(reader, "rx"), ry = attrInt(reader, "ry");
        Rect_init(&figure->geometry, cx - rx, cy - ry, 2 * rx + 1, 2 * ry + 1);
    }
    if (name == "image") {
        figure->shape = FigureShape_Image;
        std::string image = attrText(reader, "xlink:href");
        if (!image.empty()) {
            // The href is relative to the drawing. The path is kept even if no such file exists;
            // only the long form of the name needs a file on disk.
            StrX_toFullPathByFile(image, path);
            if (FileX_exists(image))
                image = StrX_getLongPath(image);
        }
        figure->imagePath = image;
        // An image's style is not read: it gets width 1 and whatever colours the elements before
        // it have left in the fields.
        figure->strokeWidth = 1;
        figure->strokeColor = stroke;
        figure->fillColor = fill;
        figure->angle = readAngle(reader);
        figure->filter = attrText(reader, "filter");
    } else {
        if (name == "rect")
            figure->shape = attrInt(reader, "rx") > 0 ? FigureShape_RoundRectangle : FigureShape_Rectangle;
        else
            figure->shape = FigureShape_Ellipse;
        ReadFigureStyle(reader, *figure);
    }
    Append(figure);
}

void Reader::ReadPolygon(const XmlRead& reader) {
    const char* points = XmlRead_getAttr(&reader, "points");
    if (!points)
        return;
    std::vector<int> xs, ys;
    StrX_scanPoints(points, xs, ys, 100);
    for (int& x : xs)
        x = clampNumber(x);
    for (int& y : ys)
        y = clampNumber(y);
    // An odd number of coordinates would leave one x without its y; only complete pairs count.
    const size_t n = std::min(xs.size(), ys.size());
    if (n == 0)
        return;
    auto* figure = new RectPrim(document);
    // Points in the order top, right, bottom, left form a diamond: (50,0), (100,25), (50,50),
    // (0,25) gives a box at (0,0), 100 wide and 50 high.
    if (n == 4 && xs[0] == xs[2] && ys[1] == ys[3]) {
        // The tips may be 1 off the middle, because halving an odd sum drops the fraction.
        // Anything further off adds no figure.
        if (std::abs((xs[1] + xs[3]) / 2 - xs[0]) > 1 || std::abs((ys[0] + ys[2]) / 2 - ys[1]) > 1) {
            delete figure;
            return;
        }
        figure->shape = FigureShape_Diamond;
        Rect_init(&figure->geometry, xs[3], ys[0], xs[1] - xs[3], ys[2] - ys[0]);
    } else {
        // The bounds start from the first point, so that any coordinates are bounded correctly.
        int minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
        for (size_t i = 1; i < n; ++i) {
            minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
        }
        const int width = maxX - minX, height = maxY - minY;
        // Points are stored as fractions of the bounds, independent of the box's position and
        // size: x values 10, 30 and 20 become 0, 1 and 0.5.
        auto fx = std::make_shared<std::vector<double>>(n);
        auto fy = std::make_shared<std::vector<double>>(n);
        for (size_t i = 0; i < n; ++i) {
            // A flat polygon keeps its points on the edge instead of dividing by zero.
            (*fx)[i] = width ? double(xs[i] - minX) / width : 0.0;
            (*fy)[i] = height ? double(ys[i] - minY) / height : 0.0;
        }
        figure->shape = FigureShape_Polygon;
        Rect_init(&figure->geometry, minX, minY, width, height);
        figure->polygonX = fx;
        figure->polygonY = fy;
        figure->polygonCount = int(n);
    }
    ReadFigureStyle(reader, *figure);
    Append(figure);
}

// Makes the text and remembers it as currentText; its characters arrive later as a separate item
// and are filled in by Item. The state for line texts is reset here, so lines of the previous text
// cannot mix with this one.
void Reader::ReadText(const XmlRead& reader) {
    FontStyle font;
    font.family = options.japanese ? "ＭＳ Ｐゴシック" : "Arial";
    const std::string style = attrText(reader, "style");
    // A text's fill is its letter colour, and it is read into stroke, leaving the fill colour of
    // figures untouched.
    StrX_getCssColor(style, "fill", stroke);
    readFontStyle(style, font);
    auto* text = new TextPrim(document);
    // A text element without character data is an empty text, as the writer wrote it.
    text->text.clear();
    text->linkUrl = link;
    text->x = atoiOrDefault(XmlRead_getAttr(&reader, "x"), 250);
    text->y = atoiOrDefault(XmlRead_getAttr(&reader, "y"), 150);
    text->angle = readAngle(reader);
    text->textColor = stroke;
    text->fontName = editorFontName(font.family);
    text->fontSize = font.size;
    text->bold = isBold(font.weight);
    text->italic = strcasecmp(font.style.c_str(), "italic") == 0;
    if (strcasecmp(font.anchor.c_str(), "middle") == 0)
        text->anchor = TextAnchor_Middle;
    else if (strcasecmp(font.anchor.c_str(), "end") == 0)
        text->anchor = TextAnchor_End;
    else
        text->anchor = TextAnchor_Start;
    const char* mode = XmlRead_getAttr(&reader, "writing-mode");
    text->vertical = mode && strcasecmp(mode, "tb") == 0;
    text->frameShape = TextFrame_None;
    Append(text);
    currentText = text;
    currentTspan = nullptr;
    tspanGroup = nullptr;
    tspanOfCurrentText = false;
    // The first line text stands at the height of the text itself; ReadTspan moves the position
    // down from there.
    linePosition = text->y;
}

// Each tspan becomes a text of its own that copies link, colour, font and direction from the
// enclosing text. A tspan before any text is ignored, as there is nothing to copy from.
void Reader::ReadTspan(const XmlRead& reader) {
    if (!currentText)
        return;
    FontStyle font;
    font.size = 13;
    const std::string style = attrText(reader, "style");
    StrX_getCssColor(style, "fill", stroke);
    readFontStyle(style, font);
    auto* line = new TextPrim(document);
    line->text.clear();
    line->linkUrl = currentText->linkUrl;
    line->textColor = currentText->textColor;
    line->fontName = currentText->fontName;
    line->fontSize = currentText->fontSize;
    line->bold = currentText->bold;
    line->italic = currentText->italic;
    line->vertical = currentText->vertical;
    line->frameShape = currentText->frameShape;
    line->x = atoiOrDefault(XmlRead_getAttr(&reader, "x"), 250);
    line->y = linePosition;
    // The tspan's own font size, 13 unless its style names one, serves only as the line distance.
    // In a text at y 40, two tspans without a size stand at 40 and 53.
    linePosition += font.size;
    line->angle = hasTranslate(reader) ? -(currentText->angle / 2) : currentText->angle;
    if (strcasecmp(font.anchor.c_str(), "middle") == 0)
        line->anchor = TextAnchor_Middle;
    else if (strcasecmp(font.anchor.c_str(), "end") == 0)
        line->anchor = TextAnchor_End;
    else if (font.anchor == "start" || font.anchor == "first")
        line->anchor = TextAnchor_Start;
    else
        line->anchor = currentText->anchor;
    Append(line);
    // Inside a g the line texts belong to that group; only a free text gets a group of its own lines,
    // so that every line is written once.
    if (groupStack.empty()) {
        // The group is made with the first line and shared by the rest; ReadText clears the
        // pointer, so the next text starts a new one.
        if (!tspanGroup) {
            tspanGroup = new GroupPrim(document);
            Append(tspanGroup, false);
        }
        line->SetParent(tspanGroup);
    }
    currentTspan = line;
}

// Runs after the last item and also when reading fails, so in both cases the document keeps no
// primitive that was marked for deletion.
void Reader::Finish() {
    DropDeleted();
    // Comments behind the last group go with it, and are written behind it again.
    if (!pendingComments.empty() && !keptGroups.empty())
        keptGroups.back()->labelBehind += pendingComments;
    // Groups still open are dropped; their members stay in the drawing without a group.
    for (GroupPrim* group : groupStack)
        delete group;
    groupStack.clear();
    markers.clear();
    members.clear();
}

} // namespace

std::string SvgDocumentReader_formatMessage(bool japanese) {
    return japanese ? "Vandor ではサポートされていない SVG の要素があるため、開けません。"
                    : "File can not open, because there is the element not supported by Lumaset.";
}

std::string SvgDocumentReader_openMessage(const std::string& path, InputFile::Status status, bool japanese) {
    switch (status) {
    case InputFile::Status::NotRegular:
        return japanese ? path + " は通常のファイルではないので開けません。"
                        : "Cannot open " + path + ", because it is not a regular file.";
    case InputFile::Status::TooLarge:
        return japanese ? path + " は図面として大きすぎるので開けません。"
                        : "Cannot open " + path + ", because it is too large for a drawing.";
    default:
        return japanese ? path + " を開けません。" : "Cannot open " + path + ".";
    }
}

// Text without an ampersand, the usual case, returns at once. Only the five named entities are
// replaced; numeric references stay as written.
std::string XmlUnescape(std::string_view text) {
    std::string out(text);
    if (out.find('&') == std::string::npos)
        return out;
    replaceAll(out, "&quot;", "\"");
    replaceAll(out, "&apos;", "'");
    replaceAll(out, "&lt;", "<");
    replaceAll(out, "&gt;", ">");
    // Must come last: "&amp;lt;" stands for the text "&lt;", and replacing the ampersand earlier
    // would turn it into "<".
    replaceAll(out, "&amp;", "&");
    return out;
}

void SvgDocumentReader_read(DrawingDocument& document, const std::string& path,
                            const SvgReadOptions& options) {
    if (!FileX_exists(path))
        Errors_printf(__FILE__, __LINE__, FileX_Err_CannotReadOpen, "FileX_Err_CannotReadOpen", "%s", "");
    // Only a regular file of drawing size is read: a device, a pipe or a folder would hang the window.
    InputFile::Status status;
    std::FILE* file = InputFile::openStream(path, SvgDocumentReader_sizeLimit, status);
    if (!file)
        Errors_printf(__FILE__, __LINE__, FileX_Err_CannotReadOpen, "FileX_Err_CannotReadOpen", "%s",
                      SvgDocumentReader_openMessage(path, status, options.japanese).c_str());
    // Cleared only once the file is open, so a file that cannot be opened leaves the current
    // drawing as it was. The reader also counts on an empty list, because its tail starts as null.
    document.ClearDocument();
    Reader reader(document, path, options);
    {
        XmlRead xml;
        XmlRead_openStream(&xml, file, 3072);
        // Closes the XML reader on every way out of the block, including the rethrow below.
        struct Closer {
            XmlRead& xml;
            ~Closer() { XmlRead_close(&xml); }
        } closer{xml};
        try {
            while (XmlRead_next(&xml))
                reader.Item(xml);
        } catch (...) {
            // What was read before the error stays in the document, so it is brought into order
            // before the error goes on to the caller.
            reader.Finish();
            throw;
        }
        reader.Finish();
    }
    // These steps need the whole drawing: RestoreFuncMarks finds connection lines by hit test, so
    // the groups and their lines have to be in place.
    ParseAnalyserIds(reader.keptGroups, options.constantBlocks);
    LinkBranchConnections(document);
    RestoreFuncMarks(document, path, options.funcDataList, options.zoom, options.rotateMode,
                     options.japanese);
}
