#include "model/DeclarationSections.h"

#include "model/DeclarationList.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoEnum.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoSignature.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"
#include "model/ScratchText.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace DeclarationSections {

namespace {

// Whether a declaration of the block is built on the untagged enumeration, which then writes it out.
bool writtenByADeclaration(const KoEnum* enumeration, KoBlock& block) {
    auto buildsOn = [enumeration](const KoType* type) {
        return DeclarationList::untaggedSpecifier(type) == enumeration;
    };
    std::vector<const KoField*> members;
    // Members of untagged structures and unions are written with the declaration built on them.
    auto addUntaggedMembers = [&members](const KoType* type) {
        const KoType* aggregate = DeclarationList::untaggedSpecifier(type);
        if (isKind<KoStructure>(aggregate))
            for (const KoField* member : static_cast<const KoStructure*>(aggregate)->fields())
                members.push_back(member);
        if (isKind<KoUnion>(aggregate))
            for (const KoField* member : static_cast<const KoUnion*>(aggregate)->fields())
                members.push_back(member);
    };
    for (KoTaggedStructure* structure : block.structures())
        for (const KoField* member : structure->fields())
            members.push_back(member);
    for (KoTaggedUnion* type : block.unions())
        for (const KoField* member : type->fields())
            members.push_back(member);
    for (KoTaggedType* name : block.typedefs()) {
        if (buildsOn(name->type()))
            return true;
        addUntaggedMembers(name->type());
    }
    for (KoDef* definition : block.definitions()) {
        const KoType* result =
            isKind<KoDefFx>(definition) ? static_cast<KoDefFx*>(definition)->resultType() : nullptr;
        if (buildsOn(definition->getType()) || buildsOn(result))
            return true;
        addUntaggedMembers(definition->getType());
        addUntaggedMembers(result);
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (buildsOn(members[i]->type()))
            return true;
        addUntaggedMembers(members[i]->type());
    }
    return false;
}

std::string sourceText(KoInstruction* statement) {
    ScratchText text(statement->program().scratchTexts());
    statement->printSource(text.text());
    return text.str();
}

// The declarations of the type section that `type` needs written before it: typedef names it uses
// (through pointers too, since the name must be declared) and tagged structures and unions it holds by
// value (whose members must be known). Untagged aggregates are written inline, so their members count.
void collectNeeds(const KoType* type, bool byValue, std::vector<const KoType*>& needs) {
    while (type) {
        if (isKind<KoQualifiedType>(type)) {
            type = static_cast<const KoQualifiedType*>(type)->type();
        } else if (isKind<KoLtdArray>(type)) {
            type = static_cast<const KoLtdArray*>(type)->elementType();
        } else if (isKind<KoPointer>(type)) {
            type = static_cast<const KoPointer*>(type)->pointee();
            byValue = false;
        } else if (isKind<KoSignature>(type)) {
            const auto* signature = static_cast<const KoSignature*>(type);
            for (const KoType* parameter : signature->arguments())
                collectNeeds(parameter, false, needs);
            type = signature->resultType();
            byValue = false;
        } else if (isExactKind<KoTaggedType>(type)) {
            needs.push_back(type);
            return;
        } else if (isAnyKind<KoTaggedStructure, KoTaggedUnion>(type)) {
            if (byValue)
                needs.push_back(type);
            return;
        } else if (isKind<KoStructure>(type)) {
            for (const KoField* member : static_cast<const KoStructure*>(type)->fields())
                collectNeeds(member->type(), true, needs);
            return;
        } else if (isKind<KoUnion>(type)) {
            for (const KoField* member : static_cast<const KoUnion*>(type)->fields())
                collectNeeds(member->type(), true, needs);
            return;
        } else {
            return;
        }
    }
}

// A declaration of the type section: a typedef, or the definition of a tagged structure or union.
struct TypeDeclaration {
    KoType* type;
    bool isTypedef;
};

// Typedefs, then structures, then unions, each in list order, except that a declaration is written after
// everything it needs: C rejects `typedef struct p P2[2];` before struct p is defined, and a structure
// holding a union before the union.
std::vector<TypeDeclaration> typeDeclarationsInOrder(KoBlock& block) {
    std::vector<TypeDeclaration> listed;
    for (KoTaggedType* type : block.typedefs())
        listed.push_back({type, true});
    for (KoTaggedStructure* type : block.structures())
        listed.push_back({type, false});
    for (KoTaggedUnion* type : block.unions())
        listed.push_back({type, false});
    std::vector<TypeDeclaration> ordered;
    std::set<const KoType*> placed;
    std::set<const KoType*> visiting; // a malformed model that needs itself is written as listed
    std::function<void(const TypeDeclaration&)> place = [&](const TypeDeclaration& declaration) {
        if (placed.contains(declaration.type) || visiting.contains(declaration.type))
            return;
        visiting.insert(declaration.type);
        std::vector<const KoType*> needs;
        if (declaration.isTypedef) {
            collectNeeds(static_cast<KoTaggedType*>(declaration.type)->type(), true, needs);
        } else {
            const RWTPtrDlist<KoField>& members = isKind<KoTaggedStructure>(declaration.type)
                                                      ? static_cast<KoStructure*>(declaration.type)->fields()
                                                      : static_cast<KoUnion*>(declaration.type)->fields();
            for (const KoField* member : members)
                collectNeeds(member->type(), true, needs);
        }
        for (const KoType* need : needs)
            for (const TypeDeclaration& candidate : listed)
                if (candidate.type == need)
                    place(candidate);
        visiting.erase(declaration.type);
        placed.insert(declaration.type);
        ordered.push_back(declaration);
    };
    for (const TypeDeclaration& declaration : listed)
        place(declaration);
    return ordered;
}

void announce(const SectionHook& hook, Section section) {
    if (hook)
        hook(section);
}

} // namespace

void printTypes(KoBlock& block, SourceText& os, const SectionHook& beforeSection) {
    // Enumerations come first: enumerators are plain constants, while typedefs, structures and unions
    // may use an enumeration as a member type or in an array dimension.
    announce(beforeSection, Section::Enumerations);
    for (KoEnum* type : block.enums()) {
        // An enumeration without tag defines nothing of its own; one that no declaration writes out
        // would lose its enumerators, so it is written as a declaration by itself.
        if (type->tag().isNull()) {
            if (writtenByADeclaration(type, block))
                continue;
            type->printSource(os);
        } else {
            type->printDefinition(os);
        }
        os << " ;\n";
    }
    // Consecutive typedefs share one list, so declarators on one untagged type stay one declaration.
    announce(beforeSection, Section::Typedefs);
    std::optional<DeclarationList> typedefs;
    bool structuresAnnounced = false;
    for (const TypeDeclaration& declaration : typeDeclarationsInOrder(block)) {
        if (declaration.isTypedef) {
            if (!typedefs)
                typedefs.emplace(os, " ;\n");
            auto* name = static_cast<KoTaggedType*>(declaration.type);
            typedefs->add("typedef ", name->type(), name->definitionText());
            continue;
        }
        typedefs.reset();
        if (!structuresAnnounced) {
            announce(beforeSection, Section::Structures);
            structuresAnnounced = true;
        }
        declaration.type->printDefinition(os) << " ;\n";
    }
    typedefs.reset();
    if (!structuresAnnounced)
        announce(beforeSection, Section::Structures);
    announce(beforeSection, Section::Unions);
}

void printDefinitions(KoBlock& block, SourceText& os, const SectionHook& beforeSection) {
    announce(beforeSection, Section::Definitions);
    DeclarationList list(os, " ;\n");
    for (KoDef* definition : block.definitions()) {
        // Parameters are written in the function's head.
        if (definition->storageClass() == KoDef::Argument)
            continue;
        // A function definition ends with its body's brace; C has no empty declaration after it. Its text,
        // most of a file's, goes to the stream as it is printed rather than through a copy.
        if (isKind<KoDefProc>(definition) ||
            (isKind<KoDefFx>(definition) && static_cast<KoDefFx*>(definition)->body())) {
            list.finish();
            definition->printSource(os) << "\n";
            continue;
        }
        KoType* declared = isKind<KoDefVar>(definition) ? definition->getType() : nullptr;
        list.add(std::string(definition->storageWord()) + " ", declared, sourceText(definition));
    }
}

} // namespace DeclarationSections
