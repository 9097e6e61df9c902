// A function type: its parameter types in source order and its result type, all owned.
#pragma once

#include "model/KoType.h"

class KoSignature : public KoType {
public:
    KO_CLASS(KoSignature, KoType)
    KO_INSTANCE_LIST(KoSignature)

    // Takes the types of the list; the list object stays the caller's.
    KoSignature(KoProgram& program, const RWTPtrDlist<KoType>& parameters, KoType* result);
    // The copy has a clone of each parameter type and of the result.
    KoSignature(const KoSignature& other);
    ~KoSignature() override;

    KoType* clone() const override { return new KoSignature(*this); }
    // "int(*) (int , char)".
    SourceText& printSource(SourceText& os) const override;
    // "int f (int , char)": parameter names are not part of a signature.
    SourceText& printDeclaration(const RWCString& name, SourceText& os) const override;
    bool composesDeclarator() const override { return true; }

    void addArg(KoType* type);
    // Both replace the result type; the previous one is left alive, as its caller may still use it.
    void setReturnType(KoType* type);
    void setResultType(KoType* type) { setReturnType(type); }

    const RWTPtrDlist<KoType>& arguments() const { return parameters_; }
    KoType* resultType() const { return result_; }

private:
    SourceText& printParameters(SourceText& os) const;

    RWTPtrDlist<KoType> parameters_; // held
    KoType* result_;                 // held
};
