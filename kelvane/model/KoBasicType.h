// A basic type named by the words of its specifier joined by single blanks ("int", "unsigned long",
// "long int").
#pragma once

#include "model/KoType.h"

class KoBasicType : public KoType {
public:
    KO_CLASS(KoBasicType, KoType)
    KO_INSTANCE_LIST(KoBasicType)

    KoBasicType(KoProgram& program);
    explicit KoBasicType(KoProgram& program, const RWCString& name);
    KoBasicType(const KoBasicType& other);
    ~KoBasicType() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoBasicType(*this); }
    SourceText& printSource(SourceText& os) const override;
    RWCString& appendLabel(RWCString& label) override;

    const RWCString& name() const { return name_; }

private:
    RWCString name_;
};
