#include "expressions/KoCsteString.h"

#include "expressions/ExpressionText.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoCsteString)

KoCsteString::KoCsteString(KoProgram& program, const char* text)
    : KoExpression(program), text_(text ? text : "") {
    instanceList().append(this);
}

KoCsteString::KoCsteString(const KoCsteString& other) : KoExpression(other), text_(other.text_) {
    instanceList().append(this);
}

KoCsteString::~KoCsteString() {
    instanceList().remove(this);
}

std::ostream& KoCsteString::printSource(std::ostream& os) {
    return os << text_;
}

std::ostream& KoCsteString::dump(std::ostream& os) {
    return os << className() << "(String) " << text_ << "\n";
}

void KoCsteString::accept(KoVisitor& visitor) {
    visitor.visitKoCsteString(this);
}
