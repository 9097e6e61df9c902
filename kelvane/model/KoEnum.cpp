/*
 * Implements enumerations, whose text depends on whether they have a tag. A tagged one is referred
 * to by its tag and its list is written once by printDefinition; an untagged one has no name to
 * refer to, so printSource and appendLabel spell out the list each time.
 */
#include "model/KoEnum.h"

#include "model/KoEnumValue.h"
#include "model/KoVisitor.h"

#include <string>

KO_DEFINE_INSTANCE_LIST(KoEnum)

KoEnum::KoEnum(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoEnum::KoEnum(KoProgram& program, const RWTPtrDlist<KoEnumValue>& enumerators, const RWCString& tag)
    : KoType(program), enumerators_(enumerators), tag_(tag) {
    instanceList().append(this);
}

// Copies share the enumerator objects, so a change to an enumerator shows in both, while adding to
// one list leaves the other alone.
KoEnum::KoEnum(const KoEnum& other) : KoType(other), enumerators_(other.enumerators_), tag_(other.tag_) {
    instanceList().append(this);
}

KoEnum::~KoEnum() {
    instanceList().remove(this);
}

void KoEnum::accept(KoVisitor& visitor) {
    visitor.visitKoEnum(this);
}

SourceText& KoEnum::printList(SourceText& os) const {
    os << " {";
    // The separator is empty for the first entry only, so an empty enumeration gives " {}" and no
    // comma trails.
    const char* separator = "";
    for (const KoEnumValue* enumerator : enumerators_) {
        os << separator;
        enumerator->printSource(os);
        separator = ",";
    }
    return os << "}";
}

SourceText& KoEnum::printSource(SourceText& os) const {
    os << "enum " << tag_;
    if (tag_.isNull())
        printList(os);
    return os;
}

SourceText& KoEnum::printDefinition(SourceText& os) const {
    if (tag_.isNull())
        return os;
    os << "enum " << tag_;
    return printList(os);
}

RWCString& KoEnum::appendLabel(RWCString& label) {
    label.append("enum ").append(tag_.str());
    if (!tag_.isNull())
        return label;
    label.append(" {");
    const char* separator = "";
    for (const KoEnumValue* enumerator : enumerators_) {
        // Labels write the numeric value of each enumerator, so A and B worth 0 and 1 become
        // "A=0,B=1".
        label.append(separator).append(enumerator->identifier().str()).append("=");
        label.append(std::to_string(enumerator->value()));
        separator = ",";
    }
    return label.append("}");
}
