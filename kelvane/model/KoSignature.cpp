/*
 * Represents a function type and writes it either as an unnamed pointer form or as a declaration
 * of a given name. Types that come in through the constructors, addArg or setReturnType pass
 * through hold, and the destructor releases the parameters and the current result. Both writers
 * put out the result type and the opening bracket, then leave the parameters and the closing
 * bracket to printParameters.
 */
#include "model/KoSignature.h"

KO_DEFINE_INSTANCE_LIST(KoSignature)

KoSignature::KoSignature(KoProgram& program, const RWTPtrDlist<KoType>& parameters, KoType* result)
    : KoType(program), result_(hold(result)) {
    for (KoType* parameter : parameters)
        parameters_.append(hold(parameter));
    instanceList().append(this);
}

KoSignature::KoSignature(const KoSignature& other)
    : KoType(other), result_(hold(other.result_ ? other.result_->clone() : nullptr)) {
    // Null entries are kept as null, so parameter positions match those of the source signature.
    for (KoType* parameter : other.parameters_)
        parameters_.append(hold(parameter ? parameter->clone() : nullptr));
    instanceList().append(this);
}

KoSignature::~KoSignature() {
    if (program().tearingDown())
        return;
    for (KoType* parameter : parameters_)
        release(parameter);
    parameters_.clear();
    release(result_);
    instanceList().remove(this);
}

void KoSignature::addArg(KoType* type) {
    parameters_.append(hold(type));
}

void KoSignature::setReturnType(KoType* type) {
    // Setting the present result again must not hold it a second time, because the destructor
    // releases it once.
    if (type != result_)
        result_ = hold(type);
}

SourceText& KoSignature::printParameters(SourceText& os) const {
    // Empty before the first parameter and " , " after it, so two parameters give "int , char)"
    // and none gives just ")".
    const char* separator = "";
    for (const KoType* parameter : parameters_) {
        os << separator;
        printComponent(parameter, os);
        separator = " , ";
    }
    return os << ")";
}

SourceText& KoSignature::printSource(SourceText& os) const {
    printComponent(result_, os) << "(*) (";
    return printParameters(os);
}

SourceText& KoSignature::printDeclaration(const RWCString& name, SourceText& os) const {
    printComponent(result_, os) << " " << name << " (";
    return printParameters(os);
}
