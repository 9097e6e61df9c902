#include "DeclarationSections.h"

#include "DeclarationList.h"
#include "KoBlock.h"
#include "KoDefFx.h"
#include "KoEnum.h"
#include "KoField.h"
#include "KoLtdArray.h"
#include "KoQualifiedType.h"
#include "KoTaggedStructure.h"
#include "KoTaggedType.h"
#include "KoTaggedUnion.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace DeclarationSections {

namespace {

// Whether a declaration of the block is built on the untagged enumeration, which then writes it out.
bool writtenByADeclaration(const KoEnum* enumeration, KoBlock& block)
{
    auto buildsOn = [enumeration](const KoType* type) {
        return DeclarationList::untaggedSpecifier(type) == enumeration;
    };
    std::vector<const KoField*> members;
    for (KoTaggedStructure* structure : block.structures())
        for (const KoField* member : structure->fields())
            members.push_back(member);
    for (KoTaggedUnion* type : block.unions())
        for (const KoField* member : type->fields())
            members.push_back(member);
    for (size_t i = 0; i < members.size(); ++i) {
        const KoType* type = members[i]->type();
        if (buildsOn(type))
            return true;
        // Members of untagged structures and unions nested in these are written with them.
        const KoType* aggregate = DeclarationList::untaggedSpecifier(type);
        if (aggregate && aggregate->className() == "KoStructure")
            for (const KoField* member : static_cast<const KoStructure*>(aggregate)->fields())
                members.push_back(member);
        if (aggregate && aggregate->className() == "KoUnion")
            for (const KoField* member : static_cast<const KoUnion*>(aggregate)->fields())
                members.push_back(member);
    }
    for (KoTaggedType* name : block.typedefs())
        if (buildsOn(name->type()))
            return true;
    for (KoDef* definition : block.definitions())
        if (buildsOn(definition->getType()) ||
            (definition->isA("KoDefFx") && buildsOn(static_cast<KoDefFx*>(definition)->resultType())))
            return true;
    return false;
}

std::string sourceText(KoInstruction* statement)
{
    std::ostringstream text;
    statement->printSource(text);
    return text.str();
}

// The tagged structures and unions of the block that `type` holds by value (not through a pointer), found
// through qualifiers, arrays, typedef names and untagged aggregates.
void collectHeldAggregates(const KoType* type, std::vector<const KoType*>& held)
{
    while (type) {
        if (type->className() == "KoQualifiedType")
            type = static_cast<const KoQualifiedType*>(type)->type();
        else if (type->className() == "KoLtdArray")
            type = static_cast<const KoLtdArray*>(type)->elementType();
        else if (type->className() == "KoTaggedType")
            type = static_cast<const KoTaggedType*>(type)->type();
        else
            break;
    }
    if (!type)
        return;
    if (type->className() == "KoTaggedStructure" || type->className() == "KoTaggedUnion") {
        held.push_back(type);
        return;
    }
    if (type->className() == "KoStructure")
        for (const KoField* member : static_cast<const KoStructure*>(type)->fields())
            collectHeldAggregates(member->type(), held);
    if (type->className() == "KoUnion")
        for (const KoField* member : static_cast<const KoUnion*>(type)->fields())
            collectHeldAggregates(member->type(), held);
}

// Structures, then unions, in their list order, except that an aggregate held by value by another is
// written before it: C needs a member's type complete, and a union may be held by a structure.
std::vector<KoType*> aggregatesInDefinitionOrder(KoBlock& block)
{
    std::vector<KoType*> listed;
    for (KoTaggedStructure* type : block.structures())
        listed.push_back(type);
    for (KoTaggedUnion* type : block.unions())
        listed.push_back(type);
    std::vector<KoType*> ordered;
    std::set<const KoType*> placed;
    std::set<const KoType*> visiting; // guards against a malformed model that holds itself
    std::function<void(KoType*)> place = [&](KoType* type) {
        if (placed.contains(type) || visiting.contains(type))
            return;
        visiting.insert(type);
        // The aggregate's own members: collectHeldAggregates would stop at the aggregate itself.
        std::vector<const KoType*> held;
        const RWTPtrDlist<KoField>& members = type->className() == "KoTaggedStructure"
                                                  ? static_cast<KoStructure*>(type)->fields()
                                                  : static_cast<KoUnion*>(type)->fields();
        for (const KoField* member : members)
            collectHeldAggregates(member->type(), held);
        for (const KoType* dependency : held)
            for (KoType* candidate : listed)
                if (candidate == dependency)
                    place(candidate);
        visiting.erase(type);
        placed.insert(type);
        ordered.push_back(type);
    };
    for (KoType* type : listed)
        place(type);
    return ordered;
}

void announce(const SectionHook& hook, Section section)
{
    if (hook)
        hook(section);
}

} // namespace

void printTypes(KoBlock& block, std::ostream& os, const SectionHook& beforeSection)
{
    // Enumerations come first: enumerators are plain constants, while typedefs, structures and unions
    // may use an enumeration as a member type or in an array dimension.
    announce(beforeSection, Section::Enumerations);
    for (KoEnum* type : block.enums()) {
        // An enumeration without tag defines nothing of its own; one that no declaration writes out
        // would lose its enumerators, so it is written as a declaration by itself.
        if (type->tag().isNull() && !writtenByADeclaration(type, block))
            type->printSource(os);
        else
            type->printDefinition(os);
        os << " ;\n";
    }
    announce(beforeSection, Section::Typedefs);
    {
        DeclarationList list(os, " ;\n");
        for (KoTaggedType* type : block.typedefs())
            list.add("typedef ", type->type(), type->definitionText());
    }
    announce(beforeSection, Section::Structures);
    for (KoType* type : aggregatesInDefinitionOrder(block))
        type->printDefinition(os) << " ;\n";
    announce(beforeSection, Section::Unions);
}

void printDefinitions(KoBlock& block, std::ostream& os, const SectionHook& beforeSection)
{
    announce(beforeSection, Section::Definitions);
    DeclarationList list(os, " ;\n");
    for (KoDef* definition : block.definitions()) {
        std::string text = sourceText(definition);
        if (definition->isA("KoDefProc")) {
            list.finish();
            os << text << "\n";
            continue;
        }
        KoType* declared = definition->isA("KoDefVar") ? definition->getType() : nullptr;
        list.add(std::string(definition->storageWord()) + " ", declared, text);
    }
}

} // namespace DeclarationSections
