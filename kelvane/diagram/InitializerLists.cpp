#include "diagram/InitializerLists.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoInitList.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoLtdArray.h"
#include "model/KoModelWalker.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoTaggedType.h"

#include <vector>

namespace {

// More elements than this are not drawn one by one: the diagram would hold two boxes for each.
constexpr int32_t largestDrawnArray = 256;

// The type under its qualifiers and typedef names.
KoType* plainType(KoType* type) {
    for (;;) {
        if (auto* qualified = kindCast<KoQualifiedType>(type))
            type = qualified->type();
        else if (auto* named = kindCast<KoTaggedType>(type))
            type = named->type();
        else
            return type;
    }
}

bool isScalar(KoType* type) {
    type = plainType(type);
    if (auto* basic = kindCast<KoBasicType>(type))
        return !(basic->name() == "void");
    return isKind<KoPointer>(type) || isKind<KoEnum>(type);
}

bool isNumber(KoExpression* expression) {
    return isKind<KoCste>(expression) || isKind<KoCsteFloat>(expression);
}

// `int x = {7};` is `int x = 7;`: the list gives way to its one element.
void takeTheElement(KoDefVar& variable, KoInitList& list) {
    KoExpression* element = list.elements().first()->clone();
    variable.setInitializer(element);
    element->setContainer(&variable);
    delete &list;
}

// `int t[3] = {4, 5};` writes t[0] = 4, t[1] = 5 and t[2] = 0, as C fills the elements the list leaves
// out with 0. Only a list of numbers for a one-dimensional array of a size the declaration states (or
// the list gives) is spelled out; any other keeps its initialisation, which shows no values.
void spellOutElements(KoDefVar& variable, KoLtdArray& array, KoInitList& list) {
    if (!isScalar(array.elementType()))
        return;
    const RWTPtrDlist<KoExpression> elements = list.elements();
    for (KoExpression* element : elements)
        if (!isNumber(element))
            return;
    int32_t size = static_cast<int32_t>(elements.entries());
    if (KoExpression* dimension = array.dimension()) {
        auto* stated = kindCast<KoCste>(dimension);
        if (!stated || stated->value() < size)
            return;
        size = stated->value();
    }
    if (size == 0 || size > largestDrawnArray)
        return;
    KoCall* target = variable.getInitialization()->left();
    KoProgram& program = variable.program();
    std::vector<KoAssignment*> writes;
    size_t index = 0;
    for (KoExpression* element : elements) {
        writes.push_back(new KoAssignment(
            program,
            new KoCallAddress(program, target->clone(), new KoCste(program, static_cast<int32_t>(index))),
            element->clone()));
        ++index;
    }
    for (; index < static_cast<size_t>(size); ++index)
        writes.push_back(new KoAssignment(
            program,
            new KoCallAddress(program, target->clone(), new KoCste(program, static_cast<int32_t>(index))),
            new KoCste(program, 0)));
    variable.setElementInitializations(std::move(writes));
}

class InitializerListSpeller : public KoModelWalker {
    // Definitions are statements, never parts of an expression: the expressions are not walked.
    bool enter(KoExpression*) override { return false; }
    bool enter(KoInstruction* statement) override {
        auto* variable = kindCast<KoDefVar>(statement);
        if (!variable)
            return true;
        auto* list = kindCast<KoInitList>(variable->initializer());
        if (!list || !variable->getInitialization())
            return false;
        if (isScalar(variable->type())) {
            if (list->elements().entries() == 1 && !isKind<KoInitList>(list->elements().first()))
                takeTheElement(*variable, *list);
        } else if (auto* array = kindCast<KoLtdArray>(plainType(variable->type()))) {
            spellOutElements(*variable, *array, *list);
        }
        return false;
    }
};

} // namespace

void spellOutInitializerLists(KoBlock* body) {
    if (!body)
        return;
    InitializerListSpeller speller;
    speller.walk(body);
}
