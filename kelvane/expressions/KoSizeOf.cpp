/*
 * Represents sizeof applied to either an expression, which the node owns, or a type, on which it
 * takes a hold. Printing and labelling prefer the operand and fall back to the type; with neither,
 * the result is sizeof().
 */
#include "expressions/KoSizeOf.h"

#include "expressions/ExpressionText.h"
#include "model/KoType.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoSizeOf)

KoSizeOf::KoSizeOf(KoProgram& program, KoExpression* operand, bool promoted)
    : KoExpression(program), operand_(operand), promoted_(promoted) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

// As for a cast, the hold on the type is never released.
KoSizeOf::KoSizeOf(KoProgram& program, KoType* type) : KoExpression(program), type_(KoType::hold(type)) {
    instanceList().append(this);
}

// The operand is cloned, but the type is shared: the copy takes a further hold on the same one.
KoSizeOf::KoSizeOf(const KoSizeOf& other)
    : KoExpression(other), operand_(other.operand_ ? other.operand_->clone() : nullptr),
      type_(KoType::hold(other.type_)), promoted_(other.promoted_) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoSizeOf::~KoSizeOf() {
    // At teardown the operand is not deleted from here, nor is the list changed.
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

// The plus keeps C's integer promotion visible: for a char c, sizeof(c) is 1, while sizeof(+c) is
// normally the size of an int.
SourceText& KoSizeOf::printSource(SourceText& os) {
    os << (promoted_ ? "sizeof(+" : "sizeof(");
    if (operand_)
        operand_->printSource(os);
    else if (type_)
        type_->printSource(os);
    return os << ")";
}

RWCString& KoSizeOf::appendLabel(RWCString& label) {
    label.append(promoted_ ? "sizeof(+" : "sizeof(");
    if (operand_)
        label.append(labelText(operand_));
    else if (type_)
        label.append(labelText(type_));
    return label.append(")");
}

SourceText& KoSizeOf::dump(SourceText& os) {
    os << className() << "(SizeOf) ";
    return printSource(os) << "\n";
}

// Only the operand is passed the container; a type has no part in this.
void KoSizeOf::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoSizeOf::accept(KoVisitor& visitor) {
    visitor.visitKoSizeOf(this);
}
