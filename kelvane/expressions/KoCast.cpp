#include "expressions/KoCast.h"

#include "expressions/ExpressionText.h"
#include "model/KoType.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoCast)

// The hold is never released: declarations refer to types without holding them, so a release could
// delete a type that one of them still names.
KoCast::KoCast(KoProgram& program, KoExpression* operand, KoType* type)
    : KoCall(program), type_(KoType::hold(type)), operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoCast::KoCast(const KoCast& other)
    : KoCall(other), type_(KoType::hold(other.type_)),
      operand_(other.operand_ ? other.operand_->clone() : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoCast::~KoCast() {
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

namespace {

// Operands that a cast would otherwise bind only partly: the n-ary forms print without outer parentheses.
bool parenthesiseOperand(KoExpression* operand) {
    return isKind<KoSP>(operand);
}

} // namespace

SourceText& KoCast::printSource(SourceText& os) {
    os << "(";
    if (type_)
        type_->printSource(os);
    os << ") ";
    if (operand_ && parenthesiseOperand(operand_)) {
        os << "(";
        operand_->printSource(os);
        os << ")";
    } else if (operand_) {
        operand_->printSource(os);
    }
    return os;
}

RWCString& KoCast::appendLabel(RWCString& label) {
    label.append("(").append(labelText(type_)).append(") ");
    return operand_ ? label.append(labelText(operand_)) : label;
}

SourceText& KoCast::dump(SourceText& os) {
    os << className() << "(Cast) ";
    return printSource(os) << "\n";
}

void KoCast::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoCast::accept(KoVisitor& visitor) {
    visitor.visitKoCast(this);
}
