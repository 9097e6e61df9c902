/*
 * Supplies the default C texts of a type and counts its holders. Both printDeclaration and
 * printDefinition build on printSource, which a concrete class must provide, and the methods that
 * return strings run one of these prints into a scratch text lent by the program. An owner pairs
 * its hold with one release, since the count alone decides when a type is deleted.
 */
#include "model/KoType.h"

#include "model/KoBasicType.h"
#include "model/KoQualifiedType.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

KO_DEFINE_INSTANCE_LIST(KoType)

KoType::KoType(KoProgram& program) : KoObject(program) {
    instanceList().append(this);
}

KoType::KoType(const KoType& other) : KoObject(other), storageClass_(other.storageClass_) {
    instanceList().append(this);
}

KoType::~KoType() {
    instanceList().remove(this);
}

SourceText& KoType::dump(SourceText& os) {
    os << className() << "(Type) ";
    return printSource(os) << "\n";
}

void KoType::accept(KoVisitor& visitor) {
    visitor.visitKoType(this);
}

SourceText& KoType::printDeclaration(const RWCString& name, SourceText& os) const {
    return printSource(os) << " " << name;
}

SourceText& KoType::printDefinition(SourceText& os) const {
    return printSource(os);
}

std::string KoType::sourceText() const {
    // The scratch text is given back when the method returns, so the result has to be a copy. A
    // print that asks for another type's text on the way gets a text one level deeper and leaves
    // this one intact.
    ScratchText text(program().scratchTexts());
    printSource(text.text());
    return text.str();
}

std::string KoType::declarationText(const RWCString& name) const {
    ScratchText text(program().scratchTexts());
    printDeclaration(name, text.text());
    return text.str();
}

std::string KoType::definitionText() const {
    ScratchText text(program().scratchTexts());
    printDefinition(text.text());
    return text.str();
}

KoType* KoType::hold(KoType* type) {
    if (type)
        ++type->holders_;
    return type;
}

void KoType::release(KoType* type) {
    if (!type)
        return;
    // A type that was never held is deleted by its first release; without this test its count
    // would go to -1 and miss the zero test below. With two holders the count goes 2, 1, 0, and
    // only the second release deletes.
    if (type->holders_ > 0)
        --type->holders_;
    if (type->holders_ == 0 && !type->permanent_)
        delete type;
}

bool KoType::isBasicType(const KoType* type, const KoBasicType* basic) {
    // Qualified types may nest, so this goes on to the first type of another kind; a null found on
    // the way ends the loop and answers false.
    while (type && isKind<KoQualifiedType>(type))
        type = static_cast<const KoQualifiedType*>(type)->type();
    if (!type || !basic)
        return false;
    if (type == basic)
        return true;
    return isKind<KoBasicType>(type) && static_cast<const KoBasicType*>(type)->name() == basic->name();
}

SourceText& KoType::printComponent(const KoType* component, SourceText& os) {
    // A tag the parser could not find leaves the component out; "void" keeps a pointer to it valid C.
    if (!component)
        return os << "void";
    return component->printSource(os);
}

RWCString& KoType::appendComponentLabel(KoType* component, RWCString& label) {
    if (!component)
        return label.append("void");
    return component->appendLabel(label);
}
