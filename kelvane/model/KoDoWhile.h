// do body while (condition).
#pragma once

#include "model/KoLoop.h"

class KoDoWhile : public KoLoop {
public:
    KO_CLASS(KoDoWhile, KoLoop)
    KO_INSTANCE_LIST(KoDoWhile)

    // `line` is that of the do keyword; the loop owns the condition and the body.
    KoDoWhile(KoProgram& program, int line, KoExpression* condition, KoBlock* body, KoInstruction* container);
    KoDoWhile(const KoDoWhile& other);
    ~KoDoWhile() override;

    KoInstruction* clone() const override { return new KoDoWhile(*this); }
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
};
