// The program model of one analysis. Every node made for the program (and every copy of such a node)
// belongs to it: the program keeps the live nodes of each listed class in creation order, which is the
// order the passes walk them in, holds the state the model shares across nodes (the basic types, the void
// signature, the blocks that share definitions, the lent scratch texts) and frees whatever is left of the
// model when it ends.
//
//   KoProgram program;
//   auto* loop = new KoFor(program, ...);     // each node is made for its program
//   for (KoFor* loop : program.list<KoFor>()) ...
#pragma once

#include "RWCString.h"
#include "model/KoDiagramBoxes.h"
#include "model/KoInstanceList.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KoBasicType;
class KoBlock;
class KoLink;
class KoObject;
class KoSignature;
class ScratchTextPool;

// One entry per class with an instance list.
enum class KoListId : unsigned {
#define KO_LISTED_CLASS(Class) Class,
#include "model/KoListedClasses.def"
#undef KO_LISTED_CLASS
#define KO_BINARY_OPERATOR(Kind, operatorSymbol) Kind,
#include "expressions/KoBinaryOperators.def"
#undef KO_BINARY_OPERATOR
    count
};

// The built-in basic types of a program, null until KoProgram::createBasicTypes.
struct KoBuiltInTypes {
    KoBasicType* intType = nullptr;
    KoBasicType* charType = nullptr;
    KoBasicType* shortType = nullptr;
    KoBasicType* longType = nullptr;
    KoBasicType* voidType = nullptr;
    KoBasicType* unsignedCharType = nullptr;
    KoBasicType* unsignedIntType = nullptr;
    KoBasicType* unsignedShortType = nullptr;
    KoBasicType* unsignedLongType = nullptr;
    KoBasicType* floatType = nullptr;
    KoBasicType* doubleType = nullptr;
};

class KoProgram {
public:
    KoProgram();
    // Frees every node still alive, and the links between them.
    ~KoProgram();
    KoProgram(const KoProgram&) = delete;
    KoProgram& operator=(const KoProgram&) = delete;

    // Every live node, in creation order.
    KoInstanceList<KoObject>& nodes() { return nodes_; }
    // The live instances of class T (one with KO_INSTANCE_LIST), in creation order.
    template <class T> KoInstanceList<T>& list() {
        std::unique_ptr<KoInstanceListBase>& entry = lists_[static_cast<size_t>(T::listId)];
        if (!entry)
            entry = std::make_unique<KoInstanceList<T>>();
        return static_cast<KoInstanceList<T>&>(*entry);
    }
    // True while the program frees its nodes: a destructor then leaves every other node alone, the ones it
    // holds included, since the program deletes each of them itself.
    bool tearingDown() const { return tearingDown_; }

    // The links of the diagrams live as long as the nodes they join.
    KoLink* keep(std::unique_ptr<KoLink> link);

    // The basic type of that name, made on first request; one object per name, so that passes may compare
    // types by identity.
    KoBasicType* basicType(const RWCString& name);
    // Names the built-in basic types (types()); repeated calls keep the same objects.
    void createBasicTypes();
    const KoBuiltInTypes& types() const { return types_; }
    // The signature of a function without parameters and result, made once the basic types exist.
    void createVoidSignature();
    KoSignature* voidSignature() const { return voidSignature_; }

    // The blocks that may hold shared definitions, by serial number, so the first made comes first.
    std::map<unsigned long long, KoBlock*>& sharingBlocks() { return sharingBlocks_; }
    unsigned long long nextBlockSerial() { return ++blocksMade_; }
    // Counts the changes that can change what a name means in a block: a statement moved to another
    // container, a definition listed or taken out, a block gone. A look-up from the same block at the same
    // count finds what it found before, so a reference does not search its scopes again.
    unsigned long long scopeRevision() const { return scopeRevision_; }
    void scopesChanged() { ++scopeRevision_; }

    // The string streams the program's texts are built in (ScratchText).
    ScratchTextPool& scratchTexts() { return *scratchTexts_; }
    // The boxes the diagram stage records on the nodes (KoObject::box).
    KoDiagramBoxes& diagramBoxes() { return diagramBoxes_; }
    const KoDiagramBoxes& diagramBoxes() const { return diagramBoxes_; }

private:
    KoInstanceList<KoObject> nodes_;
    std::array<std::unique_ptr<KoInstanceListBase>, static_cast<size_t>(KoListId::count)> lists_;
    std::vector<std::unique_ptr<KoLink>> links_;
    std::map<std::string, KoBasicType*> basicTypes_;
    KoBuiltInTypes types_;
    KoSignature* voidSignature_ = nullptr;
    std::map<unsigned long long, KoBlock*> sharingBlocks_;
    unsigned long long blocksMade_ = 0;
    unsigned long long scopeRevision_ = 0;
    bool tearingDown_ = false;
    std::unique_ptr<ScratchTextPool> scratchTexts_;
    KoDiagramBoxes diagramBoxes_;
};
