/*
 * Turns a request about a node of unknown kind into a call of the function that handles that kind.
 * Each function of the NodeDrawing namespace builds a short-lived visitor, usually around the
 * context or the writer, and passes it to the node's accept; the override reached hands the node
 * on to KindDrawing. Those functions come back here for operands, so one call can walk a whole
 * expression. The visitors keep nothing between calls: names, cells and sizes stay in the node's
 * box. A node is laid out before it is drawn, because drawing reads the position and size that
 * layout left there.
 */
#include "diagram/NodeDrawing.h"

#include "diagram/KindDrawing.h"
#include "diagram/NodeBox.h"
#include "expressions/KoCallField.h"
#include "expressions/KoReference.h"
#include "model/KoCallProc.h"
#include "model/KoDefFx.h"
#include "model/KoForwardingVisitor.h"
#include "model/KoIfElseIfElse.h"
#include "model/KoNodeHeaders.h"

using namespace KindDrawing;

namespace {

// The kinds that share a visit operation with their base (a member access, a reference, an if/else-if
// chain, a procedure call, a function definition) are told apart here by their kind.

class Layout : public KoForwardingVisitor {
public:
    explicit Layout(DrawingContext& context) : context_(context) {}

    void visitKoBlock(KoBlock* node) override { layoutBlock(*node, context_); }
    void visitKoBreak(KoBreak* node) override { layoutBreak(*node, context_); }
    void visitKoContinue(KoContinue* node) override { layoutContinue(*node, context_); }
    void visitKoUnkown(KoUnkown* node) override { layoutUnreadable(*node, context_); }
    void visitKoReturn(KoReturn* node) override { layoutReturn(*node, context_); }
    void visitKoComment(KoComment* node) override { layoutComment(*node, context_); }
    void visitKoExprInstr(KoExprInstr* node) override { layoutExpressionStatement(*node, context_); }
    void visitKoDefProc(KoDefProc* node) override { layoutProcedure(*node, context_); }
    // A definition that is not a function passes through here without being laid out.
    void visitKoDef(KoDef* node) override {
        if (auto* function = kindCast<KoDefFx>(node))
            layoutFunction(*function, context_);
    }
    // Both loops share one layout; Draw tells them apart only by the title it passes to
    // drawThirds.
    void visitKoWhile(KoWhile* node) override { layoutThirds(*node, context_); }
    void visitKoDoWhile(KoDoWhile* node) override { layoutThirds(*node, context_); }
    void visitKoFor(KoFor* node) override { layoutFor(*node, context_); }
    void visitKoIfThen(KoIfThen* node) override { layoutConditional(*node, context_); }
    void visitKoIfThenElse(KoIfThenElse* node) override { layoutConditional(*node, context_); }
    void visitKoSwitch(KoSwitch* node) override { layoutSwitch(*node, context_); }
    // The chain has no visit operation of its own, so it arrives as a plain instruction and is
    // picked out by kind. Other instructions that end up here are left without a cell.
    void visitKoInstruction(KoInstruction* node) override {
        if (auto* chain = kindCast<KoIfElseIfElse>(node))
            layoutIfChain(*chain, context_);
    }

    void visitKoBinary(KoBinary* node) override { layoutBinary(*node, context_); }
    void visitKoNot(KoNot* node) override { layoutUnary(*node, context_); }
    void visitKoComplement(KoComplement* node) override { layoutUnary(*node, context_); }
    void visitKoUminus(KoUminus* node) override { layoutUnary(*node, context_); }
    // The other unary signs have overrides of their own, so only the address-of expression needs
    // picking out here.
    void visitKoUnary(KoUnary* node) override {
        if (auto* reference = kindCast<KoReference>(node))
            layoutUnary(*reference, context_);
    }
    void visitKoSP(KoSP* node) override { layoutForm(*node, context_); }
    void visitKoQuestion(KoQuestion* node) override { layoutQuestion(*node, context_); }
    void visitKoCast(KoCast* node) override { layoutCast(*node, context_); }
    void visitKoSizeOf(KoSizeOf* node) override { layoutSizeOf(*node, context_); }
    void visitKoCste(KoCste* node) override { layoutConstant(*node, context_); }
    void visitKoCsteFloat(KoCsteFloat* node) override { layoutConstant(*node, context_); }
    void visitKoCsteString(KoCsteString* node) override { layoutConstant(*node, context_); }
    // Variables, elements, members and increments are all references without an override in this
    // visitor, so they share layoutReference. Draw separates them again, since they take their
    // cells alike but look different.
    void visitKoCall(KoCall* node) override { layoutReference(*node, context_); }
    void visitKoCallFx(KoCallFx* node) override { layoutFunctionCall(*node, context_); }
    void visitKoAssignment(KoAssignment* node) override { layoutAssignment(*node, context_); }

private:
    DrawingContext& context_;
};

// Writes a node from the box that Layout filled. A kind with no override here, nor in a base it is
// forwarded to, leaves the document as it was.
class Draw : public KoForwardingVisitor {
public:
    explicit Draw(SvgWriter& os) : os_(os) {}

    void visitKoBlock(KoBlock* node) override { drawBlock(*node, os_); }
    void visitKoBreak(KoBreak* node) override { drawBreak(*node, os_); }
    void visitKoContinue(KoContinue* node) override { drawContinue(*node, os_); }
    void visitKoUnkown(KoUnkown* node) override { drawUnreadable(*node, os_); }
    void visitKoReturn(KoReturn* node) override { drawReturn(*node, os_); }
    void visitKoComment(KoComment* node) override { drawComment(*node, os_); }
    void visitKoExprInstr(KoExprInstr* node) override { drawExpressionStatement(*node, os_); }
    void visitKoWhile(KoWhile* node) override { drawThirds(*node, os_, "While"); }
    void visitKoDoWhile(KoDoWhile* node) override { drawThirds(*node, os_, "Do While"); }
    void visitKoFor(KoFor* node) override { drawFor(*node, os_); }
    void visitKoIfThen(KoIfThen* node) override { drawConditional(*node, os_); }
    void visitKoIfThenElse(KoIfThenElse* node) override { drawConditional(*node, os_); }
    void visitKoSwitch(KoSwitch* node) override { drawSwitch(*node, os_); }
    // Two kinds arrive as plain instructions, the if/else-if chain and the procedure call; one
    // that is neither writes nothing.
    void visitKoInstruction(KoInstruction* node) override {
        if (auto* chain = kindCast<KoIfElseIfElse>(node))
            drawIfChain(*chain, os_);
        else if (auto* call = kindCast<KoCallProc>(node))
            drawProcedureCall(*call, os_);
    }

    void visitKoBinary(KoBinary* node) override { drawBinary(*node, os_); }
    void visitKoNot(KoNot* node) override { drawUnary(*node, os_, "!"); }
    void visitKoComplement(KoComplement* node) override { drawUnary(*node, os_, "~"); }
    void visitKoUminus(KoUminus* node) override { drawUnary(*node, os_, "-"); }
    void visitKoUnary(KoUnary* node) override {
        // The sign is passed as an XML entity because a bare ampersand is not allowed in the text
        // of an SVG document.
        if (auto* reference = kindCast<KoReference>(node))
            drawUnary(*reference, os_, "&amp;");
    }
    void visitKoSP(KoSP* node) override { drawSum(*node, os_); }
    // Layout has no override for a product, so it is laid out as the base it is forwarded to; only
    // the drawing needs to tell it from a sum.
    void visitKoProduct(KoProduct* node) override { drawProduct(*node, os_); }
    void visitKoQuestion(KoQuestion* node) override { drawQuestion(*node, os_); }
    void visitKoCast(KoCast* node) override { drawCast(*node, os_); }
    void visitKoSizeOf(KoSizeOf* node) override { drawSizeOf(*node, os_); }
    void visitKoCste(KoCste* node) override { drawConstant(*node, os_); }
    void visitKoCsteFloat(KoCsteFloat* node) override { drawFloat(*node, os_); }
    void visitKoCsteString(KoCsteString* node) override { drawString(*node, os_); }
    void visitKoCall(KoCall* node) override {
        // A member access has to be tested for before the general case, which would otherwise
        // write its class name in place of a box.
        if (auto* member = kindCast<KoCallField>(node))
            drawMember(*member, os_);
        else
            drawReference(*node, os_);
    }
    void visitKoCallVar(KoCallVar* node) override { drawVariable(*node, os_); }
    void visitKoCallAddress(KoCallAddress* node) override { drawElement(*node, os_); }
    // The four increments and decrements share one drawing, which gets the sign and its side from
    // the expression's own text.
    void visitKoPostMinusMinus(KoPostMinusMinus* node) override { drawIncrement(*node, os_); }
    void visitKoPostPlusPlus(KoPostPlusPlus* node) override { drawIncrement(*node, os_); }
    void visitKoForeMinusMinus(KoForeMinusMinus* node) override { drawIncrement(*node, os_); }
    void visitKoForePlusPlus(KoForePlusPlus* node) override { drawIncrement(*node, os_); }
    void visitKoCallFx(KoCallFx* node) override { drawFunctionCall(*node, os_); }
    void visitKoAssignment(KoAssignment* node) override { drawAssignment(*node, os_); }

private:
    SvgWriter& os_;
};

// Covers the kinds that hold links or lead to a node that does: an assignment, for one, passes the
// request on to its target.
class DrawLinks : public KoForwardingVisitor {
public:
    explicit DrawLinks(SvgWriter& os) : os_(os) {}

    void visitKoBlock(KoBlock* node) override { drawBlockLinks(*node, os_); }
    void visitKoExprInstr(KoExprInstr* node) override { drawExpressionStatementLinks(*node, os_); }
    void visitKoDef(KoDef* node) override {
        if (auto* function = kindCast<KoDefFx>(node))
            drawFunctionLinks(*function, os_);
    }
    void visitKoAssignment(KoAssignment* node) override { drawAssignmentLinks(*node, os_); }

private:
    SvgWriter& os_;
};

// Kept apart from Draw, which has no override for definitions: what a definition shows is written
// only when drawDefinition asks for it.
class DrawDefinition : public KoForwardingVisitor {
public:
    explicit DrawDefinition(SvgWriter& os) : os_(os) {}

    void visitKoDefVar(KoDefVar* node) override { drawVariableDefinition(*node, os_); }
    void visitKoDefProc(KoDefProc* node) override { drawProcedureDefinition(*node, os_); }
    void visitKoDef(KoDef* node) override {
        if (auto* function = kindCast<KoDefFx>(node))
            drawFunctionDefinition(*function, os_);
    }

private:
    SvgWriter& os_;
};

// Leaves the name null for the kinds named by default.
class Name : public KoForwardingVisitor {
public:
    explicit Name(DrawingContext& context) : context_(context) {}

    // Points at a string kept outside the visitor, since name() hands out the reference after the
    // visitor is gone. A naming function called below must therefore return a string that lasts,
    // such as the one in the node's box, and not a local one.
    const RWCString* name = nullptr;

    void visitKoReturn(KoReturn* node) override { name = &returnName(*node, context_); }
    // Leads back into name() for the assignment's target, so the target is named before the
    // assignment.
    void visitKoAssignment(KoAssignment* node) override { name = &assignmentName(*node, context_); }
    void visitKoCall(KoCall* node) override { name = &referenceName(*node, context_); }
    void visitKoCste(KoCste* node) override { name = &constantName(*node, context_); }
    void visitKoCsteFloat(KoCsteFloat* node) override { name = &floatName(*node, context_); }

private:
    DrawingContext& context_;
};

// Leaves `found` false for the kinds whose connector node is found by default.
class ConnectorNode : public KoForwardingVisitor {
public:
    // Separate from the pointer because null is a valid answer: a read drawn by another
    // representative has no connector node, and the default must not be put in its place.
    bool found = false;
    KoObject* node = nullptr;

    void visitKoConditional(KoConditional* statement) override { take(conditionalDiagramNode(*statement)); }
    void visitKoAssignment(KoAssignment* assignment) override { take(assignmentDiagramNode(*assignment)); }
    void visitKoCall(KoCall* reference) override { take(referenceDiagramNode(*reference)); }

private:
    // Records the answer even when it is null, so that diagramNode does not fall back to the
    // default.
    void take(KoObject* connector) {
        found = true;
        node = connector;
    }
};

} // namespace

namespace NodeDrawing {

// Does nothing for a kind that Layout does not handle. The box then keeps the cell and size it
// had, so a caller cannot take a cell for granted.
void layout(KoObject& node, DrawingContext& context) {
    Layout visitor(context);
    node.accept(visitor);
}

// Returns the writer it was given, so calls can be chained, also when the node wrote nothing.
SvgWriter& draw(KoObject& node, SvgWriter& os) {
    Draw visitor(os);
    node.accept(visitor);
    return os;
}

SvgWriter& drawLinks(KoObject& node, SvgWriter& os) {
    DrawLinks visitor(os);
    node.accept(visitor);
    return os;
}

// Takes a KoDef and not a KoObject, as only definitions have an entry in DrawDefinition.
SvgWriter& drawDefinition(KoDef& definition, SvgWriter& os) {
    DrawDefinition visitor(os);
    definition.accept(visitor);
    return os;
}

const RWCString& name(KoObject& node, DrawingContext& context) {
    // A name once given stays the node's: every kind gives it only while the box has none, and an
    // assignment's is its target's, given before its own. The links and ids ask again and again.
    const RWCString& given = node.box().name;
    // A null name means that none was given yet. Without this early return a repeated request
    // would go through the visitor again each time.
    if (!given.isNull())
        return given;
    Name visitor(context);
    node.accept(visitor);
    // The default is asked for only when the visitor found no name, so no element number is used
    // up for a node named by its kind.
    return visitor.name ? *visitor.name : NodeBox::defaultName(node, context);
}

// The answer may be null, so callers have to test it. For x = b + c the assignment asks its right
// side and the sum asks its first drawn source; b, with nothing flowing in and being its own
// representative, is the node returned.
KoObject* diagramNode(KoObject& node) {
    ConnectorNode visitor;
    node.accept(visitor);
    return visitor.found ? visitor.node : NodeBox::defaultDiagramNode(node);
}

} // namespace NodeDrawing
