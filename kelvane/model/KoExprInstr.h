// An expression statement: one expression, or several separated by commas. It draws no box of its own,
// only the boxes of its expressions.
#pragma once

#include "model/KoInstruction.h"

class KoExprInstr : public KoInstruction {
public:
    KO_CLASS(KoExprInstr, KoInstruction)
    KO_INSTANCE_LIST(KoExprInstr)

    // The statement owns the expressions and becomes their container.
    KoExprInstr(KoProgram& program, KoInstruction* container, const RWTPtrDlist<KoExpression>& expressions);
    // The copy owns clones of the expressions.
    KoExprInstr(const KoExprInstr& other);
    ~KoExprInstr() override;

    KoInstruction* clone() const override { return new KoExprInstr(*this); }
    // Each expression in parentheses of its own, separated by ",": "(a = 1),(b = 2)"; nothing for an
    // empty list.
    SourceText& printSource(SourceText& os) override;
    // The expressions in one pair of parentheses, separated by ",": "(a = 1,b = 2)", the text the diagrams
    // show (the converter reads it).
    SourceText& printDiagramText(SourceText& os);
    RWTPtrDlist<KoExpression> getExpressions() override { return expressions_; }
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;

    // Appends a further comma-separated expression.
    void addExpression(KoExpression* expression);
    RWTPtrDlist<KoExpression>& expressions() { return expressions_; }

private:
    RWTPtrDlist<KoExpression> expressions_; // owned, in source order
};
