/*
 * Manages the single operand that prefix operators share: ownership, parent and container links,
 * and text. Text functions and getCalls delegate to the operand and yield nothing of their own
 * when it is null. Derived classes supply their operator through the two wrapping helpers.
 */
#include "expressions/KoUnary.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoUnary)

KoUnary::KoUnary(KoProgram& program, KoExpression* operand) : KoExpression(program), operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoUnary::KoUnary(const KoUnary& other)
    : KoExpression(other), operand_(other.operand_ ? other.operand_->clone() : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoUnary::~KoUnary() {
    // During teardown neither the operand nor the instance list is touched. At other times the
    // whole operand subtree is deleted, so an operand that must survive has to be replaced through
    // setOperand first.
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

SourceText& KoUnary::printSource(SourceText& os) {
    if (operand_)
        operand_->printSource(os);
    return os;
}

RWCString& KoUnary::appendLabel(RWCString& label) {
    return operand_ ? label.append(labelText(operand_)) : label;
}

SourceText& KoUnary::dump(SourceText& os) {
    os << className() << "(Unary) ";
    return printSource(os) << "\n";
}

void KoUnary::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

RWTPtrDlist<KoCall> KoUnary::getCalls() {
    return operand_ ? operand_->getCalls() : RWTPtrDlist<KoCall>();
}

void KoUnary::accept(KoVisitor& visitor) {
    visitor.visitKoUnary(this);
}

// With a null operand the opening and closing text are left out too, so a negation never prints an
// empty -().
SourceText& KoUnary::printWrapped(SourceText& os, std::string_view opening, std::string_view closing) {
    if (!operand_)
        return os;
    os << opening;
    operand_->printSource(os);
    return os << closing;
}

RWCString& KoUnary::appendWrapped(RWCString& label, std::string_view opening, std::string_view closing) {
    if (!operand_)
        return label;
    return label.append(opening).append(labelText(operand_)).append(closing);
}
