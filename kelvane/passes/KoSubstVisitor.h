// Puts one expression in the place of another inside the one node that holds it, without descending.
// The replaced expression is neither deleted nor changed; the caller decides what becomes of it.
#pragma once

#include "KoVisitor.h"

class KoExpression;

class KoSubstVisitor : public virtual KoVisitor {
public:
    KoSubstVisitor(KoExpression* replacement, KoExpression* target);

    KoExpression* replacement() const { return replacement_; }
    KoExpression* target() const { return target_; }

    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoReturn(KoReturn* statement) override;

private:
    KoExpression* replacement_; // not owned
    KoExpression* target_;      // not owned; compared by identity
};
