// Builds code in a function body the way the parser does, for the tests of the passes' analyses:
// variables declared in the body, statements appended in source order, expressions owned by the
// statements they are given to.
#pragma once

#include "expressions/KoAdd.h"
#include "TestProgram.h"
#include "expressions/KoAssignment.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "expressions/KoLower.h"
#include "expressions/KoPostPlusPlus.h"

#include <initializer_list>
#include <sstream>
#include <string>

template <class T> RWTPtrDlist<T> listOf(std::initializer_list<T*> items) {
    RWTPtrDlist<T> list;
    for (T* item : items)
        list.append(item);
    return list;
}

inline std::string cText(KoExpression* expression) {
    SourceText text;
    if (expression)
        expression->printSource(text);
    return text.str();
}

inline std::string cText(KoInstruction* statement) {
    SourceText text;
    statement->printSource(text);
    return text.str();
}

// The C texts of a list of references, separated by blanks.
template <class List> std::string cTexts(const List& references) {
    std::string texts;
    for (auto* reference : references)
        texts += (texts.empty() ? "" : " ") + cText(reference);
    return texts;
}

class Body {
public:
    // A function body in a file; every name the tests use is declared as an int in it.
    Body()
        : file_(new KoFile(testProgram(), "prog.c", nullptr, nullptr)),
          block(new KoBlock(testProgram(), file_, {})) {
        for (const char* name :
             {"a", "b", "c", "f", "g", "i", "j", "k", "m", "n", "p", "q", "s", "t", "x", "y", "z"})
            declare(block, name);
    }
    ~Body() {
        delete block;
        delete file_;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    static KoDefVar* declare(KoBlock* scope, const char* name) {
        auto* definition = new KoDefVar(testProgram(), scope, name, testProgram().basicType("int"), {},
                                        KoDef::NoStorage, nullptr);
        scope->addDefinition(definition);
        return definition;
    }

    // A nested block of the body (or of `outer`), appended as a statement.
    KoBlock* nested(KoBlock* outer = nullptr) {
        KoBlock* container = outer ? outer : block;
        auto* inner = new KoBlock(testProgram(), container, {});
        container->addInstruction(inner);
        return inner;
    }

    KoCallVar* v(const char* name, KoBlock* scope = nullptr) {
        return new KoCallVar(testProgram(), name, scope ? scope : block);
    }
    KoCallAddress* at(const char* array, KoExpression* index) {
        return new KoCallAddress(testProgram(), v(array), index);
    }
    KoCallAddress* at(const char* array, const char* index) { return at(array, v(index)); }
    KoCallField* field(const char* structure, const char* member) {
        return new KoCallField(testProgram(), member, v(structure));
    }
    KoCallFx* call(const char* function, std::initializer_list<KoExpression*> arguments) {
        return new KoCallFx(testProgram(), v(function), listOf<KoExpression>(arguments));
    }
    static KoCste* number(int value) { return new KoCste(testProgram(), value); }
    static KoAssignment* assign(KoCall* target, KoExpression* value) {
        return new KoAssignment(testProgram(), target, value);
    }
    // The parser's l += r: l = l + r with a copy of l.
    static KoAssignment* addTo(KoCall* target, KoExpression* value) {
        return new KoAssignment(testProgram(), target, new KoAdd(testProgram(), target->clone(), value));
    }

    // An expression statement appended to the body (or to `scope`).
    KoExprInstr* statement(std::initializer_list<KoExpression*> expressions, KoBlock* scope = nullptr) {
        KoBlock* container = scope ? scope : block;
        auto* instruction = new KoExprInstr(testProgram(), container, listOf<KoExpression>(expressions));
        container->addInstruction(instruction);
        return instruction;
    }
    KoExprInstr* statement(KoExpression* expression, KoBlock* scope = nullptr) {
        return statement({expression}, scope);
    }
    // A statement that is not yet part of any block, as for-loop parts are.
    KoExprInstr* loose(KoExpression* expression) {
        return new KoExprInstr(testProgram(), block, listOf<KoExpression>({expression}));
    }

private:
    KoFile* file_;

public:
    KoBlock* block;
};
