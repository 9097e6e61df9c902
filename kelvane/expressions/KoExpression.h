// Base of every expression: ties it to the statement that contains it and to the expression whose
// operand it is, and gives it C printing, copying, replacement in its place and the visitor dispatch.
#pragma once

#include "model/KoObject.h"

#include <ostream>

class KoCall;
class KoInstruction;
class KoVisitor;

class KoExpression : public KoObject {
public:
    KO_FAMILY_BASE(KoExpression)
    KO_INSTANCE_LIST(KoExpression)

    KoExpression(KoProgram& program);
    // Copies the container and the parent; the node part starts fresh.
    KoExpression(const KoExpression& other);
    ~KoExpression() override;

    SourceText& dump(SourceText& os) override;
    // The line of the containing statement, 0 without one.
    int getLine() override;

    virtual SourceText& printSource(SourceText& os) { return os; }
    // Stores the containing statement; composite expressions pass it on to their operands.
    virtual void setContainer(KoInstruction* container) { container_ = container; }
    virtual KoExpression* clone() const { return new KoExpression(*this); }
    // The variable references and calls in the expression.
    virtual RWTPtrDlist<KoCall> getCalls() { return RWTPtrDlist<KoCall>(); }
    virtual void accept(KoVisitor& visitor);
    // Whether this expression writes `operand` (an assignment to it).
    virtual bool assigns(const KoExpression*) const { return false; }

    KoInstruction* container() const { return container_; }
    KoExpression* parent() const { return parent_; }
    void setParent(KoExpression* parent) { parent_ = parent; }
    void setContainerField(KoInstruction* container) { container_ = container; }

    // Puts `replacement` in this expression's place in its parent or, at the top, in its statement. This
    // expression is neither deleted nor changed.
    void replaceWith(KoExpression* replacement);
    // A new copy of the whole tree, which the caller owns: an assignment in it is copied as the variable
    // it assigns, an increment or decrement as its variable.
    KoExpression* deepCopy();

protected:
    KoInstruction* container_ = nullptr; // not owned
    KoExpression* parent_ = nullptr;     // not owned; null at the top of a statement
};

// Empties `destination` and appends a clone of each expression of `source`, in order.
void copyExpressionList(const RWTPtrDlist<KoExpression>& source, RWTPtrDlist<KoExpression>& destination);
