#include "model/KoProgram.h"

#include "model/KoBasicType.h"
#include "model/KoLink.h"
#include "model/KoObject.h"
#include "model/KoSignature.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Only the scopes set it; each thread builds its own program.
thread_local KoProgram* currentProgram = nullptr;

} // namespace

KoProgram::KoProgram() = default;

// The nodes hold each other in more ways than a tree (shared types, definitions handed between blocks, and
// now and then a node a pass freed), so the program does not follow ownership: it deletes every node it
// still lists, and while it does, destructors touch no other node.
KoProgram::~KoProgram() {
    tearingDown_ = true;
    for (KoObject* node : nodes_)
        delete node;
}

KoProgram::Scope::Scope(KoProgram& program) : previous_(currentProgram) {
    currentProgram = &program;
}

KoProgram::Scope::~Scope() {
    currentProgram = previous_;
}

KoProgram& KoProgram::current() {
    if (!currentProgram) {
        std::fputs("kelvane: a model node was made outside a program\n", stderr);
        std::abort();
    }
    return *currentProgram;
}

KoLink* KoProgram::keep(std::unique_ptr<KoLink> link) {
    links_.push_back(std::move(link));
    return links_.back().get();
}

KoBasicType* KoProgram::basicType(const RWCString& name) {
    KoBasicType*& type = basicTypes_[name.str()];
    if (!type) {
        Scope owning(*this);
        type = new KoBasicType(name);
        type->makePermanent();
    }
    return type;
}

void KoProgram::createBasicTypes() {
    types_.intType = basicType("int");
    types_.charType = basicType("char");
    types_.shortType = basicType("short");
    types_.longType = basicType("long");
    types_.voidType = basicType("void");
    types_.unsignedCharType = basicType("unsigned char");
    types_.unsignedIntType = basicType("unsigned int");
    types_.unsignedShortType = basicType("unsigned short");
    types_.unsignedLongType = basicType("unsigned long");
    types_.floatType = basicType("float");
    types_.doubleType = basicType("double");
}

void KoProgram::createVoidSignature() {
    if (voidSignature_)
        return;
    Scope owning(*this);
    RWTPtrDlist<KoType> parameters;
    parameters.append(types_.voidType);
    voidSignature_ = new KoSignature(parameters, types_.voidType);
    KoType::hold(voidSignature_);
}
