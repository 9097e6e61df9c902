#include "DeclarationSections.h"

#include "DeclarationList.h"
#include "KoBlock.h"
#include "KoDefFx.h"
#include "KoEnum.h"
#include "KoField.h"
#include "KoTaggedStructure.h"
#include "KoTaggedType.h"
#include "KoTaggedUnion.h"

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
    for (KoTaggedStructure* type : block.structures())
        type->printDefinition(os) << " ;\n";
    announce(beforeSection, Section::Unions);
    for (KoTaggedUnion* type : block.unions())
        type->printDefinition(os) << " ;\n";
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
