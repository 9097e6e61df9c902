// A structure type without tag: its members in source order, owned. Written out in full wherever it is
// named, since nothing else can name it.
#pragma once

#include "model/KoType.h"

class KoField;

class KoStructure : public KoType {
public:
    KO_CLASS(KoStructure, KoType)
    KO_INSTANCE_LIST(KoStructure)

    KoStructure(KoProgram& program);
    // Takes over the members of the list; the list object stays the caller's.
    explicit KoStructure(KoProgram& program, const RWTPtrDlist<KoField>& members);
    // The copy owns a clone of every member.
    KoStructure(const KoStructure& other);
    ~KoStructure() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoStructure(*this); }
    // "struct {\n", each member and ";\n", "}\n".
    SourceText& printSource(SourceText& os) const override;

    RWTPtrDlist<KoField>& fields() { return members_; }
    const RWTPtrDlist<KoField>& fields() const { return members_; }
    // Forgets the present members (they are left alive) and owns clones of the given ones.
    void setFields(const RWTPtrDlist<KoField>& members);
    void addField(KoField* member);

protected:
    RWTPtrDlist<KoField> members_; // held
};
