#include "model/KoProgram.h"

#include "model/KoBasicType.h"
#include "model/KoLink.h"
#include "model/KoObject.h"
#include "model/KoSignature.h"
#include "model/ScratchText.h"

KoProgram::KoProgram() : scratchTexts_(std::make_unique<ScratchTextPool>()) {}

// The nodes hold each other in more ways than a tree (shared types, definitions handed between blocks, and
// now and then a node a pass freed), so the program does not follow ownership: it deletes every node it
// still lists, and while it does, destructors touch no other node.
KoProgram::~KoProgram() {
    tearingDown_ = true;
    for (KoObject* node : nodes_)
        delete node;
}

KoLink* KoProgram::keep(std::unique_ptr<KoLink> link) {
    links_.push_back(std::move(link));
    return links_.back().get();
}

KoBasicType* KoProgram::basicType(const RWCString& name) {
    KoBasicType*& type = basicTypes_[name.str()];
    if (!type) {
        type = new KoBasicType(*this, name);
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
    RWTPtrDlist<KoType> parameters;
    parameters.append(types_.voidType);
    voidSignature_ = new KoSignature(*this, parameters, types_.voidType);
    KoType::hold(voidSignature_);
}
