// Expressions: references, calls, operators, assignments and constants.
//
// The model takes a variable reference (a KoCall) where C wants an lvalue: the target of an assignment
// and the operand of ++ and --. An operand of another kind (a + b = c, 5 = x, (a + b)++) has no place in
// the model; the action then lets go of the operands and returns null, which the grammar reports as a
// syntax error at that construct.
#include "building/ModelParseActions.h"

#include "building/KoCallList.h"
#include "building/ModelParseActionsHandles.h"
#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoComplement.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "expressions/KoDiv.h"
#include "expressions/KoEqual.h"
#include "expressions/KoForeMinusMinus.h"
#include "expressions/KoForePlusPlus.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "expressions/KoLShift.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoPostMinusMinus.h"
#include "expressions/KoPostPlusPlus.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoRShift.h"
#include "expressions/KoReference.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUminus.h"
#include "expressions/KoXor.h"
#include "model/KoBlock.h"
#include "model/KoDef.h"
#include "model/KoEnumValue.h"
#include "model/KoType.h"

using namespace ModelHandles;

namespace {

// Builds the model tree of an expression from the leaves up: an action unwraps its operand handles
// with node(), puts a new node over them and wraps that with handle() for the next action. For a +
// 3 the variable and the constant come first, then binary joins them. makeBinary serves both plain
// operators and compound assignments, and asReference decides what can be assigned, stepped or
// entered in the call list. Variables, calls and assignments take currentScope() at the moment
// their action runs, so the scope must already be the one the source text stands in.
KoExpression* makeBinary(KoProgram& program, BinaryOp op, KoExpression* left, KoExpression* right) {
    switch (op) {
    case BinaryOp::Mult:
        return new KoMult(program, left, right);
    case BinaryOp::Div:
        return new KoDiv(program, left, right);
    case BinaryOp::Modulo:
        return new KoModulo(program, left, right);
    case BinaryOp::Add:
        return new KoAdd(program, left, right);
    case BinaryOp::Minus:
        return new KoMinus(program, left, right);
    case BinaryOp::LShift:
        return new KoLShift(program, left, right);
    case BinaryOp::RShift:
        return new KoRShift(program, left, right);
    case BinaryOp::Lower:
        return new KoLower(program, left, right);
    case BinaryOp::Greater:
        return new KoGreater(program, left, right);
    case BinaryOp::LowerEq:
        return new KoLowerEq(program, left, right);
    case BinaryOp::GreaterEq:
        return new KoGreaterEq(program, left, right);
    case BinaryOp::Equal:
        return new KoEqual(program, left, right);
    case BinaryOp::NotEqual:
        return new KoNotEqual(program, left, right);
    case BinaryOp::And:
        return new KoAnd(program, left, right);
    case BinaryOp::Xor:
        return new KoXor(program, left, right);
    case BinaryOp::Or:
        return new KoOr(program, left, right);
    case BinaryOp::AndAnd:
        return new KoAndAnd(program, left, right);
    case BinaryOp::OrOr:
        return new KoOrOr(program, left, right);
    }
    // Reached when op matches no case above, and the result is then an addition. An operator added
    // to BinaryOp needs its own case here, or both its plain and its compound form are built as a
    // sum.
    return new KoAdd(program, left, right);
}

// The operand as a reference the model can assign or step, null when it is none.
KoCall* asReference(KoExpression* operand) {
    return operand && isKind<KoCall>(operand) ? static_cast<KoCall*>(operand) : nullptr;
}

} // namespace

ParseExpr* ModelParseActions::variable(const RWCString& name) {
    return handle(new KoCallVar(program_, name, currentScope()));
}

// a[i] is built as the C rule *(a + i) has it: for a[3], a KoAdd of a and 3 goes to
// makeElementAccess. The index stays visible to later code as the right operand of that sum.
ParseExpr* ModelParseActions::elementAccess(ParseExpr* base, ParseExpr* index) {
    return handle(KoCallAddress::makeElementAccess(new KoAdd(program_, node(base), node(index))));
}

// Uses the same factory as elementAccess, so *(a + 3) and a[3] give trees of the same shape.
ParseExpr* ModelParseActions::dereference(ParseExpr* pointer) {
    return handle(KoCallAddress::makeElementAccess(node(pointer)));
}

// The called function is itself an expression, so a call through a pointer or a member is built
// the same way as a call by name. The arguments keep their source order.
ParseExpr* ModelParseActions::call(ParseExpr* function, const ParseExprList& arguments) {
    RWTPtrDlist<KoExpression> list;
    for (ParseExpr* argument : arguments)
        list.append(node(argument));
    KoExpression* called = node(function);
    auto* result = new KoCallFx(program_, called, currentScope(), list);
    // The call list gets an entry when the callee is a reference with a known definition. A callee
    // without one, or one that is not a reference, still gives its KoCallFx node but leaves no
    // entry.
    if (KoCall* reference = asReference(called))
        if (KoDef* definition = reference->getDefinition())
            callList_.addCall(definition->identifier(), callListLine());
    return handle(result);
}

ParseExpr* ModelParseActions::member(ParseExpr* structure, const RWCString& name, bool arrow) {
    KoExpression* base = node(structure);
    // p->x becomes (*p).x before the field node is made, so both spellings end in a KoCallField
    // over an element access, and code that walks the tree has one form to handle.
    if (arrow)
        base = KoCallAddress::makeElementAccess(base);
    return handle(new KoCallField(program_, name, base));
}

ParseExpr* ModelParseActions::unary(UnaryOp op, ParseExpr* operand) {
    KoExpression* value = node(operand);
    switch (op) {
    case UnaryOp::AddressOf:
        return handle(new KoReference(program_, value));
    case UnaryOp::Minus:
        // A negative literal stays one constant.
        if (isKind<KoCste>(value)) {
            static_cast<KoCste*>(value)->negate();
            return handle(value);
        }
        // Floating constants are a kind of their own and need their own test, with the same
        // folding: -1.5 stays one KoCsteFloat.
        if (isKind<KoCsteFloat>(value)) {
            static_cast<KoCsteFloat*>(value)->negate();
            return handle(value);
        }
        // An operand that is not a literal, as in -x or -(a + b), keeps the minus as a node above
        // it.
        return handle(new KoUminus(program_, value));
    case UnaryOp::Complement:
        return handle(new KoComplement(program_, value));
    case UnaryOp::Not:
        return handle(new KoNot(program_, value));
    }
    // An operator without a case leaves the operand as it is.
    return handle(value);
}

// The four step nodes take a KoCall, so the operand is narrowed before the switch. Prefix and
// postfix forms have separate node kinds, which keeps the difference between the value of ++i and
// that of i++ in the tree.
ParseExpr* ModelParseActions::step(StepOp op, ParseExpr* operand) {
    KoCall* reference = asReference(node(operand));
    if (!reference) {
        // No node has taken the operand yet, so it is freed here; returning null alone would leak
        // the tree below it.
        delete node(operand);
        return nullptr;
    }
    switch (op) {
    case StepOp::PreIncrement:
        return handle(new KoForePlusPlus(program_, reference));
    case StepOp::PreDecrement:
        return handle(new KoForeMinusMinus(program_, reference));
    case StepOp::PostIncrement:
        return handle(new KoPostPlusPlus(program_, reference));
    case StepOp::PostDecrement:
        return handle(new KoPostMinusMinus(program_, reference));
    }
    return handle(new KoPostPlusPlus(program_, reference));
}

ParseExpr* ModelParseActions::sizeOfExpression(ParseExpr* operand, bool promoted) {
    return handle(new KoSizeOf(program_, node(operand), promoted));
}

// The KoType pointer picks another KoSizeOf constructor than the expression form does, and there
// is no promoted flag to pass.
ParseExpr* ModelParseActions::sizeOfType(ParseType* type) {
    return handle(new KoSizeOf(program_, node(type)));
}

ParseExpr* ModelParseActions::cast(ParseType* type, ParseExpr* operand) {
    // KoCast takes the operand first and the type second, the reverse of this action's own
    // parameters.
    return handle(new KoCast(program_, node(operand), node(type)));
}

ParseExpr* ModelParseActions::binary(BinaryOp op, ParseExpr* left, ParseExpr* right) {
    return handle(makeBinary(program_, op, node(left), node(right)));
}

ParseExpr* ModelParseActions::conditional(ParseExpr* condition, ParseExpr* whenTrue, ParseExpr* whenFalse) {
    return handle(new KoQuestion(program_, node(condition), node(whenTrue), node(whenFalse)));
}

// An empty op means plain =, and right is then stored as it stands. For a += 5 the value becomes a
// KoAdd of a copy of a and 5, and the KoAssignment stores that sum in the original a.
ParseExpr* ModelParseActions::assignment(std::optional<BinaryOp> op, ParseExpr* left, ParseExpr* right) {
    KoCall* target = asReference(node(left));
    if (!target) {
        // Both sides are complete trees by now and neither has a parent, so both have to go.
        delete node(left);
        delete node(right);
        return nullptr;
    }
    KoExpression* value = node(right);
    // l op= r is l = l op r, with a copy of l as the operator's left operand.
    if (op)
        value = makeBinary(program_, *op, target->clone(), value);
    return handle(new KoAssignment(program_, currentScope(), target, value));
}

ParseExpr* ModelParseActions::constant(ConstantKind kind, const RWCString& text) {
    // Floating text goes to another node class, so it is settled before the integer node is made.
    // The Floating case in the switch below does nothing and is there to complete the list of
    // kinds.
    if (kind == ConstantKind::Floating) {
        auto* floating = new KoCsteFloat(program_, 0.0f);
        floating->parseLiteral(text.str());
        return handle(floating);
    }
    // One KoCste node serves the four integer kinds. The kind selects the parser, so the base is
    // decided by the caller and not worked out from the text here.
    auto* integer = new KoCste(program_, 0);
    switch (kind) {
    case ConstantKind::Decimal:
        integer->parseDecimal(text.str());
        break;
    case ConstantKind::Octal:
        integer->parseOctal(text.str());
        break;
    case ConstantKind::Hex:
        integer->parseHex(text.str());
        break;
    case ConstantKind::Character:
        integer->parseCharacter(text.str());
        break;
    case ConstantKind::Floating:
        break;
    }
    return handle(integer);
}

// A name that findEnumValue does not know still yields a constant: it stays 0 and has no
// enumerator attached.
ParseExpr* ModelParseActions::enumConstant(const RWCString& name) {
    auto* value = new KoCste(program_, 0);
    if (KoEnumValue* enumerator = findEnumValue(name.str()))
        value->setEnumValue(enumerator);
    return handle(value);
}

ParseExpr* ModelParseActions::stringLiteral(const RWCString& text) {
    auto* literal = new KoCsteString(program_);
    literal->setText(text.str());
    return handle(literal);
}

// Changes the node behind the handle in place and returns nothing, so the caller goes on using the
// handle it has. That handle must come from stringLiteral, since the downcast below is not
// checked.
void ModelParseActions::appendStringLiteral(ParseExpr* literal, const RWCString& text) {
    // Adjacent literals are joined as written, whatever their length.
    auto* joined = static_cast<KoCsteString*>(node(literal));
    // The joined text is built in full as a separate string before setText replaces the old one,
    // so the old text is still whole while it is read.
    joined->setText(std::string(joined->text()) + text.str());
}
