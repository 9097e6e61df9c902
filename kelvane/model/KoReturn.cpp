/*
 * Models a return statement whose value may be shared between the statement and its copies. The
 * value names one statement as its container, and that role passes to the newest copy on copying
 * and back to a remaining holder on destruction. The block is kept in block_, which the destructor
 * uses to take the statement off the block's list.
 */
#include "model/KoReturn.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoReturn)

KoReturn::KoReturn(KoProgram& program, KoBlock* block, KoExpression* expression)
    : KoInstruction(program, nullptr), block_(block), expression_(expression) {
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoReturn::KoReturn(const KoReturn& other)
    : KoInstruction(other.program(), nullptr), block_(other.block_), expression_(other.expression_) {
    // The base is built afresh, not copied, so the line number has to be carried over by hand.
    line_ = other.line_;
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoReturn::~KoReturn() {
    if (program().tearingDown())
        return;
    if (block_)
        block_->instructions().remove(this);
    // Must come before the search below, which would otherwise find this statement as a holder of
    // its own value.
    instanceList().remove(this);
    // A copy shares its value with the statement it was copied from; hand the value back to a statement
    // that still returns it rather than leave it naming this one.
    if (expression_ && expression_->container() == this) {
        // With A copied to B, the value names B. Deleting B hands it to A; deleting A first
        // changes nothing, as the value does not name A. With no holder left the container becomes
        // null.
        KoReturn* holder = nullptr;
        for (KoReturn* other : instanceList())
            if (other->expression_ == expression_) {
                holder = other;
                break;
            }
        expression_->setContainer(holder);
    }
}

SourceText& KoReturn::printSource(SourceText& os) {
    os << "return";
    if (expression_) {
        os << "(";
        expression_->printSource(os);
        os << ")";
    }
    return os;
}

void KoReturn::setContainer(KoInstruction* container) {
    // Null or a container that is not a block leaves the statement without a block, and the
    // destructor then has no list to remove it from.
    block_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoReturn::accept(KoVisitor& visitor) {
    visitor.visitKoReturn(this);
}

SourceText& KoReturn::dump(SourceText& os) {
    return os << className() << "(return)\n";
}

RWCString& KoReturn::appendLabel(RWCString& label) {
    return label.append("return");
}
