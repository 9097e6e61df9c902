/*
 * Prints a parameter by letting its type place the name, as C declarators can wrap around it.
 */
#include "model/KoArgData.h"

#include "model/KoType.h"

KoArgData::KoArgData(KoProgram& program, KoType* type, const RWCString& name)
    : KoObject(program), type_(type), name_(name) {}

SourceText& KoArgData::dump(SourceText& os) {
    os << "KoArgData(";
    return printSource(os) << ")\n";
}

SourceText& KoArgData::printSource(SourceText& os) const {
    // A null type prints as void.
    if (!type_)
        return os << "void " << name_;
    return type_->printDeclaration(name_, os);
}
