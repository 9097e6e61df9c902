// Base of the operand-like expressions: variable references, calls, member and element accesses, casts,
// assignments, increments and decrements. Adds whether a reference names a parameter or a file-level
// variable and the representative the diagram draws in place of repeated reads.
#pragma once

#include "expressions/KoExpression.h"

class KoBlock;
class KoDef;

class KoCall : public KoExpression {
public:
    KO_CLASS(KoCall, KoExpression)
    KO_INSTANCE_LIST(KoCall)

    KoCall(KoProgram& program);
    KoCall(const KoCall& other);
    ~KoCall() override;

    KoExpression* clone() const override { return new KoCall(*this); }
    SourceText& dump(SourceText& os) override;
    RWTPtrDlist<KoCall> getCalls() override;
    void accept(KoVisitor& visitor) override;

    // Whether the node is the variable an assignment writes.
    virtual bool isAssignmentTarget();
    // The text shown in the node's box.
    virtual SourceText& printText(SourceText& os) { return printSource(os); }
    // The block in which the referenced variable is used, and its definition.
    virtual KoBlock* getScope() { return nullptr; }
    virtual KoDef* getDefinition() { return nullptr; }

    // The reference the diagram draws in place of this one: itself, an equal reference read earlier in
    // the same construct, or null for a read that gets no box.
    KoCall* representative() const { return representative_; }
    void setRepresentative(KoCall* representative) { representative_ = representative; }
    // A parameter or a file-level definition: such references are named V or P and drawn with bars.
    bool refersToArgumentOrFileLevel();

protected:
    KoCall* representative_ = nullptr; // not owned
};
