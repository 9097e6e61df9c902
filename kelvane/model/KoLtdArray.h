// An array type: its element type and its dimension expression (absent for empty brackets), both owned.
#pragma once

#include "model/KoType.h"

#include <memory>

class KoExpression;

class KoLtdArray : public KoType {
public:
    KO_CLASS(KoLtdArray, KoType)
    KO_INSTANCE_LIST(KoLtdArray)

    KoLtdArray(KoProgram& program, KoType* element, KoExpression* dimension);
    // The copy has a clone of the element type and of the dimension.
    KoLtdArray(const KoLtdArray& other);
    ~KoLtdArray() override;

    KoType* clone() const override { return new KoLtdArray(*this); }
    // "int[ 10 ]"; without dimension "int[  ]".
    SourceText& printSource(SourceText& os) const override;
    // The element type's declaration of the name, then " [", the dimension, "]": int a [10],
    // int m [2] [3] for the source's m[2][3], int* a [4].
    SourceText& printDeclaration(const RWCString& name, SourceText& os) const override;
    bool composesDeclarator() const override { return true; }
    RWCString& appendLabel(RWCString& label) override;

    KoType* elementType() const { return element_; }
    KoExpression* dimension() const { return dimension_.get(); }
    // Deletes the present dimension and keeps the new one.
    void setDimension(KoExpression* dimension);

private:
    KoType* element_; // held
    std::unique_ptr<KoExpression> dimension_;
};
