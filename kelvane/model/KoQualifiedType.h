// A type with its qualifier: the parser wraps the type of every type specifier in one, with code 0 when
// the declaration names no qualifier, so most declared types begin with one.
#pragma once

#include "model/KoType.h"

class KoQualifiedType : public KoType {
public:
    KO_CLASS(KoQualifiedType, KoType)
    KO_INSTANCE_LIST(KoQualifiedType)

    // Qualifier codes.
    enum { None = 0, Const = 1, Volatile = 2, ConstVolatile = 3 };

    KoQualifiedType(KoProgram& program);
    KoQualifiedType(KoProgram& program, int qualifier, KoType* type);
    // The copy qualifies the very same type object.
    KoQualifiedType(const KoQualifiedType& other);
    ~KoQualifiedType() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoQualifiedType(*this); }
    // The qualifier word, " ", the qualified type: code 0 therefore starts with a blank (" int").
    SourceText& printSource(SourceText& os) const override;
    RWCString& appendLabel(RWCString& label) override;

    int qualifier() const { return qualifier_; }
    // "", "const", "volatile" or "const volatile".
    const char* qualifierWord() const;
    KoType* type() const { return type_; }

private:
    int qualifier_ = None;
    KoType* type_ = nullptr; // not owned
};
