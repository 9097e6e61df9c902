// Operators, sums and products, conditional expressions, casts, sizeof and constants.
#include "diagram/KindDrawing.h"

#include "diagram/ConstantBox.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgText.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCast.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"
#include "model/KoType.h"


using namespace DiagramGeometry;

namespace KindDrawing {

// Layout names both operands, links them to the operation and only then places it on the grid;
// drawBinary later reads position and pixel size from the same box. The layouts below that link
// operands keep this order, so no operand is linked before it has been named.
void layoutBinary(KoBinary& operation, DrawingContext& context) {
    operation.box().widthCells = 1;
    NodeDrawing::name(*operation.left(), context);
    NodeDrawing::name(*operation.right(), context);
    NodeBox::connect(context, operation.left(), &operation);
    NodeBox::connect(context, operation.right(), &operation);
    NodeBox::placeOnGrid(operation, context);
}

// The operands' boxes, then a white ellipse with the symbol.
SvgWriter& drawBinary(KoBinary& operation, SvgWriter& os) {
    // Whatever the operands write comes out before this group is opened, so their groups stand
    // beside it in the document instead of nesting inside it.
    NodeDrawing::draw(*operation.left(), os);
    NodeDrawing::draw(*operation.right(), os);
    const KoDiagramBox& box = operation.box();
    // Integer division insets the shape from its cell corner by 45 / 6 = 7 pixels across and 32 /
    // 6 = 5 down: a box at (135, 96) is drawn from (142, 101). The other shapes written in this
    // file repeat the inset, so a change has to reach them too.
    const int x0 = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    NodeBox::openGroup(operation, os);
    os << "<ellipse cx=\"" << SvgDecimal{x0 + w * 0.5} << "\" cy=\"" << SvgDecimal{y0 + h * 0.5}
       << "\" rx=\"" << SvgDecimal{w * 0.5} << "\" ry=\"" << SvgDecimal{h * 0.5}
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    // SVG places text by its baseline, so the extra 4 pixels bring the symbol down to the middle
    // of the ellipse. It is escaped because operators such as less-than or ampersand would
    // otherwise be read as markup.
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2 + 4
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << SvgEscapedText{operation.symbol()} << "</text>\n";
    NodeBox::drawCaption(operation, os);
    return os << "</g>\n";
}

void layoutUnary(KoUnary& operation, DrawingContext& context) {
    operation.box().widthCells = 1;
    NodeDrawing::name(*operation.operand(), context);
    NodeBox::connect(context, operation.operand(), &operation);
    NodeBox::placeOnGrid(operation, context);
}

// boxText is written as given, without the escaping drawBinary applies to its symbol, so the
// caller has to pass text already fit for SVG.
SvgWriter& drawUnary(KoUnary& operation, SvgWriter& os, std::string_view boxText) {
    NodeDrawing::draw(*operation.operand(), os);
    const KoDiagramBox& box = operation.box();
    const int x0 = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    NodeBox::openGroup(operation, os);
    os << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << boxText << "</text>\n";
    NodeBox::drawCaption(operation, os);
    return os << "</g>\n";
}

void layoutForm(KoSP& form, DrawingContext& context) {
    form.box().widthCells = 2;
    for (KoExpression* term : form.terms())
        NodeDrawing::name(*term, context);
    for (KoExpression* term : form.terms())
        NodeBox::connect(context, term, &form);
    NodeBox::placeOnGrid(form, context);
}

namespace {

// The vertical offset of the mark of term i.
int markOffset(const KoSP& form, int i) {
    // One input gets the middle row and two the outer rows of a three-input form, whose rows are
    // 32 / 6 = 5, 64 / 6 = 10 and 96 / 6 = 16; a fourth follows at 21. The count comes from
    // inputs() while drawForm steps through signs(), so the marks fit their rows only while both
    // have the same size.
    const int n = static_cast<int>(form.inputs().entries());
    if (n == 1)
        return 10;
    if (n == 2)
        return i == 0 ? 5 : 16;
    return ((i + 1) * cellHeight) / 6;
}

// The box group: the terms' boxes, the group start, then what `shape` writes, one mark per term at
// (x0 + w/8, y0 + markOffset(i) + markDrop), the middle text when there is one, the caption.
template <class Shape>
SvgWriter& drawForm(KoSP& form, SvgWriter& os, Shape shape, const char* positiveMark, const char* negativeMark,
                    int markDrop, const char* middleText) {
    for (KoExpression* term : form.terms())
        NodeDrawing::draw(*term, os);
    const KoDiagramBox& box = form.box();
    const int x0 = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    const char* const style = "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
                              "font-style:normal;text-anchor:middle\">";
    const std::vector<int>& signs = form.signs();
    NodeBox::openGroup(form, os);
    // SVG paints in document order, so the outline must come before the marks and the middle text,
    // or its fill would cover them.
    shape(os);
    // A sign above zero gets the positive mark, zero or less the negative one. In a sum of two
    // terms with signs 1 and -1, "+" lands at y0 + 7 and "-" at y0 + 18.
    for (size_t i = 0; i < signs.size(); ++i)
        os << "<text x=\"" << x0 + w / 8 << "\" y=\"" << y0 + markOffset(form, static_cast<int>(i)) + markDrop
           << style << (signs[i] > 0 ? positiveMark : negativeMark) << "</text>\n";
    if (middleText)
        os << "<text x=\"" << x0 + w / 2 << "\" y=\"" << y0 + h / 2 << style << middleText << "</text>\n";
    NodeBox::drawCaption(form, os);
    return os << "</g>\n";
}

} // namespace

SvgWriter& drawSum(KoSP& form, SvgWriter& os) {
    const KoDiagramBox& box = form.box();
    auto shape = [&box](SvgWriter& os) {
        os << "<rect x=\"" << box.x + cellWidth / 6 << "\" y=\"" << box.y + cellHeight / 6 << "\" width=\""
           << box.pixelWidth << "\" height=\"" << box.pixelHeight
           << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    };
    return drawForm(form, os, shape, "+", "-", 2, "SUM");
}

SvgWriter& drawProduct(KoProduct& form, SvgWriter& os) {
    const KoDiagramBox& box = form.box();
    const int x0 = box.x + cellWidth / 6;
    const int y0 = box.y + cellHeight / 6;
    auto shape = [&box, x0, y0](SvgWriter& os) {
        os << "<polygon points=\"" << x0 << "," << y0 << " " << x0 << "," << y0 + box.pixelHeight << " "
           << x0 + box.pixelWidth << "," << y0 + box.pixelHeight / 2
           << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    };
    // The marks are spelled as UTF-8 byte escapes, so they do not depend on the encoding this
    // source is read in. The null middle text leaves only marks and caption on the triangle; with
    // a drop of 4, three factors are marked at y0 + 9, 14 and 20.
    return drawForm(form, os, shape, "\xC3\x97", "\xC3\xB7", 4, nullptr);
}

// The condition and both alternatives are written as text inside the box, so nothing is named or
// linked here; only the room for that text is worked out.
void layoutQuestion(KoQuestion& question, DrawingContext& context) {
    KoDiagramBox& box = question.box();
    box.labelLen = 4;
    box.labelParts = 2;
    box.firstPartLen = 4;
    box.secondPartLen = 1;
    if (question.condition())
        box.secondPartLen = question.condition()->labelLength();
    // labelLen ends as the longer alternative but never below 4: lengths 7 and 3 give 7, lengths 2
    // and 3 leave 4. The condition goes to secondPartLen instead, because it shares its row with
    // the four characters of "exp1".
    for (KoExpression* alternative : {question.thenExpression(), question.elseExpression()})
        if (alternative && alternative->labelLength() > box.labelLen)
            box.labelLen = alternative->labelLength();
    box.heightCells = 4;
    NodeBox::placeOnGrid(question, context);
}

SvgWriter& drawQuestion(KoQuestion& question, SvgWriter& os) {
    const std::string style =
        "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
        "text-anchor:middle\">";
    auto band = [&os](int x, int y, int w, int h, const char* fill) {
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
           << "\" style=\"fill:" << fill << "; stroke:black;stroke-width:1\"/>\n";
    };
    // The content is not escaped here, so anything but a fixed word has to go through svgCText
    // first.
    auto text = [&os, &style](int x, int y, const std::string& content) {
        os << "<text x=\"" << x << "\" y=\"" << y << style << content << "</text>\n";
    };
    const KoDiagramBox& box = question.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int pw = box.pixelWidth;
    const int ph = box.pixelHeight;
    const int s = box.splitX;
    NodeBox::openGroup(question, os);
    // The white box lies behind the five bands and fills what rounding leaves over: with ph at 128
    // each band is 25 high and the last ends at 127. Offsets are multiplied before dividing so
    // that the rounding does not add up; the last band starts at 512 / 5 = 102, not at 4 * 25 =
    // 100.
    band(x, y, pw, ph, "white");
    band(x, y, pw, ph / 5, "yellow");
    text(x + pw / 2, y + ph / 10, "If");
    band(x, y + ph / 5, s, ph / 5, "lightGreen");
    text(x + s / 2, y + (ph * 3) / 10, "exp1");
    band(x + s, y + ph / 5, pw - s, ph / 5, "white");
    text(x + (s + pw) / 2, y + (ph * 3) / 10, svgCText(question.condition()));
    band(x, y + (ph * 2) / 5, pw, ph / 5, "cyan");
    text(x + pw / 2, y + (ph * 5) / 10, svgCText(question.thenExpression()));
    band(x, y + (ph * 3) / 5, pw, ph / 5, "yellow");
    text(x + pw / 2, y + (ph * 7) / 10, "Else");
    band(x, y + (ph * 4) / 5, pw, ph / 5, "cyan");
    text(x + pw / 2, y + (ph * 9) / 10, svgCText(question.elseExpression()));
    NodeBox::drawCaption(question, os);
    return os << "</g>\n";
}

namespace {

// The one-operand boxes of a cast and a sizeof: the operand is connected when there is one.
void layoutOperandBox(KoExpression& node, KoExpression* operand, DrawingContext& context) {
    // A null operand is allowed, and the box is then placed without an input. Callers set labelLen
    // beforehand, since the box is placed here.
    if (operand) {
        NodeDrawing::name(*operand, context);
        NodeBox::connect(context, operand, &node);
    }
    NodeBox::placeOnGrid(node, context);
}

// The operand's boxes, then a yellow box with `text` (a text of the ANSI code page).
SvgWriter& drawOperandBox(KoExpression& node, KoExpression* operand, SvgWriter& os, const std::string& text) {
    if (operand)
        NodeDrawing::draw(*operand, os);
    const KoDiagramBox& box = node.box();
    const int x = box.x + cellWidth / 6;
    const int y = box.y + cellHeight / 6;
    const int w = box.pixelWidth;
    const int h = box.pixelHeight;
    NodeBox::openGroup(node, os);
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
       << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << x + w / 2 << "\" y=\"" << y + h / 2
       << "\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;"
          "text-anchor:middle\">"
       << SvgEscapedText{text} << "</text>\n";
    NodeBox::drawCaption(node, os);
    return os << "</g>\n";
}

} // namespace

void layoutCast(KoCast& cast, DrawingContext& context) {
    // Without a type drawCast writes just "()", hence the length 2.
    cast.box().labelLen = cast.type() ? cast.type()->labelLength() : 2;
    layoutOperandBox(cast, cast.operand(), context);
}

SvgWriter& drawCast(KoCast& cast, SvgWriter& os) {
    std::string type = cast.type() ? cast.type()->sourceText() : std::string();
    return drawOperandBox(cast, cast.operand(), os, "(" + type + ")");
}

void layoutSizeOf(KoSizeOf& size, DrawingContext& context) {
    // The 8 counts the six letters of "sizeof" and two parentheses, so a type label of length 3
    // gives 11.
    size.box().labelLen = 8 + (size.type() ? size.type()->labelLength() : 0);
    layoutOperandBox(size, size.operand(), context);
}

SvgWriter& drawSizeOf(KoSizeOf& size, SvgWriter& os) {
    std::string text = "sizeof";
    // Without a type the box shows the bare word, and an operand appears only as the separate
    // drawing drawOperandBox makes of it.
    if (size.type())
        text += "(" + size.type()->sourceText() + ")";
    return drawOperandBox(size, size.operand(), os, text);
}

void layoutConstant(KoObject& constant, DrawingContext& context) {
    constant.box().labelLen = constant.labelLength();
    NodeBox::placeOnGrid(constant, context);
}

namespace {

// A constant with an identifier is a "C" node.
const RWCString& identifiedConstantName(KoObject& constant, const std::string& identifier,
                                        DrawingContext& context) {
    if (identifier.empty())
        return NodeBox::defaultName(constant, context);
    RWCString& name = constant.box().name;
    // The name is made once and kept in the box: with the element counter at 6 the first call
    // gives C7, and later calls return it without using up another number. The returned reference
    // points into the node's box and is valid only as long as that.
    if (name.isNull())
        name = context.nextElementName('C');
    return name;
}

} // namespace

const RWCString& constantName(KoCste& constant, DrawingContext& context) {
    return identifiedConstantName(constant, constant.constantIdentifier(), context);
}

SvgWriter& drawConstant(KoCste& constant, SvgWriter& os) {
    return drawConstantBox(os, constant, constant.shownText(), constant.constantIdentifier(),
                           constant.value() < 0);
}

const RWCString& floatName(KoCsteFloat& constant, DrawingContext& context) {
    return identifiedConstantName(constant, constant.constantIdentifier(), context);
}

SvgWriter& drawFloat(KoCsteFloat& constant, SvgWriter& os) {
    return drawConstantBox(os, constant, constant.boxText(), constant.constantIdentifier(), constant.value() < 0);
}

// A string is passed with an empty identifier and no negative flag, always on white; its text is
// escaped here because it may hold characters that SVG reads as markup.
SvgWriter& drawString(KoCsteString& constant, SvgWriter& os) {
    return drawConstantBox(os, constant, ConstantFill::White, SvgEscapedText{constant.text()}, std::string(),
                           false);
}

} // namespace KindDrawing
