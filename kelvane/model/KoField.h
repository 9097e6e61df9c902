// A member of a structure or union: its name and type (referred to, not owned) and, for a member written
// as a parenthesised "*" and name followed by a parameter list, that list (not owned).
#pragma once

#include "model/KoTaggedType.h"

class KoArgDatas;

class KoField : public KoTaggedType {
public:
    KO_CLASS(KoField, KoTaggedType)
    KO_INSTANCE_LIST(KoField)

    KoField(KoProgram& program);
    KoField(KoProgram& program, const RWCString& name, KoType* type);
    // The same name, type object and parameter list object.
    KoField(const KoField& other);
    ~KoField() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoField(*this); }
    // The type's declaration of the name (int buf [16]); with a parameter list the declarator is
    // "(*name)(parameters)": int (*cmp)(int a , int b).
    SourceText& printSource(SourceText& os) const override;

    void setArguments(KoArgDatas* arguments) { arguments_ = arguments; }
    KoArgDatas* arguments() const { return arguments_; }

private:
    KoArgDatas* arguments_ = nullptr; // not owned
};
