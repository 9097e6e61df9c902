// Builds expressions in code as the parser does, and the scope they are written in: a function body
// whose variables are locals, parameters or file-level variables.
#pragma once

#include "expressions/KoAdd.h"
#include "TestProgram.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoComplement.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "model/KoDef.h"
#include "model/KoDefVar.h"
#include "expressions/KoDiv.h"
#include "expressions/KoEqual.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "expressions/KoForeMinusMinus.h"
#include "expressions/KoForePlusPlus.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "expressions/KoInitList.h"
#include "expressions/KoLShift.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "model/KoPointer.h"
#include "expressions/KoPostMinusMinus.h"
#include "expressions/KoPostPlusPlus.h"
#include "model/KoQualifiedType.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoRShift.h"
#include "expressions/KoReference.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUminus.h"
#include "expressions/KoXor.h"

#include <initializer_list>
#include <sstream>
#include <string>

template <class T> RWTPtrDlist<T> listOf(std::initializer_list<T*> items) {
    RWTPtrDlist<T> list;
    for (T* item : items)
        list.append(item);
    return list;
}

inline std::string cTextOf(KoExpression* e) {
    SourceText text;
    e->printSource(text);
    return text.str();
}

inline std::string labelOf(KoObject* node) {
    RWCString label;
    node->appendLabel(label);
    return label.str();
}

// A variable declared in `block` with the storage class given (KoDef::Argument for a parameter).
inline KoDefVar* declare(KoBlock* block, const char* name, int storageClass = KoDef::NoStorage) {
    auto* definition = new KoDefVar(testProgram(), block, name, testProgram().basicType("int"),
                                    RWTPtrDlist<KoCallVar>(), storageClass, nullptr);
    block->addDefinition(definition);
    return definition;
}

inline KoQualifiedType* typeNamed(const char* name, int qualifier = KoQualifiedType::None) {
    return new KoQualifiedType(testProgram(), qualifier, testProgram().basicType(name));
}

inline KoCste* decimal(const char* text) {
    auto* constant = new KoCste(testProgram(), 0);
    constant->parseDecimal(text);
    return constant;
}

inline KoCste* hex(const char* text) {
    auto* constant = new KoCste(testProgram(), 0);
    constant->parseHex(text);
    return constant;
}

inline KoCste* negated(KoCste* constant) {
    constant->negate();
    return constant;
}

inline KoCsteFloat* floating(const char* text) {
    auto* constant = new KoCsteFloat(testProgram(), 0);
    constant->parseLiteral(text);
    return constant;
}

// The parser's compound assignment l op= r: l = l op r with a clone of l.
template <class Operator> KoAssignment* compound(KoCall* left, KoExpression* right) {
    return new KoAssignment(testProgram(), left, new Operator(testProgram(), left->clone(), right));
}

inline KoCallFx* callOf(KoExpression* function, std::initializer_list<KoExpression*> arguments) {
    return new KoCallFx(testProgram(), function, listOf<KoExpression>(arguments));
}

// A function body inside a file, with a local, a parameter and a file-level variable of each name given.
struct Scope {
    KoFile* file;
    KoBlock* body;

    Scope()
        : file(new KoFile(testProgram(), "prog.c", nullptr, nullptr)),
          body(new KoBlock(testProgram(), file, RWTPtrDlist<KoInstruction>())) {}
    ~Scope() {
        delete body;
        delete file;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    KoCallVar* var(const char* name) { return new KoCallVar(testProgram(), name, body); }
    // A read that draws a box of its own, as the reference merger leaves it.
    KoCallVar* read(const char* name) {
        KoCallVar* reference = var(name);
        reference->setRepresentative(reference);
        return reference;
    }
    KoExprInstr* statement(KoExpression* expression) {
        auto* instruction = new KoExprInstr(testProgram(), body, listOf<KoExpression>({expression}));
        body->addInstruction(instruction);
        return instruction;
    }
};
