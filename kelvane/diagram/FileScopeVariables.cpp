#include "diagram/FileScopeVariables.h"

#include "common/OutputFailure.h"
#include "diagram/ArrayDimensions.h"
#include "diagram/DiagramFile.h"
#include "diagram/DrawingContext.h"
#include "expressions/KoExpression.h"
#include "model/KoBasicType.h"
#include "model/KoDef.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "model/KoFile.h"
#include "model/KoLtdArray.h"
#include "model/KoProgram.h"
#include "model/KoQualifiedType.h"
#include "model/KoTaggedType.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {

// The arithmetic type a value of `type` has, as the basic type's words ("int", "unsigned long"): through
// qualifiers, typedef names and, for an array, to its elements; for an enumeration, the type gcc gives its
// objects (enumerationType); empty for a type with no arithmetic value (a pointer, a structure) or none
// resolved. A loop of typedef names, which no valid source has, ends unresolved.
// gcc stores an object of an enumeration as an unsigned int unless an enumerator is negative: then as an
// int. Its enumerators are ints either way, but `mode - 1 < 0` for a `mode` of an enumeration with no
// negative value compares unsigned, and is false.
std::string enumerationType(const KoEnum& enumeration) {
    for (const KoEnumValue* enumerator : enumeration.enumerators())
        if (enumerator->value() < 0)
            return "int";
    return "unsigned int";
}

std::string arithmeticTypeOf(const KoType* type, int depth = 0) {
    if (!type || depth > 64)
        return std::string();
    if (isKind<KoQualifiedType>(type))
        return arithmeticTypeOf(static_cast<const KoQualifiedType*>(type)->type(), depth + 1);
    if (isKind<KoLtdArray>(type))
        return arithmeticTypeOf(static_cast<const KoLtdArray*>(type)->elementType(), depth + 1);
    if (isKind<KoTaggedType>(type))
        return arithmeticTypeOf(static_cast<const KoTaggedType*>(type)->type(), depth + 1);
    if (isKind<KoEnum>(type))
        return enumerationType(*static_cast<const KoEnum*>(type));
    if (isKind<KoBasicType>(type))
        return static_cast<const KoBasicType*>(type)->name().str();
    return std::string();
}

// Whether the diagrams name the type of a variable declared with it: they name a basic type, and write
// "void" for any other.
bool diagramNamesType(const KoType* type) {
    return type && isKind<KoQualifiedType>(type) && static_cast<const KoQualifiedType*>(type)->type() &&
           isKind<KoBasicType>(static_cast<const KoQualifiedType*>(type)->type());
}

// The variables of the file's functions (parameters too) whose type the diagrams write as "void" but which
// have an arithmetic type (one named by typedef, an enumeration), ordered by function and name. A name
// declared twice in one function with two types has none.
std::map<std::pair<std::string, std::string>, std::string> localArithmeticTypes(KoFile& file) {
    std::map<std::pair<std::string, std::string>, std::string> types;
    std::map<const KoInstruction*, std::string> bodies;
    for (KoDef* definition : file.definitions())
        if (isKind<KoDefFx>(definition) && static_cast<KoDefFx*>(definition)->body() &&
            !definition->identifier().isNull())
            bodies[static_cast<KoDefFx*>(definition)->body()] = definition->identifier().str();
    for (KoDefVar* variable : file.program().list<KoDefVar>()) {
        if (variable->identifier().isNull() || diagramNamesType(variable->type()))
            continue;
        // Up through the blocks that hold the declaration to the body of a function of this file.
        const KoInstruction* at = variable->scope();
        auto body = bodies.end();
        for (int depth = 0; at && depth < 4096 && (body = bodies.find(at)) == bodies.end(); ++depth)
            at = at->container();
        if (body == bodies.end())
            continue;
        const std::string type = arithmeticTypeOf(variable->type());
        const auto [known, isNew] =
            types.try_emplace({body->second, variable->identifier().str()}, type);
        if (!isNew && known->second != type)
            known->second.clear();
    }
    return types;
}

// The C text on one line: a line break would start another variable's line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

} // namespace

std::string fileScopeVariables(KoFile& file) {
    std::string text;
    for (KoDef* definition : file.definitions()) {
        if (!isKind<KoDefVar>(definition) || definition->identifier().isNull())
            continue;
        auto* variable = static_cast<KoDefVar*>(definition);
        KoExpression* initializer = variable->initializer();
        if (variable->storageClass() == KoDef::Extern && !initializer)
            continue;
        SourceText value;
        if (initializer)
            initializer->printSource(value);
        text += variable->identifier().str() + "\t" + arrayDimensions(variable->type()) + "\t" +
                oneLine(value.str()) + "\t" + arithmeticTypeOf(variable->type()) + "\n";
    }
    // The diagrams name no typedef's type and draw a call without its callee's result type, and declare
    // a variable of a typedef name or an enumeration "void": these are told here, on lines that begin with
    // a tab and the kind of line.
    for (KoTaggedType* named : file.typedefs())
        text += "\ttypedef\t" + named->name().str() + "\t" + arithmeticTypeOf(named) + "\n";
    // A function declared before its definition is listed once, where it is first declared.
    std::set<std::string> listed;
    for (KoDef* definition : file.definitions()) {
        if (!isKind<KoDefFx>(definition) || definition->identifier().isNull() ||
            !listed.insert(definition->identifier().str()).second)
            continue;
        const KoType* result = static_cast<KoDefFx*>(definition)->resultType();
        text += "\tresult\t" + definition->identifier().str() + "\t" +
                (result ? arithmeticTypeOf(result) : std::string("void")) + "\n";
    }
    for (const auto& [where, type] : localArithmeticTypes(file))
        if (!type.empty())
            text += "\tlocal\t" + where.first + "\t" + where.second + "\t" + type + "\n";
    return text;
}

void writeFileScopeVariables(KoFile& file, DrawingContext& context) {
    std::string path = context.outputPrefix().str() + ".globals";
    requireWritten(writeDiagramFile(path, fileScopeVariables(file), context.diagramWriter()), path);
}
