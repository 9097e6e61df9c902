// The conditional expression c ? a : b. Drawn as one box of five bands: If, the condition, the
// then-expression, Else, the else-expression; the operands appear only as text inside it.
#pragma once

#include "expressions/KoExpression.h"

class KoQuestion : public KoExpression {
public:
    KO_CLASS(KoQuestion, KoExpression)
    KO_INSTANCE_LIST(KoQuestion)

    // Takes over the operands that are present and becomes their parent.
    KoQuestion(KoProgram& program, KoExpression* condition, KoExpression* thenExpression,
               KoExpression* elseExpression);
    // Owns clones of the operands.
    KoQuestion(const KoQuestion& other);
    ~KoQuestion() override;

    KoExpression* clone() const override { return new KoQuestion(*this); }
    // "(" condition " ? " then " : " else ")".
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    // The condition's references, then the then-expression's, then the else-expression's.
    RWTPtrDlist<KoCall> getCalls() override;
    void accept(KoVisitor& visitor) override;

    KoExpression* condition() const { return condition_; }
    KoExpression* thenExpression() const { return thenExpression_; }
    KoExpression* elseExpression() const { return elseExpression_; }
    // Plain stores: no parent or container is set and nothing is deleted.
    void setCondition(KoExpression* e) { condition_ = e; }
    void setThenExpression(KoExpression* e) { thenExpression_ = e; }
    void setElseExpression(KoExpression* e) { elseExpression_ = e; }

private:
    KoExpression* condition_;      // owned
    KoExpression* thenExpression_; // owned
    KoExpression* elseExpression_; // owned
};
