// Helpers that build model nodes in code, as the parser would.
#pragma once

#include "TestProgram.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoExprInstr.h"

#include <initializer_list>

template <class T> RWTPtrDlist<T> listOf(std::initializer_list<T*> items) {
    RWTPtrDlist<T> list;
    for (T* item : items)
        list.append(item);
    return list;
}

inline KoBlock* newBlock(KoInstruction* container = nullptr) {
    return new KoBlock(testProgram(), container, RWTPtrDlist<KoInstruction>());
}

// A read of `name` written in `block` that draws its own box (as the reference merger leaves it).
inline KoCallVar* newRead(const char* name, KoBlock* block) {
    auto* read = new KoCallVar(testProgram(), name, block);
    read->setRepresentative(read);
    return read;
}

// A read drawn from the box of an earlier read of the same variable.
inline KoCallVar* newRepeatedRead(const char* name, KoBlock* block, KoCallVar* earlier) {
    auto* read = new KoCallVar(testProgram(), name, block);
    read->setRepresentative(earlier);
    return read;
}

inline KoExprInstr* newExpressionStatement(KoBlock* block, std::initializer_list<KoExpression*> expressions) {
    return new KoExprInstr(testProgram(), block, listOf<KoExpression>(expressions));
}
