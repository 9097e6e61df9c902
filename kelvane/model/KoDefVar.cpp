/*
 * Implements variables and parameters, and keeps the initialiser consistent between two places
 * that can hold it. A variable starts with a bare initialiser; setInitialization wraps it in an
 * assignment, which owns it from then on, and initializer() then reads the assignment's right
 * side. Replacing, deleting and re-parenting all branch on whether that assignment exists. Uses
 * are back links from references, which the destructor unbinds after the variable's own
 * expressions are gone.
 */
#include "model/KoDefVar.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoExpression.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoQualifiedType.h"
#include "model/KoVisitor.h"

#include <sstream>
#include <utility>

KO_DEFINE_INSTANCE_LIST(KoDefVar)

KoDefVar::KoDefVar(KoProgram& program, KoInstruction* container, const RWCString& identifier, KoType* type,
                   const RWTPtrDlist<KoCallVar>& uses, int storageClass, KoExpression* initializer)
    : KoDef(program, container, identifier, storageClass), initializer_(initializer), type_(type),
      uses_(uses) {
    instanceList().append(this);
}

KoDefVar::KoDefVar(const KoDefVar& other)
    : KoDef(other), initializer_(other.initializer() ? other.initializer()->clone() : nullptr),
      type_(other.type_), arguments_(other.arguments_) {
    if (other.initialization_ && initializer_) {
        // The copy's own target: a reference to the copy, not to the variable it was copied from.
        auto* target = static_cast<KoCall*>(other.initialization_->left()->clone());
        if (isKind<KoCallVar>(target)) {
            auto* reference = static_cast<KoCallVar*>(target);
            // The cloned target still names the variable the original target named. It leaves that
            // variable's uses before being rebound, since that variable's destructor would
            // otherwise unbind the copy's target.
            if (KoDef* bound = reference->definition(); bound && isKind<KoDefVar>(bound))
                static_cast<KoDefVar*>(bound)->uses().remove(reference);
            reference->setDefinition(this);
            addUse(reference);
        }
        initialization_ = new KoAssignment(program(), target, initializer_);
        initialization_->setContainerField(this);
        target->setContainerField(this);
    }
    if (initializer_)
        initializer_->setContainer(this);
    instanceList().append(this);
}

KoDefVar::~KoDefVar() {
    if (program().tearingDown())
        return;
    // The variable's own expressions go before the loop because the references inside them stop
    // being uses when deleted, so the loop does not meet them.
    setElementInitializations({});
    dropInitializer();
    for (KoCallVar* use : uses_)
        use->setDefinition(nullptr);
    uses_.clear();
    instanceList().remove(this);
}

KoExpression* KoDefVar::initializer() const {
    if (initialization_)
        return initialization_->right();
    return initializer_;
}

// Both holders are updated: initializer() would keep returning the old right side if only the
// field changed.
void KoDefVar::setInitializer(KoExpression* initializer) {
    initializer_ = initializer;
    if (initialization_) {
        initialization_->setRight(initializer);
        if (initializer)
            initializer->setParent(initialization_);
    }
}

void KoDefVar::setInitialization(KoCall* target, KoExpression* value) {
    initialization_ = new KoAssignment(program(), target, value);
    initializer_ = value;
    initialization_->setContainer(this);
}

void KoDefVar::setInitialization(KoInstruction*, KoCall* target, KoExpression* value) {
    setInitialization(target, value);
}

// Earlier writes are deleted before the new ones are stored, so the argument must not contain a
// write already held here. An empty vector just clears the list.
void KoDefVar::setElementInitializations(std::vector<KoAssignment*> writes) {
    for (KoAssignment* write : elementInitializations_)
        delete write;
    elementInitializations_ = std::move(writes);
    for (KoAssignment* write : elementInitializations_)
        write->setContainer(this);
}

// Only one of the two is deleted, because the assignment frees its right side and deleting the
// initialiser as well would free it twice. Clearing both pointers makes a repeated call harmless.
void KoDefVar::dropInitializer() {
    if (initialization_)
        delete initialization_;
    else
        delete initializer_;
    initialization_ = nullptr;
    initializer_ = nullptr;
}

void KoDefVar::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    // The expressions get this definition as their container, not the enclosing block. Element
    // writes need no update here, as they were given the same container when stored.
    if (initialization_) {
        initialization_->setContainer(this);
        return;
    }
    if (initializer_)
        initializer_->setContainer(this);
}

void KoDefVar::accept(KoVisitor& visitor) {
    visitor.visitKoDefVar(this);
}

std::string KoDefVar::declarationText() const {
    RWCString declarator = identifier_;
    // The parentheses keep the star with the name: for cb the declarator starts "(*cb)" and the
    // parameters follow. Without them C would read a function returning a pointer.
    if (arguments_) {
        SourceText composed;
        composed << "(*" << identifier_ << ")";
        arguments_->printSource(composed);
        declarator = composed.str();
    }
    if (!type_)
        return "void " + declarator.str();
    return type_->declarationText(declarator);
}

SourceText& KoDefVar::printSource(SourceText& os) {
    if (storageClass_ == Argument)
        return os;
    os << storageWord() << " " << declarationText();
    if (KoExpression* value = initializer()) {
        os << " = ";
        value->printSource(os);
    }
    return os;
}
