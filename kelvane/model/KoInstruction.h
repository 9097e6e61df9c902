// Base of every statement: blocks, files and the project, definitions, control statements, simple
// statements and comments. Adds the enclosing statement, the source line, C printing, copying and the
// visitor dispatch.
#pragma once

#include "model/KoObject.h"

#include <ostream>

class KoExpression;
class KoVisitor;

class KoInstruction : public KoObject {
public:
    KO_FAMILY_BASE(KoInstruction)
    KO_INSTANCE_LIST(KoInstruction)

    explicit KoInstruction(KoProgram& program, KoInstruction* container);
    KoInstruction(const KoInstruction& other);
    // Removes the statement from its container block's statement list.
    ~KoInstruction() override;

    SourceText& dump(SourceText& os) override;
    int getLine() override { return line_; }

    virtual KoInstruction* clone() const;
    // Writes the statement as C text; the enclosing block adds the " ;" after it.
    virtual SourceText& printSource(SourceText& os) { return os; }
    // Stores the enclosing statement and makes this statement the container of its expressions.
    virtual void setContainer(KoInstruction* container);
    // A new list of the statement's direct expressions.
    virtual RWTPtrDlist<KoExpression> getExpressions();
    virtual void accept(KoVisitor& visitor);

    KoInstruction* container() const { return container_; }
    void setLine(int line) { line_ = line; }
    // Makes this statement the container of each expression getExpressions returns.
    void adoptExpressions();

protected:
    KoInstruction* container_; // the enclosing statement, not owned; null at the top
    int line_ = 0;
};
