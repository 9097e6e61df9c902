// Finds, in flow order, the statements of a block that its diagram's flow line connects: the boxes of
// expression statements and of return, break, continue, loops, switches, if chains, comments and
// unreadable statements. The statements of a nested plain block are collected in place; bodies of loops,
// switches and ifs have diagrams of their own.
#pragma once

#include "model/KoVisitor.h"

#include <vector>

class KoObject;

class KoBlockNodeCollector : public KoVisitor {
public:
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoBlock(KoBlock* block) override;
    void visitKoInstruction(KoInstruction* statement) override;

    // Appends the element unless it was collected already.
    void add(KoObject* element);
    const std::vector<KoObject*>& elements() const { return elements_; }

private:
    std::vector<KoObject*> elements_; // not owned
};
