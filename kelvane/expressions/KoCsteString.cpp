/*
 * Stores a string literal's text and hands it out for C output and dumps, while the constructors
 * and destructor maintain the class's instance list.
 */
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

// Adds no quotes or escapes, because text_ already contains them.
SourceText& KoCsteString::printSource(SourceText& os) {
    return os << text_;
}

SourceText& KoCsteString::dump(SourceText& os) {
    return os << className() << "(String) " << text_ << "\n";
}

void KoCsteString::accept(KoVisitor& visitor) {
    visitor.visitKoCsteString(this);
}
