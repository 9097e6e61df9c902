// Replaces the reads of one variable in statements by copies of an expression: a read x becomes a clone
// of the expression, an element access x[i] whose base is x becomes the element access built from
// (expression) + i. Reached through accept, it walks on by itself. Writes, the operands of
// ++, -- and &, and the initialisers of definitions are never rewritten.
//
// In a dry run nothing changes: the replacer only counts the reads it would replace and those it could
// not, so that a caller can refuse a rewrite that would leave some reads behind.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "model/KoModelWalker.h"
#include "passes/KoAssignmentSafety.h"

class KoCallAddress;

class KoVariableReplacer : public KoForwardingVisitor, private KoModelWalker {
public:
    KoVariableReplacer(KoCall* variable, KoExpression* replacement, bool dryRun = false);

    int replaced() const { return replaced_; }
    int refused() const { return refused_; }

    void visitKoInstruction(KoInstruction* statement) override { walk(statement); }
    void visitKoExpression(KoExpression* expression) override { walk(expression); }

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
    // The reference rule; true when the node was the variable (replaced or refused).
    bool replaceRead(KoCall* node);
    void replaceElementBase(KoCallAddress* access);
    // Whether a copy of the replacement may stand where the node stands.
    bool replaceable(KoCall* node) const;
    // Puts the replacement (already built) in the node's place; false, and nothing changed, when the
    // holder refuses it.
    static bool putInPlace(KoExpression* node, KoExpression* replacement);

    KoCall* variable_;          // not owned
    KoExpression* replacement_; // not owned
    bool dryRun_;
    KoAssignmentSafety::Reads replacementReads_;
    int replaced_ = 0;
    int refused_ = 0;
};
