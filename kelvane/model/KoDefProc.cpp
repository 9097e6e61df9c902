/*
 * Implements procedure declarations that own their body and keep a list of the calls bound to
 * them. Destruction deletes the body first and then unbinds the calls still listed.
 */
#include "model/KoDefProc.h"

#include "expressions/KoCall.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoCallProc.h"
#include "model/KoSignature.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoDefProc)

KoDefProc::KoDefProc(KoProgram& program, const RWCString& identifier, KoInstruction* container,
                     KoInstruction* body, const RWTPtrDlist<KoCallProc>& calls, int storageClass,
                     KoArgDatas* parameters, KoType* resultType)
    : KoDef(program, container, identifier, storageClass), calls_(calls), body_(body),
      parameters_(parameters), resultType_(resultType) {
    instanceList().append(this);
}

// The body is cloned because each procedure deletes its own; parameters and result type are shared
// pointers that neither deletes. With an empty call list, destroying the copy unbinds none of the
// original's calls.
KoDefProc::KoDefProc(const KoDefProc& other)
    : KoDef(other), body_(other.body_ ? other.body_->clone() : nullptr), parameters_(other.parameters_),
      resultType_(other.resultType_) {
    instanceList().append(this);
}

KoDefProc::~KoDefProc() {
    if (program().tearingDown())
        return;
    delete body_;
    for (KoCallProc* call : calls_)
        call->setDefinition(nullptr);
    calls_.clear();
    instanceList().remove(this);
}

// No storage word is written. A procedure f without result type, parameters and body gives "void
// f(void);".
SourceText& KoDefProc::printSource(SourceText& os) {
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
        return body_->printSource(os);
    return os << ";";
}

void KoDefProc::accept(KoVisitor& visitor) {
    visitor.visitKoDefProc(this);
}

// The answer is the same for every procedure, whatever its parameters and result type.
KoType* KoDefProc::getType() {
    return program().voidSignature();
}
