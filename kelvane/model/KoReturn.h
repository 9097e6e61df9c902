// A return statement, drawn as a white rounded box fed by the box of its value.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;

class KoReturn : public KoInstruction {
public:
    KO_CLASS(KoReturn, KoInstruction)
    KO_INSTANCE_LIST(KoReturn)

    // The value (null for a bare return) is referred to, not owned; it gets this statement as container.
    KoReturn(KoProgram& program, KoBlock* block, KoExpression* expression);
    // The copy shares the value, which then names the copy as its container.
    KoReturn(const KoReturn& other);
    ~KoReturn() override;

    KoInstruction* clone() const override { return new KoReturn(*this); }
    SourceText& printSource(SourceText& os) override;
    // The block is kept in `block`; the statement base's container stays null.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;

    KoBlock* block() const { return block_; }
    KoExpression* expression() const { return expression_; }
    // Stores the value without changing its container.
    void setExpression(KoExpression* expression) { expression_ = expression; }

private:
    KoBlock* block_;           // the block listing the statement, not owned
    KoExpression* expression_; // not owned; null for a bare return
};
