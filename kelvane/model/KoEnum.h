// An enumeration: its enumerators in source order (referred to, not owned) and its tag, empty for an
// enumeration written without one.
#pragma once

#include "model/KoType.h"

class KoEnumValue;

class KoEnum : public KoType {
public:
    KO_CLASS(KoEnum, KoType)
    KO_INSTANCE_LIST(KoEnum)

    KoEnum(KoProgram& program);
    KoEnum(KoProgram& program, const RWTPtrDlist<KoEnumValue>& enumerators, const RWCString& tag);
    // The copy lists the same enumerator objects.
    KoEnum(const KoEnum& other);
    ~KoEnum() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoEnum(*this); }
    // "enum tag"; without tag the whole list: "enum  {A=0,B=1}".
    SourceText& printSource(SourceText& os) const override;
    // "enum tag {A=0,B=1}"; nothing without tag, since the declarations built on it write it out.
    SourceText& printDefinition(SourceText& os) const override;
    RWCString& appendLabel(RWCString& label) override;

    RWTPtrDlist<KoEnumValue>& enumerators() { return enumerators_; }
    const RWTPtrDlist<KoEnumValue>& enumerators() const { return enumerators_; }
    const RWCString& tag() const { return tag_; }

private:
    SourceText& printList(SourceText& os) const;

    RWTPtrDlist<KoEnumValue> enumerators_; // not owned
    RWCString tag_;
};
