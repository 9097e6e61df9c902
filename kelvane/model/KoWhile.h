// while (condition) body.
#pragma once

#include "model/KoLoop.h"

class KoWhile : public KoLoop {
public:
    KO_CLASS(KoWhile, KoLoop)
    KO_INSTANCE_LIST(KoWhile)

    // `line` is that of the while keyword; the loop owns the condition and the body.
    KoWhile(KoProgram& program, int line, KoExpression* condition, KoBlock* body, KoInstruction* container);
    KoWhile(const KoWhile& other);
    ~KoWhile() override;

    KoInstruction* clone() const override { return new KoWhile(*this); }
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
};
