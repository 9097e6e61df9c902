/*
 * Builds element accesses out of pointer expressions and writes them back as C text, box labels or
 * dereferences. makeElementAccess first lets normalizeAddress split the pointer into a base
 * reference and an offset, then moves those operands into a new node and deletes the emptied sum
 * and difference nodes. Where no leftmost reference exists, the access is built around the
 * expression as it stands. Afterwards the node owns base and index, hands its statement down to
 * both, and answers questions about scope and definition through the base alone.
 */
#include "expressions/KoCallAddress.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoAdd.h"
#include "expressions/KoCste.h"
#include "expressions/KoMinus.h"
#include "expressions/KoUminus.h"
#include "model/KoVisitor.h"

#include <vector>

KO_DEFINE_INSTANCE_LIST(KoCallAddress)

KoCallAddress::KoCallAddress(KoProgram& program, KoExpression* base, KoExpression* index)
    : KoCall(program), base_(base), index_(index) {
    if (base_)
        base_->setParent(this);
    if (index_)
        index_->setParent(this);
    instanceList().append(this);
}

KoCallAddress::KoCallAddress(const KoCallAddress& other)
    : KoCall(other), base_(other.base_ ? other.base_->clone() : nullptr),
      index_(other.index_ ? other.index_->clone() : nullptr) {
    if (base_)
        base_->setParent(this);
    if (index_)
        index_->setParent(this);
    instanceList().append(this);
}

// While the program is being torn down, this destructor touches neither the operands nor the
// instance list.
KoCallAddress::~KoCallAddress() {
    if (program().tearingDown())
        return;
    delete base_;
    delete index_;
    instanceList().remove(this);
}

namespace {

// A pointer expression brought into the form base + offset; a null offset stands for 0.
struct Address {
    KoExpression* base = nullptr;
    KoExpression* offset = nullptr;
};

// Regroups sums and differences whose leftmost operand is a reference. The operator nodes whose operands
// moved elsewhere are collected in `dropped`. False, with nothing changed, for any other form.
bool normalizeAddress(KoExpression* e, Address& address, std::vector<KoBinary*>& dropped) {
    if (isKind<KoCall>(e)) {
        address = {e, nullptr};
        return true;
    }
    const bool sum = isKind<KoAdd>(e);
    if (!sum && !isKind<KoMinus>(e))
        return false;
    auto* operation = static_cast<KoBinary*>(e);
    if (!operation->left() || !operation->right() || !normalizeAddress(operation->left(), address, dropped))
        return false;
    KoExpression* right = operation->right();
    // The first subtraction has no offset to subtract from, so its operand is negated: (p - a) + b
    // gives -(a) first and then -(a) + b.
    if (sum)
        address.offset =
            address.offset
                ? static_cast<KoExpression*>(new KoAdd(operation->program(), address.offset, right))
                : right;
    else
        address.offset =
            address.offset
                ? static_cast<KoExpression*>(new KoMinus(operation->program(), address.offset, right))
                : new KoUminus(operation->program(), right);
    dropped.push_back(operation);
    return true;
}

} // namespace

KoCallAddress* KoCallAddress::makeElementAccess(KoExpression* pointer) {
    if (!pointer)
        return nullptr;
    Address address;
    std::vector<KoBinary*> dropped;
    if (!normalizeAddress(pointer, address, dropped)) {
        // e + i whose leftmost operand is no reference is still e[i]: kept as (e + i)[0], it would print
        // as (e+i)[0] and read back as ((e+i)+0)[0], one more term on every reading.
        if (isKind<KoAdd>(pointer)) {
            auto* sum = static_cast<KoBinary*>(pointer);
            if (sum->left() && sum->right()) {
                auto* access = new KoCallAddress(pointer->program(), sum->left(), sum->right());
                sum->setLeft(nullptr);
                sum->setRight(nullptr);
                delete sum;
                return access;
            }
        }
        // A difference such as &a - i also ends here, because only a sum can be split into base
        // and index without changing the sign of an operand.
        return new KoCallAddress(pointer->program(), pointer, new KoCste(pointer->program(), 0));
    }
    auto* access = new KoCallAddress(pointer->program(), address.base,
                                     address.offset ? address.offset : new KoCste(pointer->program(), 0));
    // A binary node owns its operands, so both are cleared before the delete or the new access
    // would lose them. The list runs from the innermost node outwards; clearing also drops an
    // outer node's left pointer to an inner node that is already deleted.
    for (KoBinary* operation : dropped) {
        operation->setLeft(nullptr);
        operation->setRight(nullptr);
        delete operation;
    }
    return access;
}

KoCall* KoCallAddress::base() const {
    return base_ && isKind<KoCall>(base_) ? static_cast<KoCall*>(base_) : nullptr;
}

namespace {

// Assignments parenthesise themselves under an element access.
bool parenthesiseBase(KoExpression* base) {
    return !bindsAsPostfixOperand(base) && !isKind<KoAssignment>(base);
}

SourceText& printBase(SourceText& os, KoExpression* base) {
    if (!parenthesiseBase(base))
        return base->printSource(os);
    os << "(";
    base->printSource(os);
    return os << ")";
}

} // namespace

bool KoCallAddress::isDereference() const {
    if (!index_ || !isKind<KoCste>(index_))
        return false;
    // The spelling counts as well as the value: an index written 0x0 or as an enumerator equal to
    // 0 is no dereference, so its text is kept in the subscript.
    auto* constant = static_cast<KoCste*>(index_);
    return constant->value() == 0 && constant->enumeratorName().empty() &&
           (constant->sourceText().empty() || constant->sourceText() == "0");
}

SourceText& KoCallAddress::printDereference(SourceText& os) {
    if (!base_)
        return os;
    os << "(*";
    printBase(os, base_);
    return os << ")";
}

SourceText& KoCallAddress::printSource(SourceText& os) {
    if (!base_)
        return os;
    printBase(os, base_);
    os << "[";
    if (index_)
        index_->printSource(os);
    return os << "]";
}

RWCString& KoCallAddress::appendLabel(RWCString& label) {
    if (!base_)
        return label;
    const std::string base = labelText(base_);
    // Unlike printBase, this test makes no exception for assignments.
    if (!bindsAsPostfixOperand(base_))
        label.append("(").append(base).append(")");
    else
        label.append(base);
    return label.append("[").append(labelText(index_)).append("]");
}

SourceText& KoCallAddress::dump(SourceText& os) {
    os << className() << "(Element) ";
    return printSource(os) << "\n";
}

// Both operands need the statement too, since the variable references inside them look up their
// definitions from it.
void KoCallAddress::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (base_)
        base_->setContainer(container);
    if (index_)
        index_->setContainer(container);
}

void KoCallAddress::accept(KoVisitor& visitor) {
    visitor.visitKoCallAddress(this);
}

KoBlock* KoCallAddress::getScope() {
    KoCall* reference = base();
    return reference ? reference->getScope() : nullptr;
}

// The question travels down the bases: a[i][j] asks a[i], which asks a. A function call as base,
// as in f(x)[0], has no definition, so the answer is null.
KoDef* KoCallAddress::getDefinition() {
    KoCall* reference = base();
    return reference ? reference->getDefinition() : nullptr;
}
