/*
 * Implements function declarations and definitions, which print as a header followed by the body
 * if there is one. A function comes either from a declarator, which brings a type, or from a
 * header, which brings a parameter list; body and result type are set afterwards. References are
 * listed here while each also points back at its function, and the destructor cuts that back
 * pointer.
 */
#include "model/KoDefFx.h"

#include "expressions/KoCallVar.h"
#include "model/KoArgDatas.h"
#include "model/KoBlock.h"
#include "model/KoType.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoDefFx)

KoDefFx::KoDefFx(KoProgram& program, KoInstruction* container, const RWCString& identifier, KoType* type,
                 const RWTPtrDlist<KoCallVar>& references, int storageClass)
    : KoDef(program, container, identifier, storageClass), type_(KoType::hold(type)),
      references_(references) {
    instanceList().append(this);
}

// No type is given in this form, so getType returns null for such a function.
KoDefFx::KoDefFx(KoProgram& program, const RWCString& identifier, KoInstruction* container,
                 const RWTPtrDlist<KoCallVar>& references, int storageClass, KoArgDatas* parameters)
    : KoDef(program, container, identifier, storageClass), references_(references), parameters_(parameters) {
    instanceList().append(this);
}

// The additional hold on the type pairs with the release in the copy's own destructor.
KoDefFx::KoDefFx(const KoDefFx& other)
    : KoDef(other), type_(KoType::hold(other.type_)), references_(other.references_),
      parameters_(other.parameters_) {
    instanceList().append(this);
}

KoDefFx::~KoDefFx() {
    if (program().tearingDown())
        return;
    KoType::release(type_);
    // A copy lists the references of the function it was copied from; those stay bound to that one.
    for (KoCallVar* reference : references_)
        if (reference->definition() == this)
            reference->setDefinition(nullptr);
    references_.clear();
    instanceList().remove(this);
}

void KoDefFx::accept(KoVisitor& visitor) {
    visitor.visitKoDef(this);
}

SourceText& KoDefFx::printSource(SourceText& os) {
    os << storageWord() << " ";
    // The result type is a field of its own, set by setResultType; type_ is not consulted for the
    // text.
    if (resultType_)
        resultType_->printSource(os) << " ";
    else
        os << "void ";
    os << identifier_;
    if (parameters_)
        parameters_->printSource(os);
    else
        os << "(void)";
    if (body_)
        body_->printSource(os);
    return os;
}
