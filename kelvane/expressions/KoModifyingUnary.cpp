/*
 * Keeps the single variable reference that an increment or decrement changes, and passes copying,
 * deletion and container changes on to it. Derived classes supply the texts that printWrapped and
 * appendWrapped put around the operand.
 */
#include "expressions/KoModifyingUnary.h"

#include "expressions/ExpressionText.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoModifyingUnary)

KoModifyingUnary::KoModifyingUnary(KoProgram& program, KoCall* operand) : KoCall(program), operand_(operand) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

// The cast is unchecked, so clone() on a KoCall has to yield a KoCall.
KoModifyingUnary::KoModifyingUnary(const KoModifyingUnary& other)
    : KoCall(other), operand_(other.operand_ ? static_cast<KoCall*>(other.operand_->clone()) : nullptr) {
    if (operand_)
        operand_->setParent(this);
    instanceList().append(this);
}

KoModifyingUnary::~KoModifyingUnary() {
    // During program teardown the operand is not deleted here and this instance list is not
    // touched.
    if (program().tearingDown())
        return;
    delete operand_;
    instanceList().remove(this);
}

SourceText& KoModifyingUnary::dump(SourceText& os) {
    os << className() << "(Modifying) ";
    return printSource(os) << "\n";
}

void KoModifyingUnary::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (operand_)
        operand_->setContainer(container);
}

void KoModifyingUnary::accept(KoVisitor& visitor) {
    visitor.visitKoModifyingUnary(this);
}

SourceText& KoModifyingUnary::printWrapped(SourceText& os, std::string_view opening,
                                             std::string_view closing) {
    if (!operand_)
        return os;
    os << opening;
    operand_->printSource(os);
    return os << closing;
}

// With "((" and ")--)", operand x gives ((x)--); without an operand nothing is appended, not even
// the brackets.
RWCString& KoModifyingUnary::appendWrapped(RWCString& label, std::string_view opening,
                                           std::string_view closing) {
    if (!operand_)
        return label;
    return label.append(opening).append(labelText(operand_)).append(closing);
}
