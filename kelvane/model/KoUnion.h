// A union type without tag: its members in source order, owned. Written out in full wherever it is
// named, since nothing else can name it.
#pragma once

#include "model/KoType.h"

class KoField;

class KoUnion : public KoType {
public:
    KO_CLASS(KoUnion, KoType)
    KO_INSTANCE_LIST(KoUnion)

    KoUnion(KoProgram& program);
    // Takes over the members of the list; the list object stays the caller's.
    explicit KoUnion(KoProgram& program, const RWTPtrDlist<KoField>& members);
    // The copy owns a clone of every member.
    KoUnion(const KoUnion& other);
    ~KoUnion() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoUnion(*this); }
    // "union {\n", each member and ";\n", "}\n".
    SourceText& printSource(SourceText& os) const override;

    RWTPtrDlist<KoField>& fields() { return members_; }
    const RWTPtrDlist<KoField>& fields() const { return members_; }
    // Forgets the present members (they are left alive) and owns clones of the given ones.
    void setFields(const RWTPtrDlist<KoField>& members);
    void addField(KoField* member);

protected:
    RWTPtrDlist<KoField> members_; // held
};
