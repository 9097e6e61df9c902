// Base of the if statements: holds the condition and the if/else-if chain object that draws the
// statement. Only its two subclasses are ever built.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;
class KoIfElseIfElse;

class KoConditional : public KoInstruction {
public:
    KO_CLASS(KoConditional, KoInstruction)
    KO_INSTANCE_LIST(KoConditional)

    // The statement owns the condition and becomes its container.
    KoConditional(KoProgram& program, KoExpression* condition, KoInstruction* container);
    // The copy owns a clone of the condition and shares the chain.
    KoConditional(const KoConditional& other);
    // Deletes the condition; the chain is not the statement's to delete.
    ~KoConditional() override;

    KoInstruction* clone() const override { return new KoConditional(*this); }
    RWTPtrDlist<KoExpression> getExpressions() override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    KoExpression* condition() const { return condition_; }
    // Stores the condition and nothing else: the old one is not deleted, the new one keeps its container.
    void setCondition(KoExpression* condition) { condition_ = condition; }
    KoIfElseIfElse* chain() const { return chain_; }
    void setChain(KoIfElseIfElse* chain) { chain_ = chain; }

protected:
    KoIfElseIfElse* chain_ = nullptr; // not owned; null for an if that continues another one's chain
    KoExpression* condition_;         // owned
};

// The C text of a branch block; a missing block prints as an empty one, so that the statement after
// the if statement is never taken for its branch.
SourceText& printBranch(SourceText& os, KoBlock* branch);
