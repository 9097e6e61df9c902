/*
 * Ties a call statement to the procedure it names and prints it as C. The constructor looks the
 * name up through the enclosing blocks, and a bound call enters itself in the procedure's list of
 * calls, which the destructor undoes.
 */
#include "model/KoCallProc.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoDefProc.h"

#include <iostream>
#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoCallProc)

KoCallProc::KoCallProc(KoProgram& program, const RWCString& procedureName, KoInstruction* container,
                       const RWTPtrDlist<KoExpression>& arguments)
    : KoInstruction(program, container), arguments_(arguments) {
    // Only a block can start the lookup; any other container, or none, leaves the call unbound.
    // The search ends at the first definition of that name, so a nearer variable with the same
    // name also leaves it unbound.
    if (container && isKind<KoBlock>(container)) {
        KoDef* found = static_cast<KoBlock*>(container)->findDefinition(procedureName.str(), nullptr);
        if (found && isKind<KoDefProc>(found))
            definition_ = static_cast<KoDefProc*>(found);
    }
    if (definition_)
        definition_->addCall(this);
    else
        std::cerr << "warning : " << procedureName << "has no definition proc" << std::endl;
    instanceList().append(this);
}

KoCallProc::KoCallProc(const KoCallProc& other) : KoInstruction(other), definition_(other.definition_) {
    copyExpressionList(other.arguments_, arguments_);
    if (definition_)
        definition_->addCall(this);
    instanceList().append(this);
}

KoCallProc::~KoCallProc() {
    if (program().tearingDown())
        return;
    if (definition_)
        definition_->calls().remove(this);
    instanceList().remove(this);
    arguments_.clearAndDestroy();
}

RWCString KoCallProc::procedureName() const {
    return definition_ ? definition_->identifier() : RWCString();
}

SourceText& KoCallProc::printSource(SourceText& os) {
    RWCString name = procedureName();
    if (name.isNull())
        return os;
    os << name << "(";
    // The separator is empty before the first argument and a comma afterwards, giving "f()",
    // "f(a)" and "f(a,b)".
    const char* separator = "";
    for (KoExpression* argument : arguments_) {
        os << separator;
        argument->printSource(os);
        separator = ",";
    }
    return os << ")";
}

SourceText& KoCallProc::dump(SourceText& os) {
    os << className() << "(Instruction) ";
    return printSource(os) << "\n";
}
