#include "model/KoBasicType.h"

#include "model/KoVisitor.h"

#include <map>
#include <string>

KO_DEFINE_INSTANCE_LIST(KoBasicType)

KoBasicType::KoBasicType() {
    instanceList().append(this);
}

KoBasicType::KoBasicType(const RWCString& name) : name_(name) {
    instanceList().append(this);
}

KoBasicType::KoBasicType(const KoBasicType& other) : KoType(other), name_(other.name_) {
    instanceList().append(this);
}

KoBasicType::~KoBasicType() {
    instanceList().remove(this);
}

KoBasicType* KoBasicType::named(const RWCString& name) {
    static std::map<std::string, KoBasicType*> byName;
    KoBasicType*& type = byName[name.str()];
    if (!type) {
        type = new KoBasicType(name);
        type->makePermanent();
    }
    return type;
}

void KoBasicType::accept(KoVisitor& visitor) {
    visitor.visitKoBasicType(this);
}

std::ostream& KoBasicType::printSource(std::ostream& os) const {
    return os << name_;
}

RWCString& KoBasicType::appendLabel(RWCString& label) {
    return label.append(name_.str());
}
