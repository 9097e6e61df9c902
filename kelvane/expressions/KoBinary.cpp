#include "expressions/KoBinary.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

KO_DEFINE_INSTANCE_LIST(KoBinary)

namespace {

// A sum or product form prints without outer parentheses; as an operand it needs them, since
// "(u)+(v)%w" would take only v into the remainder.
std::string operandText(KoExpression* operand, bool cSource) {
    std::string text = cSource ? cText(operand) : labelText(operand);
    return isKind<KoSP>(operand) ? "(" + text + ")" : text;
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

std::ostream& KoBinary::printSource(std::ostream& os) {
    if (!left_ || !right_)
        return os;
    os << "(";
    writeJoined(os, operandText(left_, true), symbol(), operandText(right_, true));
    return os << ")";
}

std::ostream& KoBinary::printSpaced(std::ostream& os) {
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
    ScratchText text(program().scratchTexts());
    text.stream() << "(";
    writeJoined(text.stream(), operandText(left_, false), symbol(), operandText(right_, false));
    text.stream() << ")";
    return label.append(text.str());
}

std::ostream& KoBinary::dump(std::ostream& os) {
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
