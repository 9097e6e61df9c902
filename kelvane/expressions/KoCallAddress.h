// An element access a[i], which also stands for every dereference: *p is p[0], p->f is (p[0]).f. The
// diagram shows it as one box labelled with the whole access; scope and definition are those of the
// variable it starts from.
#pragma once

#include "expressions/KoCall.h"

class KoCallAddress : public KoCall {
public:
    KO_CLASS(KoCallAddress, KoCall)
    KO_INSTANCE_LIST(KoCallAddress)

    // Takes over both operands (either may be null) and becomes their parent. The base is as a rule a
    // variable reference; a pointer expression of another kind is kept whole as the base.
    KoCallAddress(KoProgram& program, KoExpression* base, KoExpression* index);
    // Owns clones of both operands.
    KoCallAddress(const KoCallAddress& other);
    ~KoCallAddress() override;

    // An element access built from a pointer expression: p gives p[0], p + i gives p[i], p - i gives
    // p[-(i)], and sums and differences whose leftmost operand is a reference are regrouped first
    // ((p + a) + b gives p[(a+b)]). Any other sum e + i gives e[i] ((&a)[0] stays (&a)[0], "abc"[1]
    // stays "abc"[1]), and any other pointer expression e gives (e)[0], so that no expression is ever lost
    // and what is printed reads back as the same access. The operands move into the new node; the sum and difference nodes they came from are
    // deleted.
    static KoCallAddress* makeElementAccess(KoExpression* pointer);

    KoExpression* clone() const override { return new KoCallAddress(*this); }
    // base "[" index "]"; a base that C would not bind to "[" as printed is parenthesised.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    // Whether the access stands for a dereference *p (its index is the constant 0).
    bool isDereference() const;
    // The access written as a dereference, "(*" base ")": a pointer to a function cannot be subscripted.
    SourceText& printDereference(SourceText& os);
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    KoBlock* getScope() override;
    KoDef* getDefinition() override;

    // The indexed reference; null when the base is missing or is not a reference (see baseExpression).
    KoCall* base() const;
    // The base whatever its kind.
    KoExpression* baseExpression() const { return base_; }
    KoExpression* index() const { return index_; }
    // Plain stores: no parent is set and nothing is deleted.
    void setBase(KoExpression* base) { base_ = base; }
    void setIndex(KoExpression* index) { index_ = index; }

private:
    KoExpression* base_;  // owned
    KoExpression* index_; // owned
};
