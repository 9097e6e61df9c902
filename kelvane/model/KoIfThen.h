// if (condition) statement. The statement is always a block. The if statement is drawn through the
// if/else-if chain object that the grouper builds for it.
#pragma once

#include "model/KoConditional.h"

class KoBlock;

class KoIfThen : public KoConditional {
public:
    KO_CLASS(KoIfThen, KoConditional)
    KO_INSTANCE_LIST(KoIfThen)

    // `line` is that of the if keyword; the statement owns the condition and the then block.
    KoIfThen(KoProgram& program, int line, KoExpression* condition, KoBlock* thenBlock,
             KoInstruction* container);
    // The copy owns clones of the condition and the then block and shares the chain.
    KoIfThen(const KoIfThen& other);
    ~KoIfThen() override;

    KoInstruction* clone() const override { return new KoIfThen(*this); }
    SourceText& printSource(SourceText& os) override;
    // The then block gets the same container as the statement.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    KoBlock* thenBlock() const { return thenBlock_; }

private:
    KoBlock* thenBlock_; // owned; its container is the statement's container
};
