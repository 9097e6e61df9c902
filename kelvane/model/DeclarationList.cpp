/*
 * Joins declarators into one C declaration when they share an untagged type. For each declaration,
 * add() asks untaggedSpecifier() for the type it is built on, then either extends the open
 * declaration or ends it through finish() and starts another. The last one stays open until
 * finish() runs, so its terminator comes late.
 */
#include "model/DeclarationList.h"

#include "model/KoEnum.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoSignature.h"

void DeclarationList::add(const std::string& lead, const KoType* type, const std::string& text) {
    std::string specifierText;
    const KoType* specifier = untaggedSpecifier(type, &specifierText);
    std::string prefix = lead + specifierText;
    // The prefix must match too, since qualifiers or a storage word may differ on one type. After
    // `enum {A, B} x`, the text `enum {A, B} y` adds only " , y".
    if (open_ && specifier && specifier == specifier_ && prefix == prefix_ && text.starts_with(prefix)) {
        size_t declarator = text.find_first_not_of(' ', prefix.size());
        os_ << " , " << (declarator == std::string::npos ? std::string() : text.substr(declarator));
        return;
    }
    finish();
    os_ << text;
    open_ = true;
    specifier_ = specifier;
    prefix_ = prefix;
}

void DeclarationList::finish() {
    // A second call writes nothing, so the destructor may follow an explicit finish().
    if (open_)
        os_ << terminator_;
    open_ = false;
    specifier_ = nullptr;
    prefix_.clear();
}

const KoType* DeclarationList::untaggedSpecifier(const KoType* type, std::string* specifierText) {
    while (type) {
        if (isKind<KoPointer>(type))
            type = static_cast<const KoPointer*>(type)->pointee();
        else if (isKind<KoLtdArray>(type))
            type = static_cast<const KoLtdArray*>(type)->elementType();
        else if (isKind<KoSignature>(type))
            type = static_cast<const KoSignature*>(type)->resultType();
        else
            break;
    }
    if (!type)
        return nullptr;
    // `type` keeps its qualifiers for specifierText, while `specifier` drops them to identify the
    // type.
    const KoType* specifier = type;
    while (specifier && isKind<KoQualifiedType>(specifier))
        specifier = static_cast<const KoQualifiedType*>(specifier)->type();
    if (!specifier)
        return nullptr;
    // Exact kinds keep out the tagged structures and unions, which derive from these classes.
    bool untagged = isExactKind<KoStructure>(specifier) || isExactKind<KoUnion>(specifier) ||
                    (isKind<KoEnum>(specifier) && static_cast<const KoEnum*>(specifier)->tag().isNull());
    if (!untagged)
        return nullptr;
    if (specifierText)
        *specifierText = type->sourceText();
    return specifier;
}

SourceText& DeclarationList::printMembers(const RWTPtrDlist<KoField>& members, SourceText& os) {
    DeclarationList list(os, ";\n");
    for (const KoField* member : members)
        list.add("", member->type(), member->sourceText());
    return os;
}
