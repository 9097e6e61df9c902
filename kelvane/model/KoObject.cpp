#include "model/KoObject.h"

#include <iostream>

KoObject::KoObject() = default;

KoObject::KoObject(const KoObject&) : KoObject() {}

KoObject::~KoObject() = default;

std::ostream& KoObject::dump(std::ostream& os) {
    return os << className() << "(Object)\n";
}

int KoObject::labelLength() {
    RWCString label;
    appendLabel(label);
    return static_cast<int>(label.length()) + 2;
}
