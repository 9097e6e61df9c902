// A brace initialiser list { e1, e2, ... } of a variable definition. It is not a diagram node of its own;
// visitors meet it at visitKoExpression and tell it apart by its class name.
#pragma once

#include "expressions/KoExpression.h"

class KoInitList : public KoExpression {
public:
    KO_CLASS(KoInitList, KoExpression)
    KO_INSTANCE_LIST(KoInitList)

    // Takes over the elements (the list itself is copied) and becomes their parent.
    explicit KoInitList(KoProgram& program,
                        const RWTPtrDlist<KoExpression>& elements = RWTPtrDlist<KoExpression>());
    // Owns clones of the elements.
    KoInitList(const KoInitList& other);
    ~KoInitList() override;

    KoExpression* clone() const override { return new KoInitList(*this); }
    // "{" elements separated by "," "}".
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    RWTPtrDlist<KoCall> getCalls() override;

    // Appends an element and becomes its parent.
    void addInitializer(KoExpression* element);
    // A copy of the element list; the elements themselves stay the initialiser list's.
    RWTPtrDlist<KoExpression> elements() const { return elements_; }
    // The list itself, for replacing an element in place.
    RWTPtrDlist<KoExpression>& elementList() { return elements_; }

private:
    RWTPtrDlist<KoExpression> elements_; // owned, in source order
};
