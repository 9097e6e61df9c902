// for (init; condition; step) body. The parser puts the constant 1 in place of a missing condition;
// init and step are expression statements, null when the source has none.
#pragma once

#include "model/KoLoop.h"

class KoFor : public KoLoop {
public:
    KO_CLASS(KoFor, KoLoop)
    KO_INSTANCE_LIST(KoFor)

    // `line` is that of the for keyword; the loop owns every part.
    KoFor(KoProgram& program, int line, KoInstruction* init, KoExpression* condition, KoInstruction* step,
          KoBlock* body, KoInstruction* container);
    // The copy owns clones of every part.
    KoFor(const KoFor& other);
    ~KoFor() override;

    KoInstruction* clone() const override { return new KoFor(*this); }
    SourceText& printSource(SourceText& os) override;
    // The body, init and step get the same container as the loop.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    KoInstruction* init() const { return init_; }
    KoInstruction* step() const { return step_; }

private:
    KoInstruction* init_; // owned; null when absent
    KoInstruction* step_; // owned; null when absent
};
