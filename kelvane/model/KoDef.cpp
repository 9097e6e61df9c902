/*
 * Implements the plain declaration and what its subclasses build on: registration, scope lookup
 * and the storage words. The constructors enter the object in the instance list, and
 * boundDeclarations later searches the program's list to find the declarations that point at a
 * given definition. The destructor undoes the registration and takes the object off the scope's
 * list, except while the whole program is being torn down.
 */
#include "model/KoDef.h"

#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoDef)

KoDef::KoDef(KoProgram& program, KoInstruction* container, const RWCString& identifier, int storageClass)
    : KoInstruction(program, container), identifier_(identifier), storageClass_(storageClass) {
    instanceList().append(this);
}

KoDef::KoDef(const KoDef& other)
    : KoInstruction(other), identifier_(other.identifier_), storageClass_(other.storageClass_) {
    instanceList().append(this);
}

KoDef::~KoDef() {
    if (program().tearingDown())
        return;
    // A file-level definition can stand on two lists, its own block's and that of the project
    // around the block, and must leave both before its memory goes.
    if (KoBlock* block = scope()) {
        block->definitions().remove(this);
        // The project lists the file-level definitions of all files once they are linked.
        if (KoInstruction* around = block->container(); around && isKind<KoProject>(around))
            static_cast<KoBlock*>(around)->definitions().remove(this);
    }
    instanceList().remove(this);
}

SourceText& KoDef::printSource(SourceText& os) {
    os << storageWord() << " ";
    // The void type can still be null here, in which case the text is written by hand.
    KoBasicType* voidType = program().types().voidType;
    if (!voidType)
        return os << "void " << identifier_;
    return voidType->printDeclaration(identifier_, os);
}

void KoDef::accept(KoVisitor& visitor) {
    visitor.visitKoDef(this);
}

SourceText& KoDef::dump(SourceText& os) {
    return os << className() << "(" << identifier_ << ")\n";
}

KoType* KoDef::getType() {
    return program().types().voidType;
}

KoBlock* KoDef::scope() const {
    return container_ && isKind<KoBlock>(container_) ? static_cast<KoBlock*>(container_) : nullptr;
}

const char* KoDef::storageWord() const {
    switch (storageClass_) {
    case Static:
        return "static";
    case Extern:
        return "extern";
    case Register:
        return "register";
    case Argument:
        return "";
    default:
        return " ";
    }
}

const char* KoDef::commentWord() const {
    switch (storageClass_) {
    case Static:
        return "static";
    case Extern:
        return "extern";
    case Register:
        return "register";
    case Argument:
        return "argument";
    default:
        return "auto";
    }
}

// The binding is stored on the declaring side only, so finding its reverse means walking the
// program's whole list on each call. The result is a separate list of pointers, which later
// rebinding does not update.
RWTPtrDlist<KoDef> KoDef::boundDeclarations() const {
    RWTPtrDlist<KoDef> bound;
    for (KoDef* declaration : program().list<KoDef>())
        if (declaration->definition_ == this)
            bound.append(declaration);
    return bound;
}
