// A structure type with a tag: named by "struct tag", defined once where its block lists it.
#pragma once

#include "model/KoStructure.h"

class KoTaggedStructure : public KoStructure {
public:
    KO_CLASS(KoTaggedStructure, KoStructure)
    KO_INSTANCE_LIST(KoTaggedStructure)

    KoTaggedStructure(KoProgram& program);
    KoTaggedStructure(KoProgram& program, const RWTPtrDlist<KoField>& members, const RWCString& tag);
    KoTaggedStructure(const KoTaggedStructure& other);
    ~KoTaggedStructure() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoTaggedStructure(*this); }
    // "struct tag".
    SourceText& printSource(SourceText& os) const override;
    // "struct tag {", each member and ";\n", "}\n": no line break after the brace.
    SourceText& printDefinition(SourceText& os) const override;

    const RWCString& tag() const { return tag_; }

private:
    RWCString tag_;
};
