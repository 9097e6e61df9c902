// The statements drawn as boxes of their own, blocks and definitions.
#include "diagram/KindDrawing.h"

#include "DiagramComments.h"
#include "common/TextServices.h"
#include "diagram/ArrayDimensions.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/FunctionDiagramPreparation.h"
#include "diagram/NodeBox.h"
#include "diagram/NodeDrawing.h"
#include "diagram/StatementBox.h"
#include "diagram/SvgText.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCall.h"
#include "expressions/KoExpression.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoCallProc.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoDefFx.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoQualifiedType.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"
#include "model/StringFunctions.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace KindDrawing {

namespace {

// A variable's initialiser is drawn as the assignment of its value to the variable, after the variable's
// declare comment; a list in braces spelled out for an array, as the writes of its elements.
std::vector<KoAssignment*> initializations(KoDef& definition) {
    // A definition of another kind, such as a function, casts to null and yields no assignments.
    auto* variable = kindCast<KoDefVar>(&definition);
    if (!variable)
        return {};
    // The element writes take precedence: when there are some, the single assignment is not asked
    // for. An empty result means that the variable has no initialiser to lay out or draw.
    if (!variable->elementInitializations().empty())
        return variable->elementInitializations();
    if (KoAssignment* assignment = variable->getInitialization())
        return {assignment};
    return {};
}

} // namespace

// Lays out the named definitions first, each followed by its initialising assignments, and then
// the statements. drawBlock walks the block in the same order and skips the same unnamed
// definitions, so the two must change together; otherwise a node would be drawn without having
// been laid out here.
void layoutBlock(KoBlock& block, DrawingContext& context) {
    for (KoDef* definition : block.definitions())
        if (!definition->identifier().isNull()) {
            NodeDrawing::layout(*definition, context);
            for (KoAssignment* assignment : initializations(*definition))
                NodeDrawing::layout(*assignment, context);
        }
    for (KoInstruction* statement : block.instructions())
        NodeDrawing::layout(*statement, context);
}

SvgWriter& drawBlock(KoBlock& block, SvgWriter& os) {
    for (KoDef* definition : block.definitions())
        if (!definition->identifier().isNull()) {
            NodeDrawing::drawDefinition(*definition, os) << "\n";
            // The list is kept beyond the loop because the marker comment is written only when
            // there was at least one assignment.
            const std::vector<KoAssignment*> assignments = initializations(*definition);
            for (KoAssignment* assignment : assignments)
                NodeDrawing::draw(*assignment, os);
            // The converter tells the initialiser's nodes from the statements' by this comment after them.
            if (!assignments.empty())
                os << "<!--" << DiagramComments::initialized << "," << definition->identifier() << "-->\n";
        }
    for (KoInstruction* statement : block.instructions())
        NodeDrawing::draw(*statement, os) << "\n";
    return os;
}

// Only the statements are asked for their links; definitions and their initialisers are not
// visited in this pass.
SvgWriter& drawBlockLinks(KoBlock& block, SvgWriter& os) {
    for (KoInstruction* statement : block.instructions())
        NodeDrawing::drawLinks(*statement, os);
    return os;
}

// The cell size and the name are set before the node is placed on the grid, an order the other
// one-box statements share.
void layoutBreak(KoBreak& statement, DrawingContext& context) {
    statement.setCellSize(1, 1);
    NodeDrawing::name(statement, context);
    NodeBox::placeOnGrid(statement, context);
}

SvgWriter& drawBreak(KoBreak& statement, SvgWriter& os) {
    return drawStatementBox(os, statement, StatementBoxStyle::Rounded, "break");
}

// Works as layoutBreak does, but first records the label's length in the node's box.
void layoutContinue(KoContinue& statement, DrawingContext& context) {
    statement.box().labelLen = statement.labelLength();
    statement.setCellSize(1, 1);
    NodeDrawing::name(statement, context);
    NodeBox::placeOnGrid(statement, context);
}

SvgWriter& drawContinue(KoContinue& statement, SvgWriter& os) {
    return drawStatementBox(os, statement, StatementBoxStyle::Rounded, "continue");
}

// An unreadable statement takes 2 by 1 cells, where break and continue take 1 by 1.
void layoutUnreadable(KoUnkown& statement, DrawingContext& context) {
    statement.setCellSize(2, 1);
    NodeDrawing::name(statement, context);
    NodeBox::placeOnGrid(statement, context);
}

SvgWriter& drawUnreadable(KoUnkown& statement, SvgWriter& os) {
    return drawStatementBox(os, statement, StatementBoxStyle::Unreadable, "UNKNOWN!");
}

// A return with a value is an "R" node.
const RWCString& returnName(KoReturn& statement, DrawingContext& context) {
    // This is a reference into the statement's box, so the assignment below stores the name there.
    // A name already given is kept, which stops a second call from using up another "R" number. A
    // return without a value takes no such number and leaves its naming to defaultName.
    RWCString& name = statement.box().name;
    if (name.isNull() && statement.expression())
        name = context.nextElementName('R');
    return NodeBox::defaultName(statement, context);
}

// The return is named first, then its value, and the two are connected before the return is
// placed. A return without a value is only named and placed.
void layoutReturn(KoReturn& statement, DrawingContext& context) {
    statement.box().labelLen = statement.labelLength();
    NodeDrawing::name(statement, context);
    if (KoExpression* value = statement.expression()) {
        NodeDrawing::name(*value, context);
        NodeBox::connect(context, value, &statement);
    }
    NodeBox::placeOnGrid(statement, context);
}

SvgWriter& drawReturn(KoReturn& statement, SvgWriter& os) {
    // The value is drawn ahead of the box, so its markup stands before the return's group and not
    // inside it.
    if (KoExpression* value = statement.expression())
        NodeDrawing::draw(*value, os);
    return drawStatementBox(os, statement, StatementBoxStyle::Rounded, "return");
}

// Splits the text at newlines into trimmed lines and stores them in the comment, where drawComment
// finds them. Blank lines are dropped, except at the very end: "a\n\n b" gives "a" and "b", while
// "a\n" gives "a" and an empty line.
void layoutComment(KoComment& comment, DrawingContext& context) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : comment.text().str()) {
        if (c == '\n') {
            std::string trimmed = trimBlanks(current);
            if (!trimmed.empty())
                lines.push_back(trimmed);
            current.clear();
        } else {
            current += c;
        }
    }
    // What follows the last newline is added without the test for emptiness, so there is at least
    // one line even for an empty comment.
    lines.push_back(trimBlanks(current));
    comment.setLines(std::move(lines));
    // The second size grows by one for every two lines: one line gives 1, two or three lines give
    // 2, four give 3.
    comment.setCellSize(1, static_cast<int>(comment.lines().size()) / 2 + 1);
    NodeDrawing::name(comment, context);
    NodeBox::placeOnGrid(comment, context);
}

namespace {

// Comment texts are converted to UTF-8 and escaped; a text that cannot be converted is left out.
std::string drawnText(std::string_view text) {
    std::optional<std::string> utf8 = ansiToUtf8(text);
    return utf8 ? escapeXml(*utf8) : std::string();
}

} // namespace

// Relies on the lines and the position set by layoutComment. The first line's baseline is at y,
// and each further line is 13 lower.
SvgWriter& drawComment(KoComment& comment, SvgWriter& os) {
    const std::vector<std::string>& lines = comment.lines();
    const int x = comment.x();
    const int y = comment.y();
    int n = static_cast<int>(lines.size());
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    // The width allows 10 per byte of the longest line, counted before conversion to UTF-8, so a
    // two-byte character counts as 20. With the margin of 3 on either side, a longest line of 12
    // bytes gives a rectangle 126 wide.
    int w = 10 * static_cast<int>(longest);
    NodeBox::openGroup(comment, os);
    os << "<rect x=\"" << x - 3 << "\" y=\"" << y - 13 << "\" width=\"" << w + 6 << "\" height=\""
       << n * 13 + 3 << "\" style=\"fill:greenYellow;stroke:black;stroke-width:0\"/>\n";
    os << "<text x=\"" << x << "\" y=\"" << y
       << "\" style=\"fill:rgb(0,0,0);font-family:MS-PGothic;font-size:10pt;text-anchor:start\">";
    // A single line is taken from the comment's own text, untrimmed, and needs no tspan.
    if (n == 1) {
        os << drawnText(comment.text().str());
    } else {
        for (int i = 0; i < n; ++i) {
            std::string line = drawnText(lines[static_cast<size_t>(i)]);
            // A line that is empty, or that could not be converted, writes no tspan but still
            // keeps its place, because y is computed from the index: the line at index 2 is at y +
            // 26 whether or not index 1 was written.
            if (!line.empty())
                os << "<tspan x=\"" << x << "\" y=\"" << y + 13 * i << "\">" << line << "</tspan>";
        }
    }
    os << "</text>\n";
    os << "</g>\n";
    return os;
}

// Names and lays out the expressions in turn, each named before its layout. The statement itself
// is neither named nor placed here, so what appears in the diagram is its expressions.
void layoutExpressionStatement(KoExprInstr& statement, DrawingContext& context) {
    for (KoExpression* expression : statement.expressions()) {
        NodeDrawing::name(*expression, context);
        NodeDrawing::layout(*expression, context);
    }
}

SvgWriter& drawExpressionStatement(KoExprInstr& statement, SvgWriter& os) {
    for (KoExpression* expression : statement.expressions())
        NodeDrawing::draw(*expression, os);
    return os;
}

// Links are written in a pass of their own, over the same expressions in the same order as the
// drawing.
SvgWriter& drawExpressionStatementLinks(KoExprInstr& statement, SvgWriter& os) {
    for (KoExpression* expression : statement.expressions())
        NodeDrawing::drawLinks(*expression, os);
    return os;
}

// The box is centred on the call's position: at x = 50 it runs from 40 to 60. The group is opened
// directly, without NodeBox::openGroup, and gets no caption.
SvgWriter& drawProcedureCall(KoCallProc& call, SvgWriter& os) {
    SourceText text;
    call.printText(text);
    os << "<g>\n";
    os << "<rect x=\"" << call.x() - 10 << "\" y=\"" << call.y() - 10
       << "\" rx=\"5\" ry=\"5\" width=\"20\" height=\"20\" style=\"fill:black; "
          "stroke:black;stroke-width:1\"/>\n";
    os << "<text x=\"" << call.x() << "\" y=\"" << call.y() << "\">" << text.str() << "</text>\n";
    return os << "</g>\n";
}

// The body is prepared first, then made the context's current block, and only then laid out.
void layoutFunction(KoDefFx& function, DrawingContext& context) {
    KoBlock* body = function.body();
    if (body)
        prepareBodyForDrawing(body, context);
    // Set even when there is no body, so that the context does not go on holding the block of an
    // earlier function.
    context.setCurrentBlock(body);
    if (body)
        layoutBlockDiagram(*body, context);
}

SvgWriter& drawFunctionLinks(KoDefFx& function, SvgWriter& os) {
    if (function.body())
        NodeDrawing::drawLinks(*function.body(), os);
    return os;
}

// Draws the body through drawBlockFrame, unlike a procedure, whose body is drawn as an ordinary
// node. A function without a body writes nothing.
SvgWriter& drawFunctionDefinition(KoDefFx& function, SvgWriter& os) {
    if (function.body())
        drawBlockFrame(*function.body(), os);
    return os;
}

// The body goes through the general layout, without the preparation and the change of current
// block that layoutFunction makes.
void layoutProcedure(KoDefProc& procedure, DrawingContext& context) {
    if (procedure.body())
        NodeDrawing::layout(*procedure.body(), context);
}

SvgWriter& drawProcedureDefinition(KoDefProc& procedure, SvgWriter& os) {
    if (procedure.body())
        NodeDrawing::draw(*procedure.body(), os);
    return os;
}

// Writes no visible shape, only an XML comment whose fields are separated by commas: the declare
// word, the variable's comment word, the type word, the identifier and, for some arrays, the
// dimensions. drawBlock adds the line end.
SvgWriter& drawVariableDefinition(KoDefVar& variable, SvgWriter& os) {
    const char* typeWord = "void";
    KoType* type = variable.type();
    // Only a basic type directly inside a qualified type gives its own name; a missing type or one
    // of another shape stays "void". Each cast depends on the kind test before it.
    if (type && isKind<KoQualifiedType>(type)) {
        KoType* qualified = static_cast<KoQualifiedType*>(type)->type();
        if (qualified && isKind<KoBasicType>(qualified))
            typeWord = static_cast<KoBasicType*>(qualified)->name();
    }
    os << "<!--" << DiagramComments::declare << "," << variable.commentWord() << "," << typeWord << ","
       << variable.identifier();
    // The dimensions of an array the function holds, which the converter sizes its memory by; a text a
    // comment field cannot hold is left out, and the converter keeps the array as it keeps one of unknown
    // size. A parameter's array is the caller's and an extern one the file's: neither is the function's.
    const int storage = variable.storageClass();
    const std::string dimensions =
        storage == KoDef::Argument || storage == KoDef::Extern ? std::string() : arrayDimensions(type);
    // A comma would read as the start of another field, and XML does not allow "--" inside a
    // comment.
    if (!dimensions.empty() && dimensions.find(',') == std::string::npos &&
        dimensions.find("--") == std::string::npos)
        os << "," << dimensions;
    os << "-->";
    return os;
}

} // namespace KindDrawing
