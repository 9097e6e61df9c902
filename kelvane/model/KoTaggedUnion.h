// A union type with a tag: named by "union tag", defined once where its block lists it.
#pragma once

#include "model/KoUnion.h"

class KoTaggedUnion : public KoUnion {
public:
    KO_CLASS(KoTaggedUnion, KoUnion)
    KO_INSTANCE_LIST(KoTaggedUnion)

    KoTaggedUnion(KoProgram& program);
    KoTaggedUnion(KoProgram& program, const RWTPtrDlist<KoField>& members, const RWCString& tag);
    KoTaggedUnion(const KoTaggedUnion& other);
    ~KoTaggedUnion() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoTaggedUnion(*this); }
    // "union tag".
    SourceText& printSource(SourceText& os) const override;
    // "union tag {", each member and ";\n", "}\n": no line break after the brace.
    SourceText& printDefinition(SourceText& os) const override;

    const RWCString& tag() const { return tag_; }

private:
    RWCString tag_;
};
