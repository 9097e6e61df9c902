#include "expressions/KoBinary.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

KO_DEFINE_INSTANCE_LIST(KoBinary)

namespace {

// A sum or product form prints without outer parentheses; as an operand it needs them, since
// "(u)+(v)%w" would take only v into the remainder.
// The operand's C source printed into a scratch text, a sum or product in parentheses. The joint between
// the operands needs the last character of the left one and the first of the right one: a scratch text
// lends its text for that without a copy, where a string of each operand copied every operand's text once
// more at every level of the expression.
void printOperand(ScratchText& text, KoExpression* operand) {
    const bool form = isKind<KoSP>(operand);
    if (form)
        text.text() << "(";
    operand->printSource(text.text());
    if (form)
        text.text() << ")";
}

// The operand's box label, a sum or product in parentheses, for the same joint.
RWCString operandLabel(KoExpression* operand) {
    const bool form = isKind<KoSP>(operand);
    RWCString label;
    if (form)
        label.append("(");
    operand->appendLabel(label);
    if (form)
        label.append(")");
    return label;
}

} // namespace

KoBinary::KoBinary(KoProgram& program, KoExpression* left, KoExpression* right)
    : KoExpression(program), left_(left), right_(right) {
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoBinary::KoBinary(const KoBinary& other)
    : KoExpression(other), left_(other.left_ ? other.left_->clone() : nullptr),
      right_(other.right_ ? other.right_->clone() : nullptr) {
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoBinary::~KoBinary() {
    if (program().tearingDown())
        return;
    delete left_;
    delete right_;
    instanceList().remove(this);
}

SourceText& KoBinary::printSource(SourceText& os) {
    if (!left_ || !right_)
        return os;
    ScratchText left(program().scratchTexts());
    printOperand(left, left_);
    ScratchText right(program().scratchTexts());
    printOperand(right, right_);
    os << "(";
    writeJoined(os, left.view(), symbol(), right.view());
    return os << ")";
}

SourceText& KoBinary::printSpaced(SourceText& os) {
    if (!left_ || !right_)
        return os;
    os << "(";
    left_->printSource(os);
    os << " " << symbol() << " ";
    right_->printSource(os);
    return os << ")";
}

RWCString& KoBinary::appendLabel(RWCString& label) {
    if (!left_ || !right_)
        return label;
    const RWCString left = operandLabel(left_);
    const RWCString right = operandLabel(right_);
    ScratchText text(program().scratchTexts());
    text.text() << "(";
    writeJoined(text.text(), left.str(), symbol(), right.str());
    text.text() << ")";
    return label.append(text.view());
}

SourceText& KoBinary::dump(SourceText& os) {
    os << className() << "(Binary " << symbol() << ") ";
    return printSource(os) << "\n";
}

void KoBinary::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    if (left_)
        left_->setContainer(container);
    if (right_)
        right_->setContainer(container);
}

RWTPtrDlist<KoCall> KoBinary::getCalls() {
    RWTPtrDlist<KoCall> calls;
    if (left_)
        for (KoCall* call : left_->getCalls())
            calls.append(call);
    if (right_)
        for (KoCall* call : right_->getCalls())
            calls.append(call);
    return calls;
}

void KoBinary::accept(KoVisitor& visitor) {
    visitor.visitKoBinary(this);
}
