#include "model/KoArgDatas.h"

#include "model/KoArgData.h"

KoArgDatas::KoArgDatas(KoProgram& program, KoArgData* first) : KoObject(program) {
    arguments_.append(first);
}

std::ostream& KoArgDatas::dump(std::ostream& os) {
    os << "KoArgDatas ";
    return printSource(os) << "\n";
}

std::ostream& KoArgDatas::printSource(std::ostream& os) const {
    os << "(";
    const char* separator = "";
    for (const KoArgData* argument : arguments_) {
        os << separator;
        argument->printSource(os);
        separator = " , ";
    }
    return os << ")";
}
