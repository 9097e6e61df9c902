/*
 * Answers what a pass must know before it removes an assignment, moves it or puts its value in
 * place of a variable. One group of functions gathers the effects of code and the reads of a
 * value, and interferes compares the two; both rest on isPlainLocal, which separates variables
 * visible in full from those that count as memory. The other group works on types: whether a value
 * can stand for a variable, which cast it then needs, and whether that cast can be written in a
 * given block.
 */
#include "passes/KoAssignmentSafety.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoCste.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoStructure.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"
#include "model/KoType.h"
#include "model/KoUnion.h"
#include "passes/KoModelWalk.h"

namespace KoAssignmentSafety {

// Looks through qualifiers and typedef names to the type beneath. The limit of 64 layers ends the
// walk on a chain that loops; the result is then still a wrapper, so callers that test for a
// concrete kind find none.
KoType* strippedType(KoType* type) {
    for (int depth = 0; type && depth < 64; ++depth) {
        if (isKind<KoQualifiedType>(type))
            type = static_cast<KoQualifiedType*>(type)->type();
        else if (isKind<KoTaggedType>(type))
            type = static_cast<KoTaggedType*>(type)->type();
        else
            return type;
    }
    return type;
}

// Checks the object itself, not what it points to: the walk ends at a pointer, so a pointer to
// volatile int is not volatile, while a typedef of volatile int is.
bool isVolatile(KoType* type) {
    for (int depth = 0; type && depth < 64; ++depth) {
        if (isKind<KoQualifiedType>(type)) {
            auto* qualified = static_cast<KoQualifiedType*>(type);
            if (qualified->qualifier() & KoQualifiedType::Volatile)
                return true;
            type = qualified->type();
        } else if (isKind<KoTaggedType>(type)) {
            type = static_cast<KoTaggedType*>(type)->type();
        } else {
            return false;
        }
    }
    return false;
}

namespace {

// The type of the member `name` of a structure or union type; null when the model does not say.
KoType* memberType(KoType* aggregate, const RWCString& name) {
    aggregate = strippedType(aggregate);
    const RWTPtrDlist<KoField>* members = nullptr;
    if (aggregate && isKind<KoStructure>(aggregate))
        members = &static_cast<KoStructure*>(aggregate)->fields();
    else if (aggregate && isKind<KoUnion>(aggregate))
        members = &static_cast<KoUnion*>(aggregate)->fields();
    if (members)
        for (KoField* member : *members)
            if (member->name() == name)
                return member->type();
    return nullptr;
}

} // namespace

// Follows each use of the variable outwards through member and element accesses, keeping the type
// of the part reached. The variable is exposed when that part is the operand of an address-of, or
// is an array used as a value.
bool addressTaken(KoDefVar* variable) {
    for (KoCallVar* use : variable->uses()) {
        // Members of a structure and elements of an array share its storage: &s.f, &a[i] and &m[i].f
        // expose the variable, and so does an array among them that decays to a pointer.
        KoExpression* node = use;
        KoType* type = strippedType(variable->getType());
        bool known = true;
        // For &m[i].f the climb goes from m to m[i] to m[i].f, and only then is the address-of the
        // parent. The check that node is the base keeps a variable used as a subscript, the i
        // here, from climbing into the access.
        for (;;) {
            KoExpression* parent = node->parent();
            if (parent && isKind<KoCallField>(parent) &&
                static_cast<KoCallField*>(parent)->structureExpression() == node) {
                type = known ? strippedType(memberType(type, static_cast<KoCallField*>(parent)->fieldName()))
                             : nullptr;
                // Once a member's type cannot be found, known stays false for the rest of the
                // climb, and subscripts are followed as if the part were an array.
                known = type != nullptr;
            } else if (parent && isKind<KoCallAddress>(parent) &&
                       static_cast<KoCallAddress*>(parent)->baseExpression() == node &&
                       (!known || isKind<KoLtdArray>(type))) {
                type = known ? strippedType(static_cast<KoLtdArray*>(type)->elementType()) : nullptr;
                known = type != nullptr;
            } else {
                break;
            }
            node = parent;
        }
        KoExpression* parent = node->parent();
        if (parent && isKind<KoReference>(parent))
            return true;
        bool usedAsElementBase = parent && isKind<KoCallAddress>(parent) &&
                                 static_cast<KoCallAddress*>(parent)->baseExpression() == node;
        // An unknown type is treated like an array, so doubt counts as exposed. With int a[4],
        // f(a) ends at a, an array, and gives true; a[i] climbs on to an int and does not.
        if ((!known || isKind<KoLtdArray>(type)) && !usedAsElementBase)
            return true;
    }
    return false;
}

// The cheap tests on storage, scope and type come first, because addressTaken walks all uses of
// the variable. A null variable is no plain local.
bool isPlainLocal(KoDefVar* variable, bool allowParameter) {
    if (!variable)
        return false;
    int storage = variable->storageClass();
    bool automatic = storage == KoDef::NoStorage || storage == KoDef::Register ||
                     (allowParameter && storage == KoDef::Argument);
    if (!automatic)
        return false;
    KoInstruction* scope = variable->container();
    // Files and projects are blocks too, so a global without a storage class would pass the
    // storage test; it is turned away here by its scope.
    if (!scope || !isKind<KoBlock>(scope) || isKind<KoFile>(scope) || isKind<KoProject>(scope))
        return false;
    KoType* type = strippedType(variable->getType());
    // isVolatile gets the declared type, since the stripped one has already lost its qualifiers.
    if (!type || isKind<KoLtdArray>(type) || isVolatile(variable->getType()))
        return false;
    return !addressTaken(variable);
}

namespace {

// A write of `target`: the variable it names is written, and anything but a plain local is memory.
void noteWrite(Effects& effects, KoExpression* target) {
    // Records the root variable even when the write is to memory: x = 1 on a plain local adds x
    // alone, a[i] = 1 adds a and sets writesMemory.
    KoCallVar* root = KoModelWalk::rootVariable(target);
    KoDefVar* variable = KoModelWalk::variableOf(root);
    // insert reports false in second when the variable was already in the set. A target with no
    // known variable leaves this false and is then counted as memory, as isPlainLocal rejects
    // null.
    bool writtenBefore = variable && !effects.written.insert(variable).second;
    // writesMemory is never taken back, so once it is set only the set of written variables can
    // still grow.
    if (effects.writesMemory)
        return;
    if (!target || !isKind<KoCallVar>(target)) {
        effects.writesMemory = true;
        return;
    }
    // A variable written before without making this memory was found a plain local then; asking again
    // walks all its uses once more for every write, which a long block of writes to one variable makes
    // quadratic.
    if (!writtenBefore && !isPlainLocal(variable))
        effects.writesMemory = true;
}

void noteExpression(Effects& effects, KoExpression* e) {
    if (isKind<KoAssignment>(e))
        noteWrite(effects, static_cast<KoAssignment*>(e)->left());
    else if (isKind<KoModifyingUnary>(e))
        noteWrite(effects, static_cast<KoModifyingUnary*>(e)->operand());
    else if (isKind<KoCallFx>(e) || isKind<KoCallProc>(e))
        effects.calls = true;
}

} // namespace

// Adds to what effects already holds, so one object can collect the effects of several
// expressions.
void addEffects(Effects& effects, KoExpression* expression) {
    KoModelWalk::expressions(expression, [&](KoExpression* e) { noteExpression(effects, e); });
}

Effects effectsOf(KoExpression* expression) {
    Effects effects;
    addEffects(effects, expression);
    return effects;
}

// Expressions and statements come through separate callbacks, since unknown statements and
// procedure calls are met as statements. A return or break sets nothing here; a caller that must
// not cross jumps has to check for them separately.
Effects effectsOf(KoInstruction* statement) {
    Effects effects;
    KoModelWalk::statements(
        statement, [&](KoExpression* e) { noteExpression(effects, e); },
        [&](KoInstruction* s) {
            if (isKind<KoUnkown>(s))
                effects.barrier = true;
            else if (isKind<KoCallProc>(s))
                effects.calls = true;
        });
    return effects;
}

// Every variable reference met counts as a read, an assignment's target included. The variables
// are kept for comparison with writes, and each name with the definition it has here, for
// sameBindings.
Reads readsOf(KoExpression* expression) {
    Reads reads;
    KoModelWalk::expressions(expression, [&](KoExpression* e) {
        if (isKind<KoCallVar>(e)) {
            auto* reference = static_cast<KoCallVar*>(e);
            KoDefVar* variable = KoModelWalk::variableOf(reference);
            if (variable) {
                reads.variables.insert(variable);
                reads.names.emplace_back(variable->identifier().str(), variable);
                // A variable that is not a plain local can change through a pointer or inside a
                // call, without its name appearing in the written set.
                if (!isPlainLocal(variable))
                    reads.memory = true;
                if (isVolatile(variable->getType()))
                    reads.readsVolatile = true;
            } else if (!reference->definition() || !isKind<KoDefFx>(reference->definition())) {
                // A reference without a variable behind it could be anything, so it counts as
                // memory; the name of a function is the exception, as it reads no storage.
                reads.memory = true;
            }
        } else if (isKind<KoCallAddress>(e) || isKind<KoCallField>(e) || isKind<KoCallFx>(e)) {
            reads.memory = true;
            if (isKind<KoCallFx>(e))
                reads.hasSideEffects = true;
        } else if (isKind<KoAssignment>(e) || isKind<KoModifyingUnary>(e)) {
            reads.hasSideEffects = true;
        }
    });
    return reads;
}

// Tells whether code with these effects may change the target or a value with these reads. For a +
// g with a a plain local and g a global, a call interferes through memory, though neither is in
// written; for a alone it does not. Only writes, calls and barriers are compared: whether the code
// reads target is not answered here. The target may be null.
bool interferes(const Effects& effects, KoDefVar* target, const Reads& reads) {
    if (effects.barrier || (target && effects.written.count(target)))
        return true;
    for (KoDefVar* variable : reads.variables)
        if (effects.written.count(variable))
            return true;
    return reads.memory && (effects.writesMemory || effects.calls);
}

// Guards against shadowing when an expression is to be written in another block: if x there finds
// an inner int x instead of the definition it was read with, the same text would mean another
// variable.
bool sameBindings(const Reads& reads, KoBlock* block) {
    if (!block)
        return false;
    for (const auto& [name, variable] : reads.names)
        if (block->findDefinition(name, nullptr) != variable)
            return false;
    return true;
}

// Derives the type from the declaration, one layer per subscript: with int a[3][4], a gives the
// array, a[i] an array of 4 int, a[i][j] int. Null means not known, which is also the answer for
// members and calls.
KoType* referenceType(KoExpression* reference) {
    if (!reference)
        return nullptr;
    if (isKind<KoCallVar>(reference)) {
        KoDefVar* variable = KoModelWalk::variableOf(static_cast<KoCallVar*>(reference));
        // A variable with arguments is a function pointer, and its model type is not the type of
        // the variable itself.
        return variable && !variable->arguments() ? variable->getType() : nullptr;
    }
    if (isKind<KoCast>(reference))
        return static_cast<KoCast*>(reference)->type();
    if (isKind<KoCallAddress>(reference)) {
        KoType* base = strippedType(referenceType(static_cast<KoCallAddress*>(reference)->baseExpression()));
        if (base && isKind<KoLtdArray>(base))
            return static_cast<KoLtdArray*>(base)->elementType();
        if (base && isKind<KoPointer>(base) && !isKind<KoFNPointer>(base))
            return static_cast<KoPointer*>(base)->pointee();
    }
    return nullptr;
}

namespace {

// Accepts only constants spelt in digits: 0x10, 10u and 'a' each hold another character and fail.
// An empty source text passes, but a negative value or an enumerator does not.
bool isPlainIntConstant(KoExpression* value) {
    if (!value || !isKind<KoCste>(value))
        return false;
    auto* constant = static_cast<KoCste*>(value);
    if (constant->value() < 0 || !constant->enumeratorName().empty())
        return false;
    for (char c : constant->sourceText())
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether the expression certainly has the type int: plain int constants and int variables combined by
// operators that keep int, and comparisons and logical operators, which give int whatever they compare.
bool isIntExpression(KoExpression* e) {
    // False only means not certain, and costs at most a cast that was not needed. So i + 1 is int
    // for an int i, i + 1u is not, and i < 1u is int again.
    if (!e)
        return false;
    if (isPlainIntConstant(e))
        return true;
    // Types are compared by address with the program's one int type, so char and short variables
    // give false although C would promote them.
    if (isKind<KoCallVar>(e) || isKind<KoCallAddress>(e))
        return strippedType(referenceType(e)) == e->program().types().intType;
    if (isKind<KoQuestion>(e))
        return isIntExpression(static_cast<KoQuestion*>(e)->thenExpression()) &&
               isIntExpression(static_cast<KoQuestion*>(e)->elseExpression());
    if (isAnyKind<KoLower, KoGreater, KoLowerEq, KoGreaterEq, KoEqual, KoNotEqual>(e) ||
        isAnyKind<KoAndAnd, KoOrOr, KoNot>(e))
        return true;
    if (isKind<KoUminus>(e) || isKind<KoComplement>(e))
        return isIntExpression(static_cast<KoUnary*>(e)->operand());
    if (isAnyKind<KoAdd, KoMinus, KoMult, KoDiv, KoModulo, KoAnd, KoOr, KoXor>(e))
        return isIntExpression(static_cast<KoBinary*>(e)->left()) &&
               isIntExpression(static_cast<KoBinary*>(e)->right());
    // A shift has the promoted type of its left operand.
    if (isKind<KoLShift>(e) || isKind<KoRShift>(e))
        return isIntExpression(static_cast<KoBinary*>(e)->left());
    return false;
}

// Unlike strippedType this keeps typedef names, so two typedefs of one type remain different here.
KoType* unqualified(KoType* type) {
    while (type && isKind<KoQualifiedType>(type))
        type = static_cast<KoQualifiedType*>(type)->type();
    return type;
}

} // namespace

// Tells whether the value can be put where the variable is read, with a cast to the variable's
// type where one is needed. Types that a cast cannot write are refused, arrays among them.
bool canStandFor(KoDefVar* variable, KoExpression* value) {
    KoType* type = strippedType(variable->getType());
    // A function-pointer variable's model type is its function's result type, no type a cast could name.
    if (!type || !value || variable->arguments())
        return false;
    if (isKind<KoBasicType>(type))
        return static_cast<KoBasicType*>(type)->name() != "void";
    if (isKind<KoEnum>(type))
        return true;
    if (isKind<KoPointer>(type)) {
        auto* pointee = static_cast<KoPointer*>(type)->pointee();
        // Refused are pointers to functions and pointers whose pointee needs a declarator of its
        // own, such as a pointer to an array.
        return !isKind<KoFNPointer>(type) && (!pointee || !pointee->composesDeclarator());
    }
    // C has no cast to a structure or union, so only another variable, which needs none, can take
    // the place.
    if (isKind<KoStructure>(type) || isKind<KoUnion>(type))
        return isKind<KoCallVar>(value);
    return false;
}

namespace {

// The type without its qualifiers, as a cast writes it. The parser wraps every type specifier in a
// qualified type without qualifiers; such a wrapper is kept, so that the cast prints as a cast read back
// from the printed source does.
KoType* castableType(KoType* type) {
    while (type && isKind<KoQualifiedType>(type)) {
        auto* qualified = static_cast<KoQualifiedType*>(type);
        if (qualified->qualifier() == 0)
            return type;
        type = qualified->type();
    }
    return type;
}

} // namespace

// Null means that no cast is to be written, because the value already has the type or because the
// type allows none. Null is therefore no sign that the value fits; canStandFor answers that.
KoType* castTypeFor(KoType* variableType, KoExpression* value) {
    KoType* type = castableType(variableType);
    KoType* stripped = strippedType(variableType);
    if (!stripped || isKind<KoStructure>(stripped) || isKind<KoUnion>(stripped))
        return nullptr;
    // An int variable needs no cast around i + 1, whereas an unsigned one does: without it, a
    // later comparison or division would be computed in int.
    if (stripped == stripped->program().types().intType && isIntExpression(value))
        return nullptr;
    if (value && isKind<KoCallVar>(value)) {
        KoDefVar* source = KoModelWalk::variableOf(static_cast<KoCallVar*>(value));
        // Two variables match when their types differ in outer qualifiers only, or when both come
        // down to the same basic type, even through different typedefs. Pointers reached through
        // different typedefs still get the cast.
        if (source && (unqualified(source->getType()) == unqualified(type) ||
                       (isKind<KoBasicType>(stripped) && strippedType(source->getType()) == stripped)))
            return nullptr;
    }
    return type;
}

namespace {

// The type a tag names from `where`: the first structure, union or enumeration of that tag declared in
// it or in a block around it. C keeps one name space for the three kinds, so an inner `union S` hides an
// outer `struct S` too.
KoType* typeOfTag(KoBlock* where, const RWCString& tag) {
    // Goes outwards through the containers, passing over those that are not blocks, so the
    // innermost declaration of the tag wins.
    for (KoInstruction* scope = where; scope; scope = scope->container()) {
        if (!isKind<KoBlock>(scope))
            continue;
        auto* block = static_cast<KoBlock*>(scope);
        for (KoTaggedStructure* type : block->structures())
            if (type->tag() == tag)
                return type;
        for (KoTaggedUnion* type : block->unions())
            if (type->tag() == tag)
                return type;
        for (KoEnum* type : block->enums())
            if (type->tag() == tag)
                return type;
    }
    return nullptr;
}

// Finds the typedef that the name means at this place, the nearest one outwards, or null.
KoTaggedType* typedefAt(KoBlock* where, const RWCString& name) {
    for (KoInstruction* scope = where; scope; scope = scope->container())
        if (isKind<KoBlock>(scope))
            if (KoTaggedType* found = static_cast<KoBlock*>(scope)->findTypedef(name.str()))
                return found;
    return nullptr;
}

} // namespace

// Tells whether the type's text, written in the block where, would mean this same type. Qualifiers
// and pointers are peeled until a name is reached: struct S * leads to the tag S, which must find
// this very structure and not an inner one that hides it.
bool castNamesTypeAt(KoType* type, KoBlock* where) {
    for (int depth = 0; type && depth < 64; ++depth) {
        if (isKind<KoQualifiedType>(type)) {
            type = static_cast<KoQualifiedType*>(type)->type();
        } else if (isKind<KoTaggedType>(type)) {
            auto* named = static_cast<KoTaggedType*>(type);
            KoTaggedType* found = typedefAt(where, named->name());
            // Another typedef of that name is accepted too, provided it stands for the same type
            // object.
            return found && (found == named || found->type() == named->type());
        } else if (isKind<KoPointer>(type)) {
            KoType* pointee = static_cast<KoPointer*>(type)->pointee();
            if (isKind<KoFNPointer>(type) || (pointee && pointee->composesDeclarator()))
                return false;
            type = pointee;
        } else if (isKind<KoBasicType>(type)) {
            return true;
        } else if (isKind<KoTaggedStructure>(type)) {
            return typeOfTag(where, static_cast<KoTaggedStructure*>(type)->tag()) == type;
        } else if (isKind<KoTaggedUnion>(type)) {
            return typeOfTag(where, static_cast<KoTaggedUnion*>(type)->tag()) == type;
        } else if (isKind<KoEnum>(type)) {
            const RWCString& tag = static_cast<KoEnum*>(type)->tag();
            // An enumeration without a tag has no name that a cast could write.
            return !tag.isNull() && typeOfTag(where, tag) == type;
        } else {
            // Structures and unions without a tag, arrays and signatures.
            return false;
        }
    }
    // A pointer to nothing prints its pointee as void; a chain too deep to follow names nothing.
    return type == nullptr;
}

// Returns the statement itself when it is a block, else the nearest block that contains it, or
// null if there is none.
KoBlock* blockAround(KoInstruction* statement) {
    while (statement && !isKind<KoBlock>(statement))
        statement = statement->container();
    return static_cast<KoBlock*>(statement);
}

} // namespace KoAssignmentSafety
