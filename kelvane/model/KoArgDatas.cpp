/*
 * Prints a parameter list by having each parameter write itself, with dump() wrapping the same
 * text in a label.
 */
#include "model/KoArgDatas.h"

#include "model/KoArgData.h"

KoArgDatas::KoArgDatas(KoProgram& program, KoArgData* first) : KoObject(program) {
    arguments_.append(first);
}

SourceText& KoArgDatas::dump(SourceText& os) {
    os << "KoArgDatas ";
    return printSource(os) << "\n";
}

SourceText& KoArgDatas::printSource(SourceText& os) const {
    os << "(";
    // Empty before the first parameter only, so two give "(int a , int b)".
    const char* separator = "";
    for (const KoArgData* argument : arguments_) {
        os << separator;
        argument->printSource(os);
        separator = " , ";
    }
    return os << ")";
}
