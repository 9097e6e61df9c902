// A name introduced by typedef, and the base of structure and union members: a name and the type it
// stands for, which it refers to without owning.
#pragma once

#include "model/KoType.h"

class KoTaggedType : public KoType {
public:
    KO_CLASS(KoTaggedType, KoType)
    KO_INSTANCE_LIST(KoTaggedType)

    KoTaggedType(KoProgram& program);
    KoTaggedType(KoProgram& program, const RWCString& name, KoType* type);
    // The copy names the very same type object.
    KoTaggedType(const KoTaggedType& other);
    ~KoTaggedType() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoTaggedType(*this); }
    // The name.
    SourceText& printSource(SourceText& os) const override;
    // "typedef " and the named type's declaration of the name, so that arrays and signatures keep their
    // declarators: typedef int v3 [3].
    SourceText& printDefinition(SourceText& os) const override;
    RWCString& appendLabel(RWCString& label) override;

    RWCString& name() { return name_; }
    const RWCString& name() const { return name_; }
    KoType* type() const { return type_; }

protected:
    RWCString name_;
    KoType* type_ = nullptr; // not owned
};
