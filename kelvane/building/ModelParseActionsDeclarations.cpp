// Types, structures, unions, enumerations, typedefs and the definitions of variables, parameters and
// functions.
//
// Declarations refer to their types without owning them, while pointers, arrays and casts hold theirs and
// let go of them when they go. One type often serves several declarators (the base type of
// "int x, *p;" is x's type and p's pointee), so every declaration takes a hold of its own on its type:
// no owner that lets go can then delete a type a declaration still names.
#include "building/ModelParseActions.h"

#include "building/KoCallList.h"
#include "building/ModelParseActionsHandles.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoInitList.h"
#include "model/KoArgData.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBitField.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "model/KoFNPointer.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ModelHandles;

namespace {

// The integer a constant of a bit width or an enumerator value stands for.
int32_t integerValue(KoExpression* constant) {
    if (constant && isKind<KoCste>(constant))
        return static_cast<KoCste*>(constant)->value();
    if (constant && isKind<KoCsteFloat>(constant)) {
        float value = static_cast<KoCsteFloat*>(constant)->value();
        if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<int32_t>::min()) ||
            value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
            return 0;
        return static_cast<int32_t>(value);
    }
    return 0;
}

KoArgDatas* parameterList(KoProgram& program, const ParseParamList& parameters) {
    auto* list = new KoArgDatas(program);
    for (ParseParam* parameter : parameters)
        list->add(node(parameter));
    return list;
}

} // namespace

// --- Types -------------------------------------------------------------------------------------------

ParseType* ModelParseActions::basicType(const RWCString& name) {
    return handle(program_.basicType(name));
}

ParseType* ModelParseActions::voidType() {
    KoBasicType* builtIn = program_.types().voidType;
    return handle(builtIn ? builtIn : program_.basicType("void"));
}

ParseType* ModelParseActions::typedefType(const RWCString& name) {
    if (KoTaggedType* type = findTypedef(name.str()))
        return handle(type);
    // The scanner returns a typedef name only for a visible typedef; should it not be found, the name
    // still prints as written.
    return handle(program_.basicType(name));
}

ParseType* ModelParseActions::qualifiedType(int qualifiers, int storageClass, ParseType* type) {
    auto* qualified = new KoQualifiedType(program_, qualifiers, node(type));
    qualified->setStorageClass(storageClass);
    return handle(qualified);
}

ParseType* ModelParseActions::pointerTo(ParseType* pointee, PointerModifier modifier) {
    switch (modifier) {
    case PointerModifier::Near:
        return handle(new KoFNPointer(program_, node(pointee), KoFNPointer::Near));
    case PointerModifier::Far:
        return handle(new KoFNPointer(program_, node(pointee), KoFNPointer::Far));
    case PointerModifier::None:
        break;
    }
    return handle(new KoPointer(program_, node(pointee)));
}

ParseType* ModelParseActions::arrayOf(ParseType* element, ParseExpr* dimension) {
    return handle(new KoLtdArray(program_, node(element), dimension ? node(dimension) : nullptr));
}

KoTaggedStructure* ModelParseActions::unseenStructure(const RWCString& tag) {
    KoTaggedStructure*& type = unseenStructures_[tag.str()];
    if (!type)
        type = new KoTaggedStructure(program_, RWTPtrDlist<KoField>(), tag);
    return type;
}

KoTaggedUnion* ModelParseActions::unseenUnion(const RWCString& tag) {
    KoTaggedUnion*& type = unseenUnions_[tag.str()];
    if (!type)
        type = new KoTaggedUnion(program_, RWTPtrDlist<KoField>(), tag);
    return type;
}

KoEnum* ModelParseActions::unseenEnumeration(const RWCString& tag) {
    KoEnum*& type = unseenEnumerations_[tag.str()];
    if (!type)
        type = new KoEnum(program_, RWTPtrDlist<KoEnumValue>(), tag);
    return type;
}

void ModelParseActions::declareTag(AggregateKind kind, const RWCString& tag) {
    followFile();
    KoType* type = nullptr;
    if (kind == AggregateKind::Struct) {
        // A tag used before its definition names this very structure from now on.
        auto unseen = unseenStructures_.extract(tag.str());
        auto* structure =
            unseen ? unseen.mapped() : new KoTaggedStructure(program_, RWTPtrDlist<KoField>(), tag);
        currentScope()->addStructure(structure);
        type = structure;
    } else {
        auto unseen = unseenUnions_.extract(tag.str());
        auto* unionType = unseen ? unseen.mapped() : new KoTaggedUnion(program_, RWTPtrDlist<KoField>(), tag);
        currentScope()->addUnion(unionType);
        type = unionType;
    }
    openAggregates_.push_back({kind, tag.str(), type});
}

KoType* ModelParseActions::closeAggregate(AggregateKind kind, const std::string& tag) {
    for (size_t n = openAggregates_.size(); n > 0; --n) {
        const OpenAggregate& open = openAggregates_[n - 1];
        if (open.kind != kind || open.tag != tag)
            continue;
        KoType* type = open.type;
        openAggregates_.resize(n - 1);
        return type;
    }
    return nullptr;
}

namespace {

// Adds the members and lists the type last among the block's types of its kind.
template <class Aggregate>
Aggregate* complete(Aggregate* type, const RWTPtrDlist<KoField>& fields, RWTPtrDlist<Aggregate>& listed) {
    for (KoField* field : fields)
        type->addField(field);
    listed.remove(type);
    listed.append(type);
    return type;
}

} // namespace

ParseType* ModelParseActions::defineAggregate(AggregateKind kind, const RWCString& tag,
                                              const ParseMemberList& members) {
    followFile();
    RWTPtrDlist<KoField> fields;
    for (ParseMember* member : members)
        fields.append(node(member));
    if (tag.isNull()) {
        if (kind == AggregateKind::Struct)
            return handle(new KoStructure(program_, fields));
        return handle(new KoUnion(program_, fields));
    }
    // The member list follows "struct tag {", whose type is open; the fallback only keeps the model whole.
    KoType* type = closeAggregate(kind, tag.str());
    if (kind == AggregateKind::Struct) {
        auto* structure = type ? static_cast<KoTaggedStructure*>(type)
                               : new KoTaggedStructure(program_, RWTPtrDlist<KoField>(), tag);
        return handle(static_cast<KoType*>(complete(structure, fields, currentScope()->structures())));
    }
    auto* unionType =
        type ? static_cast<KoTaggedUnion*>(type) : new KoTaggedUnion(program_, RWTPtrDlist<KoField>(), tag);
    return handle(static_cast<KoType*>(complete(unionType, fields, currentScope()->unions())));
}

ParseType* ModelParseActions::findAggregate(AggregateKind kind, const RWCString& tag) {
    followFile();
    if (kind == AggregateKind::Struct) {
        KoTaggedStructure* structure = findStructure(tag.str());
        return handle(static_cast<KoType*>(structure ? structure : unseenStructure(tag)));
    }
    KoTaggedUnion* unionType = findUnion(tag.str());
    return handle(static_cast<KoType*>(unionType ? unionType : unseenUnion(tag)));
}

ParseMember* ModelParseActions::field(const RWCString& name, ParseType* type) {
    return handle(new KoField(program_, name, KoType::hold(node(type))));
}

ParseMember* ModelParseActions::bitField(const RWCString& name, ParseType* type, ParseExpr* width) {
    KoExpression* constant = width ? node(width) : nullptr;
    int32_t bits = integerValue(constant);
    // Only the width is kept.
    delete constant;
    return handle(
        new KoBitField(program_, KoType::hold(node(type)), static_cast<uint32_t>(std::max(bits, 0)), name));
}

void ModelParseActions::setFieldParameters(ParseMember* field, const ParseParamList& parameters) {
    node(field)->setArguments(parameterList(program_, parameters));
}

ParseEnumerator* ModelParseActions::enumerator(const RWCString& name, ParseExpr* value) {
    if (value) {
        KoExpression* constant = node(value);
        enumCounter_ = integerValue(constant);
        // The enumerator keeps only the value.
        delete constant;
    } else {
        // Counting on past the largest value wraps, as the target's 32-bit int does.
        enumCounter_ = static_cast<int32_t>(static_cast<uint32_t>(enumCounter_) + 1u);
    }
    return handle(new KoEnumValue(program_, name, enumCounter_));
}

ParseType* ModelParseActions::defineEnum(const RWCString& tag, const ParseEnumeratorList& enumerators) {
    followFile();
    RWTPtrDlist<KoEnumValue> values;
    for (ParseEnumerator* value : enumerators) {
        values.append(node(value));
        typeAndValueNames_.emplace(values.last()->identifier().str());
    }
    KoEnum* enumeration = nullptr;
    if (auto unseen = unseenEnumerations_.extract(tag.str())) {
        enumeration = unseen.mapped();
        for (KoEnumValue* value : values)
            enumeration->enumerators().append(value);
    } else {
        enumeration = new KoEnum(program_, values, tag);
    }
    currentScope()->addEnum(enumeration);
    enumCounter_ = -1;
    return handle(static_cast<KoType*>(enumeration));
}

ParseType* ModelParseActions::findEnum(const RWCString& tag) {
    followFile();
    KoEnum* enumeration = findEnumeration(tag.str());
    return handle(static_cast<KoType*>(enumeration ? enumeration : unseenEnumeration(tag)));
}

// --- Declarations ------------------------------------------------------------------------------------

ParseDef* ModelParseActions::declareVariable(const RWCString& name, ParseType* type, int storageClass) {
    auto* variable = new KoDefVar(program_, currentScope(), name, KoType::hold(node(type)),
                                  RWTPtrDlist<KoCallVar>(), storageClass, nullptr);
    currentScope()->addDefinition(variable);
    return handle(static_cast<KoDef*>(variable));
}

void ModelParseActions::setFunctionPointerParameters(ParseDef* variable, const ParseParamList& parameters) {
    static_cast<KoDefVar*>(node(variable))->setArguments(parameterList(program_, parameters));
}

void ModelParseActions::initializeVariable(ParseDef* variable, ParseExpr* initializer, int line) {
    auto* definition = static_cast<KoDefVar*>(node(variable));
    // The initialisation's nodes take their line from the definition, as a statement's from the statement:
    // a warning about them names the declaration's line.
    definition->setLine(line);
    KoExpression* value = node(initializer);
    definition->setInitializer(value);
    definition->setInitialization(currentScope(),
                                  new KoCallVar(program_, definition->identifier(), currentScope()), value);
    value->setContainer(definition);
}

ParseExpr* ModelParseActions::initializerList(const ParseExprList& elements) {
    auto* list = new KoInitList(program_);
    for (ParseExpr* element : elements)
        list->addInitializer(node(element));
    return handle(static_cast<KoExpression*>(list));
}

void ModelParseActions::declareTypedef(const RWCString& name, ParseType* type) {
    typeAndValueNames_.emplace(name.str());
    currentScope()->addTypedef(new KoTaggedType(program_, name, KoType::hold(node(type))));
}

ParseParam* ModelParseActions::declareParameter(const RWCString& name, ParseType* type) {
    KoType* declared = KoType::hold(node(type));
    pendingParameters_.push_back(new KoDefVar(program_, currentScope(), name, declared,
                                              RWTPtrDlist<KoCallVar>(), StorageClassCode::Parameter,
                                              nullptr));
    return handle(new KoArgData(program_, declared, name));
}

void ModelParseActions::dropPendingParameters() {
    // No block took them over (a prototype, a function-pointer declarator, a broken header): nothing
    // refers to them, and left alive they would stand among the variables without a block.
    for (KoDefVar* parameter : pendingParameters_)
        delete parameter;
    pendingParameters_.clear();
}

ParseDef* ModelParseActions::declareFunction(const RWCString& name, const ParseParamList& parameters,
                                             int storageClass) {
    auto* function = new KoDefFx(program_, name, currentScope(), RWTPtrDlist<KoCallVar>(), storageClass,
                                 parameterList(program_, parameters));
    callList_.addFunction(name, position().sourcePath(), callListLine());
    currentScope()->addDefinition(function);
    return handle(static_cast<KoDef*>(function));
}

void ModelParseActions::setFunctionResult(ParseDef* function, ParseType* resultType, int storageClass) {
    auto* header = static_cast<KoDefFx*>(node(function));
    header->setResultType(KoType::hold(node(resultType)));
    header->setStorageClass(storageClass);
}

void ModelParseActions::defineFunction(ParseDef* function, ParseStmt* body) {
    static_cast<KoDefFx*>(node(function))->setBody(static_cast<KoBlock*>(node(body)));
}

void ModelParseActions::declarePrototype(ParseDef*) {
    callList_.removeLast();
    dropPendingParameters();
}
