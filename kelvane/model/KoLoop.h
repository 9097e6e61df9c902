// Base of the three loops: the condition and the body. A loop is drawn as one table box in its block's
// diagram, and its body as a diagram of its own in a separate file that the box links to.
#pragma once

#include "model/KoInstruction.h"

#include <string>
#include <string_view>

class KoBlock;

class KoLoop : public KoInstruction {
public:
    KO_CLASS(KoLoop, KoInstruction)
    KO_INSTANCE_LIST(KoLoop)

    // The loop owns the condition and the body and becomes the condition's container.
    KoLoop(KoProgram& program, KoExpression* condition, KoBlock* body, KoInstruction* container);
    // The copy owns clones of the condition and the body.
    KoLoop(const KoLoop& other);
    ~KoLoop() override;

    KoInstruction* clone() const override { return new KoLoop(*this); }
    // The body gets the same container as the loop.
    void setContainer(KoInstruction* container) override;
    RWTPtrDlist<KoExpression> getExpressions() override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    KoExpression* condition() const { return condition_; }
    // Stores the condition and nothing else: the old one is not deleted, the new one keeps its container.
    void setCondition(KoExpression* condition) { condition_ = condition; }
    KoBlock* body() const { return body_; }

protected:
    // The body's C text; a missing body prints as an empty block.
    SourceText& printBody(SourceText& os);

    KoExpression* condition_; // owned
    KoBlock* body_;           // owned; its container is the loop's container
};
