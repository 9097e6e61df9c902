// A member access s.f; p->f arrives as the member access of the element access p[0]. The diagram shows
// it as one box labelled with the whole access; scope and definition are those of the structure
// variable.
#pragma once

#include "expressions/KoCall.h"

class KoCallField : public KoCall {
public:
    KO_CLASS(KoCallField, KoCall)
    KO_INSTANCE_LIST(KoCallField)

    // Takes over the structure expression and becomes its parent.
    KoCallField(KoProgram& program, const RWCString& fieldName, KoExpression* structure);
    // Owns a clone of the structure expression.
    KoCallField(const KoCallField& other);
    ~KoCallField() override;

    KoExpression* clone() const override { return new KoCallField(*this); }
    // "(" structure ")" "." member; nothing without a structure.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    KoBlock* getScope() override;
    KoDef* getDefinition() override;

    // The label length plus 2.
    int labelWidth() { return labelLength() + 2; }

    // The structure reference; null when it is missing or is not a reference (see structureExpression).
    KoCall* structure() const;
    KoExpression* structureExpression() const { return structure_; }
    // A plain store: no parent is set and nothing is deleted.
    void setStructure(KoExpression* structure) { structure_ = structure; }
    const RWCString& fieldName() const { return fieldName_; }

private:
    KoExpression* structure_; // owned
    RWCString fieldName_;
};
